#include "gui/app/TFrameTopWeb.h"

#include "core/config/TClassRegistry.h"
#include "core/util/TAppShutdown.h"
#include "gui/menu/THardCodeUtils.h"
#include "gui/menu/TTopWebView.h"

#include <QFrame>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <QVBoxLayout>

MINIAPPS_REGISTER_CLASS(TFrameTopWeb);

TFrameTopWeb::TFrameTopWeb(QWidget *parent)
    : QWidget(parent)
{
    FLayout = new QVBoxLayout(this);
    FLayout->setContentsMargins(0, 0, 0, 0);
    FLayout->setSpacing(0);
    FBlank = new QWidget(this);
    FLayout->addWidget(FBlank, 1);
    auto *bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setFixedHeight(2);
    FLayout->addWidget(bevel);
}

void TFrameTopWeb::StartBanner()
{
    if (FStarted || TAppShutdown::IsClosing())
        return;
    FStarted = true;
    FProbe = new QNetworkAccessManager(this);
    QNetworkRequest request { QUrl(TTopWebView::TopUrl(THardCodeUtils::GetHardwareCode_Mini()), QUrl::StrictMode) };
    request.setTransferTimeout(ProbeTimeoutMs);
    QNetworkReply *reply = FProbe->get(request);
    connect(TAppShutdown::Instance(), &TAppShutdown::Closing, reply, &QNetworkReply::abort);
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // A page of the file system or the like answers without an HTTP status.
        const bool reachable
            = reply->error() == QNetworkReply::NoError && (status == 0 || (status >= 200 && status < 300));
        reply->deleteLater();
        FProbe->deleteLater();
        FProbe = nullptr;
        OnProbeFinished(reachable && !TAppShutdown::IsClosing());
    });
}

void TFrameTopWeb::OnProbeFinished(bool AReachable)
{
    if (AReachable) {
        FView = new TTopWebView(this);
        FLayout->replaceWidget(FBlank, FView);
        delete FBlank;
        FBlank = nullptr;
    }
    emit BannerProbed(AReachable);
}

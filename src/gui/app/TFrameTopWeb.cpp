/*
 * Holds a blank area that is replaced by a web view once a probe finds the banner address
 * reachable. StartBanner runs the probe, and OnProbeFinished swaps the widgets and emits
 * BannerProbed with the result.
 */
#include "gui/app/TFrameTopWeb.h"

#include "core/config/TClassRegistry.h"
#include "core/util/TAppShutdown.h"
#include "gui/menu/THardCodeUtils.h"
#include "gui/menu/TTopWebView.h"
#include "gui/views/TWebPageProbe.h"

#include <QFrame>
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
    // Repeated calls do nothing, and no probe starts during shutdown.
    if (FStarted || TAppShutdown::IsClosing())
        return;
    FStarted = true;
    FProbe = new TWebPageProbe(this);
    FProbe->Start(
        QUrl(TTopWebView::TopUrl(THardCodeUtils::GetHardwareCode_Mini()), QUrl::StrictMode), [this](bool AReachable) {
            // Deleted later, not at once, because this callback may still be running inside the
            // probe.
            FProbe->deleteLater();
            FProbe = nullptr;
            OnProbeFinished(AReachable);
        });
}

void TFrameTopWeb::OnProbeFinished(bool AReachable)
{
    if (AReachable) {
        FView = new TTopWebView(this);
        // The view takes over the blank's layout place before the blank is deleted.
        FLayout->replaceWidget(FBlank, FView);
        delete FBlank;
        FBlank = nullptr;
    }
    // Emitted last, so on success receivers find the view already in place.
    emit BannerProbed(AReachable);
}

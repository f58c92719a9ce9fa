/*
 * Shows the mini-app's home page in a web view and loads it the first time the form is activated.
 * The constructor just builds the widgets; FormActivate starts a short timer, and its tick builds
 * the address and hands it to both the page and the view.
 */
#include "app/TFormHome.h"

#include "app/TClassRegistry.h"
#include "app/THomeWebPage.h"
#include "app/TLayoutUtils.h"
#include "app/TMiniAppConfig.h"
#include "app/TVendorSettings.h"
#include "app/TxUrl.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineView>

MINIAPPS_REGISTER_CLASS(TFormHome);

TFormHome::TFormHome(QWidget *parent)
    : TBaseChildForm(parent)
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    pnlToolbar = new QFrame(this);
    pnlToolbar->setObjectName(QStringLiteral("pnlToolbar"));
    new QHBoxLayout(pnlToolbar);
    root->addWidget(pnlToolbar);
    pnlToolbar->hide(); // the page has no buttons of its own

    wbMain = new QWebEngineView(this);
    wbMain->setObjectName(QStringLiteral("wbMain"));
    FPage = new THomeWebPage(wbMain);
    wbMain->setPage(FPage);
    root->addWidget(wbMain, 1);

    TimerDelayNav = new QTimer(this);
    TimerDelayNav->setObjectName(QStringLiteral("TimerDelayNav"));
    TimerDelayNav->setInterval(50);
    // A QTimer repeats by default, so the first tick stops it; otherwise the page would reload
    // every 50 ms.
    connect(TimerDelayNav, &QTimer::timeout, this, [this] {
        TimerDelayNav->stop();
        Sub_Navigate_Home();
    });

    FHomeUrl.clear();
    UnifyStyles_002_WebHome();
}

void TFormHome::FormActivate()
{
    // Later activations do not navigate again, so the page stays as the user left it.
    if (!IsFirstActive)
        return;
    IsFirstActive = false;
    TimerDelayNav->start();
}

QString TFormHome::MakeHomeUrl()
{
    // Without the global settings object, the root of a default-constructed one is used.
    const QString root = VendorSettings ? VendorSettings->ClientRootUrl : TVendorSettings().ClientRootUrl;
    QString url = TxUrl::CatUrl(root, QStringLiteral("/MiniApps/Home"));
    if (CurrentAppConfig) {
        // The first value brings the "?" and the next ones "&", giving
        // /MiniApps/Home?AppIDName=...&ver1=...&ver2=... after the root.
        url = TxUrl::AddValue(url, QStringLiteral("AppIDName"), false, CurrentAppConfig->AppID_AppName());
        url = TxUrl::AddValue(url, QStringLiteral("ver1"), false, CurrentAppConfig->Version);
        url = TxUrl::AddValue(url, QStringLiteral("ver2"), false, CurrentAppConfig->VersionAsFloat());
    }
    return url;
}

void TFormHome::Sub_Navigate_Home()
{
    FHomeUrl = MakeHomeUrl();
    FPage->HomeUrl = FHomeUrl;
    // Without network the browser shows its own error page; nothing else happens.
    wbMain->setUrl(QUrl(FHomeUrl));
}

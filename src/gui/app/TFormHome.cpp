/*
 * Shows a web page in an embedded view and starts loading it shortly after the form is first
 * activated. FormActivate starts TimerDelayNav, whose handler stops the timer and calls
 * Sub_Navigate_Home. That builds the address with MakeHomeUrl, stores it in FHomeUrl and in the
 * page object, and then starts the load.
 */
#include "gui/app/TFormHome.h"

#include <QWebEngineSettings>

#include "core/config/TClassRegistry.h"
#include "core/config/TMiniAppConfig.h"
#include "core/config/TVendorSettings.h"
#include "core/update/TxUrl.h"
#include "gui/app/THomeWebPage.h"
#include "gui/views/TLayoutUtils.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLocale>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineView>

MINIAPPS_REGISTER_CLASS(TFormHome);

namespace {
// S1 with exactly one "/" before S2.
QString catUrl(const QString &S1, const QString &S2)
{
    // Joining "a/" and "/b" gives "a/b", and so does joining "a" and "b".
    const QString left = S1.endsWith(QLatin1Char('/')) ? S1 : S1 + QLatin1Char('/');
    return left + (S2.startsWith(QLatin1Char('/')) ? S2.mid(1) : S2);
}
} // namespace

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
    // Without network the home page stays blank instead of showing the engine's error page.
    FPage->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    root->addWidget(wbMain, 1);

    TimerDelayNav = new QTimer(this);
    TimerDelayNav->setObjectName(QStringLiteral("TimerDelayNav"));
    TimerDelayNav->setInterval(50);
    connect(TimerDelayNav, &QTimer::timeout, this, [this] {
        // The timer repeats by default, so without this stop the page would be loaded again every
        // 50 ms.
        TimerDelayNav->stop();
        Sub_Navigate_Home();
    });

    FHomeUrl.clear();
    UnifyStyles_002_WebHome();
}

void TFormHome::FormActivate()
{
    if (!IsFirstActive)
        return;
    // Cleared before the timer starts, so coming back to this form later keeps the page as the
    // user left it.
    IsFirstActive = false;
    TimerDelayNav->start();
}

QString TFormHome::MakeHomeUrl()
{
    // root is a copy, so it outlives the temporary TVendorSettings used when no settings are
    // loaded.
    const QString root = VendorSettings ? VendorSettings->ClientRootUrl : TVendorSettings().ClientRootUrl;
    QString url = catUrl(root, QStringLiteral("/MiniApps/Home"));
    // Without a configuration the address is returned with no query values.
    if (CurrentAppConfig) {
        url = TxUrl::AddValue(url, QStringLiteral("AppIDName"), CurrentAppConfig->AppID_AppName(), false);
        url = TxUrl::AddValue(url, QStringLiteral("ver1"), CurrentAppConfig->Version, false);
        // The shortest general decimal form: 1.0.0 gives 1, 1.0.5 gives 1.05.
        url = TxUrl::AddValue(url, QStringLiteral("ver2"),
            QString::number(CurrentAppConfig->VersionAsFloat(), 'g', QLocale::FloatingPointShortest), false);
    }
    return url;
}

void TFormHome::Sub_Navigate_Home()
{
    FHomeUrl = MakeHomeUrl();
    // Set before setUrl, so the page object already holds the new address when the navigation
    // begins.
    FPage->HomeUrl = FHomeUrl;
    // Without network the browser shows its own error page; nothing else happens.
    wbMain->setUrl(QUrl(FHomeUrl));
}

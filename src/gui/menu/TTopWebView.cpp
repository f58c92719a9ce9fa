/*
 * Loads the vendor's banner page into a small web view, once its host window can be seen. The
 * constructor builds the page, turns off what does not suit a strip, and starts a polling timer;
 * the first tick that finds a visible host window stops the timer and navigates. The address is
 * put together from the global vendor and app settings at that moment, so these should be filled
 * in before the window shows.
 */
#include "gui/menu/TTopWebView.h"

#include "core/config/TMiniAppConfig.h"
#include "core/config/TVendorSettings.h"
#include "core/update/TxUrl.h"
#include "gui/menu/THardCodeUtils.h"
#include "gui/menu/TTopWebPage.h"
#include "gui/menu/TWebSite.h"

#include <QLocale>
#include <QTimer>
#include <QUrl>
#include <QWebEngineSettings>

TTopWebView::TTopWebView(QWidget *parent)
    : QWebEngineView(parent)
{
    setObjectName(QStringLiteral("wbTop"));
    setAcceptDrops(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    FPage = new TTopWebPage(this);
    setPage(FPage);
    // Without network the banner stays blank instead of showing the engine's error page,
    // and a page taller than the strip does not bring scroll bars.
    FPage->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    FPage->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    FTimer1 = new QTimer(this);
    FTimer1->setObjectName(QStringLiteral("Timer1"));
    FTimer1->setInterval(500);
    connect(FTimer1, &QTimer::timeout, this, &TTopWebView::Timer1Timer);
    FTimer1->start();
}

bool TTopWebView::FUpdateIsAsked() const
{
    return FPage->FUpdateIsAsked;
}

void TTopWebView::Timer1Timer()
{
    // Without a parent, window() returns the view itself; such a view has no host form and the
    // timer goes on polling.
    QWidget *form = window();
    if (!form || form == this || !form->isVisible())
        return;
    FTimer1->stop();
    Sub_Navigate_Top();
}

QString TTopWebView::TopUrl(const QString &AHardwareCode)
{
    // Without the global settings, a default-constructed TVendorSettings supplies the root
    // address.
    const QString root = VendorSettings ? VendorSettings->ClientRootUrl : TVendorSettings().ClientRootUrl;
    QString url = TWebSite::CatUrl(root, QStringLiteral("/MiniApps/Top"));
    if (CurrentAppConfig) {
        url = TxUrl::AddValue(url, QStringLiteral("AppIDName"), CurrentAppConfig->AppID_AppName(), false);
        url = TxUrl::AddValue(url, QStringLiteral("ver1"), CurrentAppConfig->Version, false);
        url = TxUrl::AddValue(url, QStringLiteral("ver2"),
            QString::number(CurrentAppConfig->VersionAsFloat(), 'g', QLocale::FloatingPointShortest), false);
    }
    // Without an app config the address carries only hd and rand.
    url = TxUrl::AddValue(url, QStringLiteral("hd"), AHardwareCode, true);
    return TxUrl::AddRand(url);
}

void TTopWebView::Sub_Navigate_Top()
{
    // The address is already encoded: keep it as it is.
    setUrl(QUrl(TopUrl(THardCodeUtils::GetHardwareCode_Mini()), QUrl::StrictMode));
}

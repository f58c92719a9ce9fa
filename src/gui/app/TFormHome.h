#pragma once

#include "gui/app/TBaseChildForm.h"

class QFrame;
class QTimer;
class QWebEngineView;
class THomeWebPage;

// Module 801: the vendor's home page for this mini-app in an embedded browser.
class TFormHome : public TBaseChildForm
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFormHome(QWidget *parent = nullptr);

    void FormActivate() override;
    void Sub_Navigate_Home();
    // "<client site>/MiniApps/Home?AppIDName=..&ver1=..&ver2=.."
    static QString MakeHomeUrl();

    QString HomeUrl() const { return FHomeUrl; }
    QWebEngineView *Browser() const { return wbMain; }

private:
    QFrame *pnlToolbar = nullptr;
    QWebEngineView *wbMain = nullptr;
    THomeWebPage *FPage = nullptr;
    QTimer *TimerDelayNav = nullptr;
    QString FHomeUrl;
};

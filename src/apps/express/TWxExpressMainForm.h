#pragma once

#include "gui/app/TBaseChildForm.h"

class QAction;
class QFrame;
class QMenu;
class QSplitter;
class QTimer;
class QWebEngineView;
class TFrameGeneralMenuTree;
class TFrameWxExpressTrackGrid;
class TWebPageProbe;

// The tab module of the express waybill helper: the date tree on the left, the shipments on
// the right above the vendor's page.
class TWxExpressMainForm : public TBaseChildForm
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit TWxExpressMainForm(QWidget *parent = nullptr);

    TFrameGeneralMenuTree *frmTree = nullptr;
    TFrameWxExpressTrackGrid *frmGrid = nullptr;

    QSplitter *Splitter1 = nullptr;
    QFrame *pnlLeft = nullptr;
    QSplitter *Splitter2 = nullptr;
    QFrame *pnlRight = nullptr;
    QFrame *pnlBottom = nullptr;
    // Made once the bottom page answers, else nothing.
    QWebEngineView *WebBrowser1 = nullptr;
    QTimer *TimerDelayNavigate = nullptr;

    QMenu *PopupMenu_LeftTree = nullptr;
    QAction *menuWxExpress = nullptr;
    QAction *menuWxExpress_Today = nullptr;
    QAction *menuWxExpress_Yesterday = nullptr;
    QAction *menuWxExpress_Yesterday2 = nullptr;
    QAction *menuWxExpress_10Days = nullptr;
    QAction *menuWxExpress_30Days = nullptr;
    QAction *menuWxExpress_ThisMonth = nullptr;
    QAction *menuWxExpress_PreMonth = nullptr;
    QAction *menuWxExpress_All = nullptr;
    QAction *menuWxExpress_OtherDays = nullptr;

    void FormActivate() override;
    void BuildFrames();
    void NavigateBottom();
    // The address of the vendor's page: "MiniApps/App005WxExpress_Bottom" with the version.
    static QString BottomUrl();

private:
    void FormCreate();
    void menuAllClick();
    void menuPeriodClick(QAction *ASender);

    TWebPageProbe *FBottomProbe = nullptr;
};

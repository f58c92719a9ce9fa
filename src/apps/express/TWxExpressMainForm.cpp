/*
 * Builds the express module's window from splitters, a tree of date ranges, the shipment grid and
 * a web panel, and connects them. A choice in the tree triggers a menu action, whose handler turns
 * it into a date range or into all records and has the grid load them. The web panel goes its own
 * way: a timer started at construction calls NavigateBottom, which makes the browser only after a
 * probe has reached the page. The first activation builds the tree and loads today's rows; later
 * ones leave both alone.
 */
#include "apps/express/TWxExpressMainForm.h"

#include "apps/express/TFrameWxExpressTrackGrid.h"
#include "apps/express/TWxExpressBottomPage.h"
#include "core/config/TClassRegistry.h"
#include "core/config/TMiniAppConfig.h"
#include "core/config/TVendorSettings.h"
#include "core/update/TxUrl.h"
#include "gui/app/TAfterWindowShown.h"
#include "gui/views/TFrameFactory.h"
#include "gui/views/TFrameGeneralMenuTree.h"
#include "gui/views/TWebPageProbe.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineView>

MINIAPPS_REGISTER_CLASS(TWxExpressMainForm);

TWxExpressMainForm::TWxExpressMainForm(QWidget *parent)
    : TBaseChildForm(parent)
{
    FormCreate();
}

void TWxExpressMainForm::FormCreate()
{
    auto *root = new QHBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(4);
    Splitter1->setChildrenCollapsible(false);
    root->addWidget(Splitter1);
    pnlLeft = new QFrame(Splitter1);
    pnlLeft->setObjectName(QStringLiteral("pnlLeft"));
    pnlLeft->setMinimumWidth(130);
    auto *leftLayout = new QVBoxLayout(pnlLeft);
    leftLayout->setContentsMargins(0, 0, 0, 0);

    Splitter2 = new QSplitter(Qt::Vertical, Splitter1);
    Splitter2->setObjectName(QStringLiteral("Splitter2"));
    Splitter2->setHandleWidth(5);
    pnlRight = new QFrame(Splitter2);
    pnlRight->setObjectName(QStringLiteral("pnlRight"));
    pnlBottom = new QFrame(Splitter2);
    pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
    auto *bottomLayout = new QVBoxLayout(pnlBottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    Splitter2->addWidget(pnlRight);
    Splitter2->addWidget(pnlBottom);
    // Index 0 is pnlRight, so extra height goes to the grid when the window grows, while the web
    // panel keeps its own.
    Splitter2->setStretchFactor(0, 1);
    Splitter2->setSizes({ 1000, 212 });
    Splitter1->addWidget(pnlLeft);
    Splitter1->addWidget(Splitter2);
    Splitter1->setStretchFactor(1, 1);
    // QSplitter shares out missing or extra space by the weight of these numbers, so they are
    // starting proportions and not fixed widths.
    Splitter1->setSizes({ 137, 1000 });

    PopupMenu_LeftTree = new QMenu(this);
    PopupMenu_LeftTree->setObjectName(QStringLiteral("PopupMenu_LeftTree"));
    // The actions belong to the form, not to the menu they are added to; the menu only lists them.
    auto item = [this](QMenu *AMenu, const char *AName, const QString &ACaption, bool AVisible = true) {
        auto *a = new QAction(ACaption, this);
        a->setObjectName(QLatin1String(AName));
        a->setVisible(AVisible);
        AMenu->addAction(a);
        return a;
    };
    menuWxExpress = item(PopupMenu_LeftTree, "menuWxExpress", QStringLiteral("微信填单记录"));
    auto *days = new QMenu(this);
    // setMenu does not take ownership of the submenu, which is why it was given the form as its
    // parent.
    menuWxExpress->setMenu(days);
    menuWxExpress_Today = item(days, "menuWxExpress_Today", QStringLiteral("今天"));
    menuWxExpress_Yesterday = item(days, "menuWxExpress_Yesterday", QStringLiteral("昨天"));
    // Made invisible, yet connected below like the other periods.
    menuWxExpress_Yesterday2 = item(days, "menuWxExpress_Yesterday2", QStringLiteral("前天"), false);
    menuWxExpress_10Days = item(days, "menuWxExpress_10Days", QStringLiteral("最近10天"));
    menuWxExpress_30Days = item(days, "menuWxExpress_30Days", QStringLiteral("最近30天"));
    menuWxExpress_ThisMonth = item(days, "menuWxExpress_ThisMonth", QStringLiteral("本月"));
    menuWxExpress_PreMonth = item(days, "menuWxExpress_PreMonth", QStringLiteral("上月"));
    menuWxExpress_All = item(days, "menuWxExpress_All", QStringLiteral("全部"));
    menuWxExpress_OtherDays = item(days, "menuWxExpress_OtherDays", QStringLiteral("其它时段"));
    connect(menuWxExpress, &QAction::triggered, this, &TWxExpressMainForm::menuAllClick);
    connect(menuWxExpress_All, &QAction::triggered, this, &TWxExpressMainForm::menuAllClick);
    // Each action is captured by value and handed on as the sender, which is how one handler can
    // tell the periods apart.
    for (QAction *a : { menuWxExpress_Today, menuWxExpress_Yesterday, menuWxExpress_Yesterday2, menuWxExpress_10Days,
             menuWxExpress_30Days, menuWxExpress_ThisMonth, menuWxExpress_PreMonth, menuWxExpress_OtherDays })
        connect(a, &QAction::triggered, this, [this, a] { menuPeriodClick(a); });

    // Needs the panels and the finished menu: the frames are placed in the former, and the tree is
    // given the latter.
    BuildFrames();
    UnifyStyles_001_Left_Right_Master_Details();

    TimerDelayNavigate = new QTimer(this);
    TimerDelayNavigate->setObjectName(QStringLiteral("TimerDelayNavigate"));
    TimerDelayNavigate->setInterval(200);
    // A QTimer repeats by default; stopping it first makes this a single run, 200 ms after the
    // start.
    connect(TimerDelayNavigate, &QTimer::timeout, this, [this] {
        TimerDelayNavigate->stop();
        NavigateBottom();
    });
    TimerDelayNavigate->start();
}

void TWxExpressMainForm::BuildFrames()
{
    frmTree = new TFrameGeneralMenuTree(pnlLeft);
    frmTree->setObjectName(TFrameFactory::MakeFrameName(&TFrameGeneralMenuTree::staticMetaObject));
    pnlLeft->layout()->addWidget(frmTree);
    frmTree->FMenu1 = PopupMenu_LeftTree;
    frmGrid = TFrameFactory::CreateAndShow<TFrameWxExpressTrackGrid>(pnlRight, TAlign::alClient);
}

QString TWxExpressMainForm::BottomUrl()
{
    // Without global settings a default TVendorSettings supplies the root, and without an app
    // config the version is 0.0. The root ends in a slash, so the path is appended without one.
    const QString root
        = VendorSettings ? VendorSettings->ClientRootUrlWithSlash() : TVendorSettings().ClientRootUrlWithSlash();
    const double version = CurrentAppConfig ? CurrentAppConfig->VersionAsFloat() : 0.0;
    return TxUrl::AddVersion(root + QStringLiteral("MiniApps/App005WxExpress_Bottom"), version);
}

void TWxExpressMainForm::NavigateBottom()
{
    // The browser is made once the page answers: an unreachable page leaves the panel blank
    // and starts no web engine.
    if (WebBrowser1) {
        WebBrowser1->load(QUrl(BottomUrl()));
        return;
    }
    // A probe is still under way and will load the page itself; a second one would lead to a
    // second browser.
    if (FBottomProbe)
        return;
    FBottomProbe = new TWebPageProbe(this);
    FBottomProbe->Start(QUrl(BottomUrl()), [this](bool AReachable) {
        // The probe is the one calling this function, so it is deleted later, from the event loop.
        // Clearing the pointer lets a later NavigateBottom probe again if the page was
        // unreachable.
        FBottomProbe->deleteLater();
        FBottomProbe = nullptr;
        if (!AReachable)
            return;
        WebBrowser1 = new QWebEngineView(pnlBottom);
        WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
        // Set before load, so that the address goes into the page that sends new windows to the
        // default browser. The view is its parent and deletes it.
        WebBrowser1->setPage(new TWxExpressBottomPage(WebBrowser1));
        pnlBottom->layout()->addWidget(WebBrowser1);
        WebBrowser1->load(QUrl(BottomUrl()));
    });
}

void TWxExpressMainForm::FormActivate()
{
    TBaseChildForm::FormActivate();
    if (!IsFirstActive)
        return;
    IsFirstActive = false;
    frmTree->BuildTree();
    // Marks the entry in the tree; the rows are loaded by the trigger below, through
    // menuPeriodClick. The tree must have been built by then.
    frmTree->SetSelectedMenuItem(menuWxExpress_Today);
    // The window is on the screen before the rows are read.
    TAfterWindowShown::Run(this, this, [this] { menuWxExpress_Today->trigger(); });
}

void TWxExpressMainForm::menuAllClick()
{
    frmGrid->CloseDataSetAndDelay100ms();
    frmGrid->LoadRecords_All();
}

void TWxExpressMainForm::menuPeriodClick(QAction *ASender)
{
    QDateTime SS, EE;
    // Without a range the method ends before the data set is closed, so the rows shown so far
    // stay.
    if (!frmTree->Get_SS_EE(ASender, SS, EE))
        return;
    frmGrid->CloseDataSetAndDelay100ms();
    frmGrid->LoadRecords_ByDateRange(SS, EE);
}

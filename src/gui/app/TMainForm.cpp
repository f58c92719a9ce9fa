#include "gui/app/TMainForm.h"

#include "core/backup/TDatabaseBackupUtils.h"
#include "core/config/TApp.h"
#include "core/config/TMiniAppConfig.h"
#include "core/config/TMiniAppInterface.h"
#include "core/config/TVendorSettings.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/globals/TGlobalObjects.h"
#include "core/groups/TGroupCategoryConfigList.h"
#include "core/groups/TGroupList.h"
#include "core/ini/TxDateTimeDays.h"
#include "core/settings/TOptions.h"
#include "core/util/TAppShutdown.h"
#include "core/util/TClock.h"
#include "core/util/TProcedure.h"
#include "core/util/TRightTimer.h"
#include "core/util/TxRes.h"
#include "gui/app/TDmMainMenu.h"
#include "gui/app/TFrameStatusBar.h"
#include "gui/app/TFrameTabs.h"
#include "gui/app/TFrameTopWeb.h"
#include "gui/app/TMainFormPosition.h"
#include "gui/app/TTabModuleList.h"
#include "gui/app/TxMathString.h"
#include "gui/dbserver/TServerBookRefresh.h"
#include "gui/dbserver/TServerBookStartup.h"
#include "gui/update/TUpdate_UI.h"
#include "gui/update/TxFlashUpdateForMaster2019.h"
#include "gui/views/TAlignLayout.h"
#include "gui/views/TFrameFactory.h"
#include "gui/views/TLayoutUtils.h"
#include "gui/views/TMainFormInstance.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <iterator>

#ifndef MINIAPPS_FILE_VERSION
#define MINIAPPS_FILE_VERSION "0.0.0"
#endif

namespace {
QFrame *makePanel(QWidget *parent, const char *name)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameShape(QFrame::StyledPanel);
    return panel;
}

QRect workArea(const QWidget *AForm)
{
    const QScreen *screen = AForm && AForm->screen() ? AForm->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}
} // namespace

TMainForm::TMainForm(QWidget *parent)
    : QMainWindow(parent)
{
    TAppShutdown::Reset();
    BuildLayout();
    FormCreate();
}

TMainForm::~TMainForm()
{
    FormDestroy();
}

void TMainForm::BuildLayout()
{
    setObjectName(QStringLiteral("MainForm"));
    setFont(TLayoutUtils::StandardFont());
    setMinimumSize(500, 500);
    resize(812, 591);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    auto *align = new TAlignLayout(client);
    setCentralWidget(client);

    layoutTopWeb = makePanel(client, "layoutTopWeb");
    layoutTopWeb->setFixedHeight(65);
    align->AddWidget(layoutTopWeb, TAlign::alTop);
    layoutTabs = makePanel(client, "layoutTabs");
    layoutTabs->setFixedHeight(28);
    align->AddWidget(layoutTabs, TAlign::alTop);

    FSplitter = new QSplitter(Qt::Horizontal, client);
    FSplitter->setObjectName(QStringLiteral("SplitterLeftHost"));
    FSplitter->setHandleWidth(4);
    FSplitter->setChildrenCollapsible(false);
    FSplitter->setOpaqueResize(true);
    layoutLeft = makePanel(FSplitter, "layoutLeft");
    layoutLeft->setFrameShape(QFrame::NoFrame);
    layoutLeft->setMinimumWidth(130);
    pnlBack = makePanel(layoutLeft, "pnlBack");
    pnlBack->setGeometry(0, 0, 145, 41);
    FMdiArea = new QStackedWidget(FSplitter);
    FMdiArea->setObjectName(QStringLiteral("MdiArea"));
    FSplitter->addWidget(layoutLeft);
    FSplitter->addWidget(FMdiArea);
    FSplitter->setStretchFactor(1, 1);
    FSplitter->setSizes({ 145, 667 });
    SplitterLeft = FSplitter->handle(1);
    SplitterLeft->setObjectName(QStringLiteral("SplitterLeft"));
    layoutLeft->hide();
    align->AddWidget(FSplitter, TAlign::alClient);

    RightTimer1 = new TRightTimer(this);
    RightTimer1->setObjectName(QStringLiteral("RightTimer1"));
    RightTimer1->SetIntervalMinutes(60);
    connect(RightTimer1, &TRightTimer::OnRightTimer, this, &TMainForm::RightTimer1RightTimer);
    RightTimer1->SetEnabled(true);

    tmrDeleteUpdateTempFiles = new QTimer(this);
    tmrDeleteUpdateTempFiles->setObjectName(QStringLiteral("tmrDeleteUpdateTempFiles"));
    tmrDeleteUpdateTempFiles->setInterval(500);
    connect(tmrDeleteUpdateTempFiles, &QTimer::timeout, this, &TMainForm::tmrDeleteUpdateTempFilesTimer);
    tmrDeleteUpdateTempFiles->start();

    TimerCheckNewVersion = new QTimer(this);
    TimerCheckNewVersion->setObjectName(QStringLiteral("TimerCheckNewVersion"));
    connect(TimerCheckNewVersion, &QTimer::timeout, this, &TMainForm::TimerCheckNewVersionTimer);
}

void TMainForm::FormCreate()
{
    FIsFirstActive = true;
    IsStartupSuccess = false;
    // Random numbers (frame names) are seeded by the generator itself.
    PlaceFormByRate(this, 0.4, 0.5);
    CreateGlobalObjects();
    Options->LoadFromIni();

    MainFormInstance->Form = this;
    MainFormInstance->LayoutLeft = layoutLeft;
    MainFormInstance->pnlBack = pnlBack;
    MainFormInstance->SplitterLeft = SplitterLeft;
    MainFormInstance->MdiArea = FMdiArea;
    TLayoutUtils::SetToolBarAsMaster(pnlBack);
    if (DmMainMenu)
        setMenuBar(DmMainMenu->CreateMainMenu(this));

    if (CurrentAppConfig->UseFdb) {
        App->Init_FdbFilePath();
        if (!EnsureFdbFile()) {
            TProcedure::MsgBox(nullptr, QStringLiteral("软件目录下没有data.fdb文件！"), MB_ERROR);
            return;
        }
        if (!OpenDatabase())
            return; // the database object has shown its message
        const bool changed = MiniAppInterface->TryUpdateDatabaseStruct();
        if (const QString failure = MiniAppInterface->DatabaseStructFailure(); !failure.isEmpty()) {
            TProcedure::MsgBox(nullptr, failure, MB_ERROR);
            return;
        }
        if (changed) {
            AnyDB->CloseConnection();
            AnyDB->OpenConnection(false);
        }
        if (!CurrentAppConfig->FGroupCategoryStrings.isEmpty()) {
            GroupList->LoadRecords_All();
            GroupCategoryConfigList->ReadFromConfigStrings(CurrentAppConfig->FGroupCategoryStrings);
        }
    }

    CreateFrames();
    setWindowTitle(
        QStringLiteral("%1 V%2  蓝橙网址：%3 ")
            .arg(CurrentAppConfig->SoftwareNameWithDot(), CurrentAppConfig->Version, VendorSettings->CompanyWebsite));
    MiniAppInterface->InitGlobalData();
    if (!MiniAppInterface->Sub_Login())
        return;
    // The browser-emulation registry value of the original platform has no meaning here.
    ApplyMinSize();
    ApplyDefaultSize();
    ApplyPosition();
    IsStartupSuccess = true;
}

bool TMainForm::EnsureFdbFile()
{
    if (QFileInfo::exists(App->fdbFilePath))
        return true;
    const QString resName
        = CurrentAppConfig->FdbResName.isEmpty() ? QStringLiteral("mini_empty_fdb") : CurrentAppConfig->FdbResName;
    TxRes::SaveToFile(resName, QStringLiteral("RES"), App->fdbFilePath);
    return QFileInfo::exists(App->fdbFilePath);
}

bool TMainForm::OpenDatabase()
{
    switch (TServerBookStartup::OpenAtStart(this)) {
    case TServerBookStartup::TResult::Opened:
        new TServerBookRefresh(this);
        return true;
    case TServerBookStartup::TResult::Failed:
        return false;
    case TServerBookStartup::TResult::LocalFile:
    case TServerBookStartup::TResult::UseLocalFile:
        break;
    }
    AnyDB->SetConnectionParams_Local_UTF8(App->fdbFilePath);
    return AnyDB->OpenConnection(true);
}

void TMainForm::CreateFrames()
{
    layoutTopWeb->setFrameShape(QFrame::NoFrame);
    layoutTabs->setFrameShape(QFrame::NoFrame);
    frmTopWeb = TFrameFactory::CreateAndShow<TFrameTopWeb>(layoutTopWeb, TAlign::alClient);
    frmTabs = TFrameFactory::CreateAndShow<TFrameTabs>(layoutTabs, TAlign::alClient);
    FrameTabs = frmTabs;
    layoutTabs->setVisible(frmTabs && frmTabs->TabCount() > 1);
    frmStatusBar = TFrameFactory::CreateAndShow<TFrameStatusBar>(centralWidget(), TAlign::alBottom);
    FrameStatusBar = frmStatusBar;
    if (!frmStatusBar)
        return;
    const QString widths = CurrentAppConfig->StatusBarWidths;
    if (widths.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0)
        frmStatusBar->hide();
    else
        frmStatusBar->AddStatusPanels(widths);
}

void TMainForm::ApplyMinSize()
{
    int w = 0, h = 0;
    if (!CurrentAppConfig->MinSize.isEmpty() && TxMathString::GetWidthHeight(CurrentAppConfig->MinSize, &w, &h)
        && w > 400 && h > 400)
        setMinimumSize(w, h);
}

void TMainForm::ApplyDefaultSize()
{
    const QString size = CurrentAppConfig->DefaultSize.trimmed();
    int w = 0, h = 0;
    const bool tiled = size.compare(QLatin1String("Tile"), Qt::CaseInsensitive) == 0
        || size.compare(QLatin1String("Tiled"), Qt::CaseInsensitive) == 0;
    if (!size.isEmpty() && !tiled && TxMathString::GetWidthHeight(size, &w, &h) && w > 400 && h > 400)
        resize(w, h);
    else
        FillWorkArea();
}

void TMainForm::FillWorkArea()
{
    const QRect work = workArea(this);
    setGeometry(work.left() + 5, work.top() + 5, work.width() - 10, work.height() - 10);
}

void TMainForm::ApplyPosition()
{
    PlaceFormByRate(this, 0.4, 0.5);
    const TWect &stored = Options->MainFormPosition->NormalWect;
    if (stored.Width > 0 && stored.Height > 0)
        TMainFormPosition::RestoreMainFormPosition(Options->MainFormPosition, this);
}

void TMainForm::PlaceFormByRate(QWidget *AForm, double ARateTop, double ARateLeft)
{
    if (!AForm)
        return;
    // Halves round to even, as the nearest-integer rounding of the default floating-point mode.
    if (QWidget *parent = AForm->isWindow() ? nullptr : AForm->parentWidget()) {
        AForm->move(int(std::nearbyint(ARateLeft * (parent->width() - AForm->width()))),
            int(std::nearbyint(ARateTop * (parent->height() - AForm->height()))));
        return;
    }
    const QRect work = workArea(AForm);
    AForm->move(work.left() + int(std::nearbyint(ARateLeft * (work.width() - AForm->width()))),
        work.top() + int(std::nearbyint(ARateTop * (work.height() - AForm->height()))));
}

bool TMainForm::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && IsStartupSuccess)
        FormActivate();
    // A window manager may show the window without activating it (focus stealing prevention,
    // no window manager at all); the first module must come up all the same.
    if (event->type() == QEvent::Show && IsStartupSuccess && FIsFirstActive)
        QTimer::singleShot(0, this, [this] { FormActivate(); });
    return QMainWindow::event(event);
}

void TMainForm::FormActivate()
{
    if (!FIsFirstActive)
        return;
    FIsFirstActive = false;
    ShowFirstModule();
    MainFormInstance->SetFormRedraw(false);
    QCoreApplication::processEvents();
    MainFormInstance->SetFormRedraw(true);
    // The banner once the first module shows its rows, not during the start.
    if (frmTopWeb)
        QTimer::singleShot(0, frmTopWeb, &TFrameTopWeb::StartBanner);
    CheckVersionConsistency();
    TimerCheckNewVersion->setInterval(2000);
    TimerCheckNewVersion->start();
}

void TMainForm::ShowFirstModule()
{
    MiniAppInterface->Sub_CreateLeftFrame();
    if (!TabModuleList || TabModuleList->Count() == 0) {
        TProcedure::MsgBox(this, QStringLiteral("未配置Tabs参数，请配置"), MB_ERROR, CurrentAppConfig->SectionName);
        return;
    }
    if (TabModuleList->Count() == 1) {
        TTabModule *only = TabModuleList->Items(0);
        TProcedure::ShowMdiChildForm(only->ChildFormClass);
        MainFormInstance->SetLeftPanelVisible(only->LeftPanelVisible);
        Options->Main->LastModuleID = only->ModuleID;
        return;
    }
    const qint32 launchCount = Options->Main->LaunchCount;
    qint32 moduleID = 0;
    if (launchCount <= 2) {
        moduleID = TabModuleList->GetFirstBusinessModuleID();
    } else if (launchCount < 10 || launchCount % 10 != 0) {
        const qint32 last = Options->Main->LastModuleID;
        moduleID = frmTabs && frmTabs->IsExistModuleID(last) ? last : TabModuleList->GetFirstBusinessModuleID();
    } else {
        moduleID = TabModuleList->GetHomeOrFirstModuleID();
    }
    if (frmTabs)
        frmTabs->SetAcitveTabModuleID(moduleID);
}

QString TMainForm::VersionConsistencyMessage(
    const QString &AExeFilePath, const QString &AVersion, const QString &AFileVersion, const QString &AProductVersion)
{
    if (!AExeFilePath.contains(QLatin1String("/Version/Bin"), Qt::CaseInsensitive)
        || AExeFilePath.endsWith(QLatin1String("/MiniApps_Test"), Qt::CaseInsensitive) || !CurrentAppConfig)
        return QString();
    QString fileName = QFileInfo(AExeFilePath).fileName();
    const QString prefix = QStringLiteral("MiniApps_%1_").arg(CurrentAppConfig->AppID_AppName());
    if (!fileName.startsWith(prefix, Qt::CaseInsensitive))
        return QString();
    if (fileName.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        fileName.chop(4);
    auto shortText = [](QString s) {
        s.remove(QLatin1Char('.'));
        s.remove(QLatin1Char('_'));
        return s.left(3);
    };
    const QString namePart = fileName.mid(prefix.size());
    const QString a = shortText(namePart), b = shortText(AVersion), c = shortText(AFileVersion),
                  d = shortText(AProductVersion);
    if (a == b && b == c && c == d)
        return QString();
    return QStringLiteral("版本号不一致，请修正。#13#10#13#10文件名 ：%1  --- %2#13#10版本号 ：%3  --- %4#13#10"
                          "Build  ：%5  --- %6#13#10Product：%7  --- %8")
        .arg(a, QFileInfo(AExeFilePath).fileName(), b, AVersion, c, AFileVersion, d, AProductVersion);
}

void TMainForm::CheckVersionConsistency()
{
    // The version of the build stands for both numbers of the executable's version resource.
    const QString buildVersion = QStringLiteral(MINIAPPS_FILE_VERSION);
    const QString text = VersionConsistencyMessage(
        QCoreApplication::applicationFilePath(), CurrentAppConfig->Version, buildVersion, buildVersion);
    if (!text.isEmpty())
        TProcedure::MsgBox(this, text, MB_WARNING, QStringLiteral("版本号不一致"));
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    // Nothing timed may start once the close has begun: the update check would wait on the
    // network in a local event loop, which drops the quit that the closed window posts.
    for (QTimer *timer : findChildren<QTimer *>())
        timer->stop();
    TAppShutdown::Begin();
    FormClose();
    event->accept();
}

void TMainForm::FormClose()
{
    if (IsStartupSuccess && CurrentAppConfig && CurrentAppConfig->UseFdb) {
        TDatabaseBackupUtils::TryBackup_OnExit();
        TDatabaseBackupUtils::TryDeleteExpiredBakFiles();
    }
    if (IsStartupSuccess && Options)
        TMainFormPosition::SaveMainFormSize(Options->MainFormPosition, this, windowState());
}

void TMainForm::CloseAllMdiChildren()
{
    if (!FMdiArea)
        return;
    for (int i = FMdiArea->count() - 1; i >= 0; --i) {
        QWidget *child = FMdiArea->widget(i);
        FMdiArea->removeWidget(child);
        child->setAttribute(Qt::WA_DeleteOnClose, false);
        child->close();
        delete child;
    }
    if (App)
        App->LastModuleForm = nullptr;
}

void TMainForm::FormDestroy()
{
    if (MainFormInstance)
        MainFormInstance->SetFormRedraw(false);
    CloseAllMdiChildren();
    if (MainFormInstance)
        MainFormInstance->SetFormRedraw(true);
    if (IsStartupSuccess && Options) {
        Options->Main->TerminatedDateTime = TxDateTimeDays::Now();
        Options->Main->LaunchCount = Options->Main->LaunchCount + 1;
        Options->SaveToIni();
    }
    // The frames go before the global objects they read.
    delete frmTopWeb;
    delete frmTabs;
    delete frmStatusBar;
    frmTopWeb = nullptr;
    frmTabs = nullptr;
    frmStatusBar = nullptr;
    FrameTabs = nullptr;
    FrameStatusBar = nullptr;
    if (TabModuleList)
        TabModuleList->Clear();
    FreeGlobalObjects();
}

void TMainForm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TMainForm::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    FormResize();
}

void TMainForm::FormResize()
{
    if (isVisible() && Options && Options->MainFormPosition)
        TMainFormPosition::SaveMainFormSize(Options->MainFormPosition, this, windowState());
}

void TMainForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && App && App->IsDevMode()) {
        QApplication::quit();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

// The timer's hours are the backup's own.
static_assert(std::equal(std::begin(TMainForm::BackupHours), std::end(TMainForm::BackupHours),
    TDatabaseBackupUtils::BackupHours.begin(), TDatabaseBackupUtils::BackupHours.end()));

bool TMainForm::IsBackupHour(const QDateTime &ARightDateTime)
{
    return TDatabaseBackupUtils::IsBackupHour(ARightDateTime);
}

void TMainForm::RightTimer1RightTimer(QObject *, const QDateTime &ARightDateTime)
{
    if (CurrentAppConfig && CurrentAppConfig->UseFdb && IsBackupHour(ARightDateTime)) {
        emit TimedBackupTried(ARightDateTime);
        TDatabaseBackupUtils::TryBackup_OnTimer(ARightDateTime);
    }
}

void TMainForm::TimerCheckNewVersionTimer()
{
    TimerCheckNewVersion->stop();
    TUpdate_UI::Update_Auto();
}

void TMainForm::tmrDeleteUpdateTempFilesTimer()
{
    TxFlashUpdateForMaster2019::DeleteUpdateDir_WithTimer(tmrDeleteUpdateTempFiles);
}

#pragma once

#include <QDateTime>
#include <QMainWindow>

class QFrame;
class QSplitter;
class QStackedWidget;
class QTimer;
class TFrameStatusBar;
class TFrameTabs;
class TFrameTopWeb;
class TRightTimer;

// The program's one top-level window: banner panel, tab strip, optional left panel, the
// module windows (one visible at a time) and the status bar. Its creation runs the main
// part of start-up; its closing and destruction run the shut-down.
class TMainForm : public QMainWindow
{
    Q_OBJECT
public:
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    bool IsStartupSuccess = false;

    // The hours of the timed backup: 8, 12, 16 and 20 o'clock.
    static constexpr quint16 BackupHours[4] = { 8, 12, 16, 20 };
    static bool IsBackupHour(const QDateTime &ARightDateTime);

    // Left := b * (free width), top := a * (free height) of the parent, or of the work area.
    static void PlaceFormByRate(QWidget *AForm, double ARateTop, double ARateLeft);
    // The warning text when the version parts of a developers' output folder disagree, else empty.
    static QString VersionConsistencyMessage(const QString &AExeFilePath, const QString &AVersion,
        const QString &AFileVersion, const QString &AProductVersion);

    void FormActivate();
    void ShowFirstModule();
    void CheckVersionConsistency();

    TFrameTopWeb *frmTopWeb = nullptr;
    TFrameTabs *frmTabs = nullptr;
    TFrameStatusBar *frmStatusBar = nullptr;

    QFrame *LayoutTopWeb() const { return layoutTopWeb; }
    QFrame *LayoutTabs() const { return layoutTabs; }
    QFrame *LayoutLeft() const { return layoutLeft; }
    QStackedWidget *MdiArea() const { return FMdiArea; }
    TRightTimer *RightTimer() const { return RightTimer1; }
    QTimer *UpdateCheckTimer() const { return TimerCheckNewVersion; }

signals:
    // The whole-hour timer reached a backup hour and asked for the timed backup.
    void TimedBackupTried(const QDateTime &ARightDateTime);

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void BuildLayout();
    void FormCreate();
    void FormClose();
    void FormDestroy();
    void FormResize();
    void CreateFrames();
    bool EnsureFdbFile();
    bool OpenDatabase();
    void ApplyMinSize();
    void ApplyDefaultSize();
    void ApplyPosition();
    void FillWorkArea();
    void CloseAllMdiChildren();
    void RightTimer1RightTimer(QObject *Sender, const QDateTime &ARightDateTime);
    void TimerCheckNewVersionTimer();
    void tmrDeleteUpdateTempFilesTimer();

    bool FIsFirstActive = true;
    QFrame *layoutTopWeb = nullptr;
    QFrame *layoutTabs = nullptr;
    QFrame *layoutLeft = nullptr;
    QFrame *pnlBack = nullptr;
    QSplitter *FSplitter = nullptr;
    QWidget *SplitterLeft = nullptr;
    QStackedWidget *FMdiArea = nullptr;
    TRightTimer *RightTimer1 = nullptr;
    QTimer *tmrDeleteUpdateTempFiles = nullptr;
    QTimer *TimerCheckNewVersion = nullptr;
};

/*
 * Lets the user choose the disks for timed and exit backups. The constructor creates the controls
 * first, then AccessControls(aoDisplay) copies the options into them, and the two check box
 * handlers show or hide the rows of their groups. An accepted OK runs AccessControls again with
 * aoSave and writes the options to the ini file; until then edits live only in the controls. The
 * label with the database path also serves as data, because eventFilter reads the path to open
 * from its text.
 */
#include "gui/backup/TDlgDatabaseBackupSetting.h"

#include "core/backup/TDatabaseBackupUtils.h"
#include "core/backup/TxBackupShell.h"
#include "core/config/TApp.h"
#include "core/settings/TOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStorageInfo>
#include <QStyle>
#include <QToolButton>

namespace {
// The controls are placed by fixed pixels that fit this size: a group at x 12 with width 530
// leaves 12 on its right, 554 in all. Change the geometry along with it.
constexpr int kClientWidth = 554;
constexpr int kClientHeight = 454;

QLabel *makeLabel(QWidget *AParent, const QString &AText, const QRect &AGeometry, const char *AColor = nullptr)
{
    auto *label = new QLabel(AText, AParent);
    label->setGeometry(AGeometry);
    if (AColor)
        label->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(AColor)));
    return label;
}

// A check box lying on the frame of its group box, where the title would be.
QCheckBox *makeFrameCheckBox(QWidget *AParent, QGroupBox *AGroup, const QString &AName, const QString &AText)
{
    // AParent is the group's own parent, not the group, so ShowGroupControls does not hide the box
    // together with the rows it switches.
    auto *box = new QCheckBox(AText, AParent);
    box->setObjectName(AName);
    const QSize hint = box->sizeHint();
    box->setGeometry(AGroup->x() + 26, AGroup->y() - 2, hint.width() + 4, hint.height());
    // The box overlaps the group's frame, so it has to be on top to be seen and clicked.
    box->raise();
    return box;
}
} // namespace

TDlgDatabaseBackupSetting::TDlgDatabaseBackupSetting(QWidget *AParent)
    : TBaseDlgOKCancel(AParent)
{
    setObjectName(QStringLiteral("DlgDatabaseBackupSetting"));
    setWindowTitle(QStringLiteral("数据库备份设置"));
    SetClientSize(kClientWidth, kClientHeight);
    Sub_CreateControls();

    AccessControls(aoDisplay);
    // Called by hand because setChecked does not emit clicked, the signal these handlers are
    // connected to. Without the calls a group whose backup is off would open with its rows
    // showing.
    cbxTimerBackupUsedClick();
    cbxExitingBackupUsedClick();
    DisplayRightHours();
    const QString fdb = App ? App->fdbFilePath : QString();
    lblDatabase2->setText(fdb);
    lblDatabase2->setToolTip(fdb);
    if (TDatabaseBackupUtils::IsServerBook()) {
        // A book on a server is no file of this computer to show in a folder.
        const QString location = TDatabaseBackupUtils::BookLocation();
        lblDatabase2->setText(location);
        lblDatabase2->setToolTip(QStringLiteral("数据库在服务器上：%1").arg(location));
        // Replaces the pointing hand set in Sub_CreateControls, since eventFilter opens nothing
        // for a server book.
        lblDatabase2->setCursor(Qt::ArrowCursor);
    }
}

QStringList TDlgDatabaseBackupSetting::DiskChoices()
{
    // Mounts that are no place for a lasting backup: tmpfs and ramfs live in memory and are lost
    // at a restart, while proc and sysfs are views of the kernel.
    static const QStringList pseudo { QStringLiteral("tmpfs"), QStringLiteral("devtmpfs"), QStringLiteral("ramfs"),
        QStringLiteral("proc"), QStringLiteral("sysfs"), QStringLiteral("devpts"), QStringLiteral("cgroup"),
        QStringLiteral("cgroup2"), QStringLiteral("squashfs"), QStringLiteral("overlay"), QStringLiteral("autofs"),
        QStringLiteral("efivarfs"), QStringLiteral("fuse.portal"), QStringLiteral("nsfs") };
    // The forced disk comes first, even when no mounted volume passes the tests below.
    QStringList result { TDatabaseBackupUtils::ForcedDisk };
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        const QString type = QString::fromLatin1(volume.fileSystemType());
        const QString root = volume.rootPath();
        // The last test keeps a path that is mounted more than once from being listed twice. A
        // folder left out here can still be typed, as the combo boxes are editable.
        if (!volume.isValid() || !volume.isReady() || volume.isReadOnly() || pseudo.contains(type)
            || root.startsWith(QLatin1String("/proc")) || root.startsWith(QLatin1String("/sys"))
            || root.startsWith(QLatin1String("/dev")) || root.startsWith(QLatin1String("/run"))
            || root.startsWith(QLatin1String("/boot")) || result.contains(root))
            continue;
        result << root;
    }
    return result;
}

// Creates one label, combo box and folder button as children of AGroup, which is what lets
// ShowGroupControls hide them together. The combo box is returned and the button comes back
// through AButton.
QComboBox *TDlgDatabaseBackupSetting::Sub_CreateDiskRow(QGroupBox *AGroup, int ATop, const QString &ALabel,
    const QString &AComboName, QToolButton **AButton, const QString &AButtonName)
{
    makeLabel(AGroup, ALabel, QRect(24, ATop + 3, 90, 20));
    auto *combo = new QComboBox(AGroup);
    combo->setObjectName(AComboName);
    combo->setEditable(true);
    // Typed text stays in the edit field only; pressing Enter does not add it to the list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMaxVisibleItems(30);
    combo->addItems(DiskChoices());
    combo->setGeometry(118, ATop, 300, 24);

    auto *button = new QToolButton(AGroup);
    button->setObjectName(AButtonName);
    button->setAutoRaise(true);
    button->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    button->setToolTip(QStringLiteral("查看目录"));
    button->setGeometry(424, ATop, 26, 24);
    // The text is read at the click, so the button opens the disk shown now, even if it is not
    // saved yet.
    connect(button, &QToolButton::clicked, this,
        [combo] { TDatabaseBackupUtils::OpenFolder_ByDisk(combo->currentText()); });
    *AButton = button;
    return combo;
}

void TDlgDatabaseBackupSetting::Sub_CreateControls()
{
    QWidget *client = ClientArea();
    grpForceBackup = new QGroupBox(QStringLiteral("1、强制备份"), client);
    grpForceBackup->setObjectName(QStringLiteral("grpForceBackup"));
    grpForceBackup->setGeometry(12, 10, 530, 62);
    makeLabel(grpForceBackup, QStringLiteral("软件关闭时，系统会强制在D盘创建一个备份！此功能无法关闭！"),
        QRect(24, 28, 380, 20), "green");
    btnOpenDisk0 = new QPushButton(QStringLiteral("查看目录"), grpForceBackup);
    btnOpenDisk0->setObjectName(QStringLiteral("btnOpenDisk0"));
    btnOpenDisk0->setFlat(true);
    btnOpenDisk0->setGeometry(424, 24, 90, 26);
    connect(btnOpenDisk0, &QPushButton::clicked, this,
        [] { TDatabaseBackupUtils::OpenFolder_ByDisk(TDatabaseBackupUtils::ForcedDisk); });

    // The title holds only the number and some blanks; the check box made below lies over it and
    // supplies the words. For this group at 12, 86 the box lands at 38, 84.
    grpTimerBackup = new QGroupBox(QStringLiteral("2、 "), client);
    grpTimerBackup->setObjectName(QStringLiteral("grpTimerBackup"));
    grpTimerBackup->setGeometry(12, 86, 530, 118);
    cboTimerBackupDisk1 = Sub_CreateDiskRow(grpTimerBackup, 24, QStringLiteral("本地磁盘盘符"),
        QStringLiteral("cboTimerBackupDisk1"), &btnOpenTimerDisk1, QStringLiteral("btnOpenTimerDisk1"));
    cboTimerBackupDisk2 = Sub_CreateDiskRow(grpTimerBackup, 56, QStringLiteral("移动硬盘盘符"),
        QStringLiteral("cboTimerBackupDisk2"), &btnOpenTimerDisk2, QStringLiteral("btnOpenTimerDisk2"));
    lblRightHours = makeLabel(grpTimerBackup, QString(), QRect(24, 88, 480, 20), "green");
    lblRightHours->setObjectName(QStringLiteral("lblRightHours"));
    cbxTimerBackupUsed
        = makeFrameCheckBox(client, grpTimerBackup, QStringLiteral("cbxTimerBackupUsed"), QStringLiteral("定时备份"));
    connect(cbxTimerBackupUsed, &QCheckBox::clicked, this, &TDlgDatabaseBackupSetting::cbxTimerBackupUsedClick);

    grpExitingBackup = new QGroupBox(QStringLiteral("3、   "), client);
    grpExitingBackup->setObjectName(QStringLiteral("grpExitingBackup"));
    grpExitingBackup->setGeometry(12, 218, 530, 118);
    cboExitingBackupDisk1 = Sub_CreateDiskRow(grpExitingBackup, 24, QStringLiteral("本地磁盘盘符"),
        QStringLiteral("cboExitingBackupDisk1"), &btnOpenExitingDisk1, QStringLiteral("btnOpenExitingDisk1"));
    cboExitingBackupDisk2 = Sub_CreateDiskRow(grpExitingBackup, 56, QStringLiteral("移动硬盘盘符"),
        QStringLiteral("cboExitingBackupDisk2"), &btnOpenExitingDisk2, QStringLiteral("btnOpenExitingDisk2"));
    makeLabel(grpExitingBackup, QStringLiteral("软件关闭时，自动备份数据到上述盘符"), QRect(24, 88, 480, 20), "green");
    cbxExitingBackupUsed = makeFrameCheckBox(
        client, grpExitingBackup, QStringLiteral("cbxExitingBackupUsed"), QStringLiteral("退出备份"));
    connect(cbxExitingBackupUsed, &QCheckBox::clicked, this, &TDlgDatabaseBackupSetting::cbxExitingBackupUsedClick);

    makeLabel(client, QStringLiteral("电脑硬盘坏掉时，所有数据都会丢失！！   强烈建议您准备一个移动硬盘用于数据备份。"),
        QRect(14, 346, 528, 20), "red");
    makeLabel(client, QStringLiteral("当前数据文件："), QRect(14, 374, 96, 20));
    lblDatabase2 = makeLabel(client, QString(), QRect(110, 374, 432, 20), "blue");
    lblDatabase2->setObjectName(QStringLiteral("lblDatabase2"));
    lblDatabase2->setCursor(Qt::PointingHandCursor);
    // QLabel has no clicked signal, so eventFilter picks up the mouse release instead.
    lblDatabase2->installEventFilter(this);
}

void TDlgDatabaseBackupSetting::DisplayDisk(QComboBox *ACombo, const QString &ADisk)
{
    const int index = ACombo->findText(ADisk, Qt::MatchExactly);
    // This must come before setEditText, because index -1 empties the edit field. A saved disk
    // that is not mounted now, say /mnt/usb, is not in the list; its text is put back so that OK
    // does not save an empty disk over it.
    ACombo->setCurrentIndex(index);
    if (index < 0)
        ACombo->setEditText(ADisk);
}

void TDlgDatabaseBackupSetting::AccessControls(TAccessOperation AOperation)
{
    // Without options the controls keep their initial state, and saving stores nothing.
    if (!Options || !Options->DatabaseBackup)
        return;
    TOptions_DatabaseBackup *o = Options->DatabaseBackup;
    if (AOperation == aoDisplay) {
        cbxTimerBackupUsed->setChecked(o->TimerBackupUsed);
        DisplayDisk(cboTimerBackupDisk1, o->TimerBackupDisk1);
        DisplayDisk(cboTimerBackupDisk2, o->TimerBackupDisk2);
        cbxExitingBackupUsed->setChecked(o->ExitingBackupUsed);
        DisplayDisk(cboExitingBackupDisk1, o->ExitingBackupDisk1);
        DisplayDisk(cboExitingBackupDisk2, o->ExitingBackupDisk2);
    } else {
        // The disks are stored even when their backup is switched off and the rows are hidden, so
        // the choice is there when it is switched on again.
        o->TimerBackupUsed = cbxTimerBackupUsed->isChecked();
        o->TimerBackupDisk1 = cboTimerBackupDisk1->currentText();
        o->TimerBackupDisk2 = cboTimerBackupDisk2->currentText();
        o->ExitingBackupUsed = cbxExitingBackupUsed->isChecked();
        o->ExitingBackupDisk1 = cboExitingBackupDisk1->currentText();
        o->ExitingBackupDisk2 = cboExitingBackupDisk2->currentText();
    }
}

void TDlgDatabaseBackupSetting::DisplayRightHours()
{
    QStringList hours;
    // Hours 10 and 16, for example, would read "10点、16点".
    for (quint16 h : TDatabaseBackupUtils::BackupHours)
        hours << QStringLiteral("%1点").arg(h);
    lblRightHours->setText(QStringLiteral("定时备份时间为：") + hours.join(QStringLiteral("、")));
}

void TDlgDatabaseBackupSetting::ShowGroupControls(QGroupBox *AGroup, bool AVisible)
{
    // Hides the contents but not the group, so its frame and number stay in place. Only direct
    // children are touched: a deeper search would also reach the parts inside the combo boxes,
    // such as their edit fields, and set their visibility one by one.
    for (QWidget *w : AGroup->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        w->setVisible(AVisible);
}

void TDlgDatabaseBackupSetting::cbxTimerBackupUsedClick()
{
    ShowGroupControls(grpTimerBackup, cbxTimerBackupUsed->isChecked());
}

void TDlgDatabaseBackupSetting::cbxExitingBackupUsedClick()
{
    ShowGroupControls(grpExitingBackup, cbxExitingBackupUsed->isChecked());
}

void TDlgDatabaseBackupSetting::btnOKClick()
{
    // The base class decides first whether the dialog may close with OK; with any other result
    // nothing is stored.
    TBaseDlgOKCancel::btnOKClick();
    if (ModalResult() != mrOk)
        return;
    // The options object has to be filled before SaveToIni writes it out.
    AccessControls(aoSave);
    if (Options)
        Options->SaveToIni();
}

bool TDlgDatabaseBackupSetting::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // A left release on the label is consumed even when there is nothing to open; other events go
    // on to the base class.
    if (AWatched == lblDatabase2 && AEvent->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(AEvent)->button() == Qt::LeftButton) {
        if (!lblDatabase2->text().isEmpty() && !TDatabaseBackupUtils::IsServerBook())
            TxBackupShell::ShowFileInFolder(lblDatabase2->text());
        return true;
    }
    return TBaseDlgOKCancel::eventFilter(AWatched, AEvent);
}

bool TDlgDatabaseBackupSetting_UI::Show(QWidget *AOwner)
{
    TDlgDatabaseBackupSetting dlg(AOwner);
    // Waits until the dialog closes. The dialog stores the options itself, so the caller only
    // learns whether it was accepted.
    return dlg.exec() == QDialog::Accepted;
}

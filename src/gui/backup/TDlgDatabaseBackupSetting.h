#pragma once

#include "gui/views/TBaseDlgOKCancel.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;

// "数据库备份设置": edits the options section "DatabaseBackup".
class TDlgDatabaseBackupSetting : public TBaseDlgOKCancel
{
    Q_OBJECT

public:
    enum TAccessOperation { aoDisplay, aoSave };

    explicit TDlgDatabaseBackupSetting(QWidget *AParent = nullptr);

    // aoDisplay copies the six options into the controls, aoSave the controls into the options.
    void AccessControls(TAccessOperation AOperation);
    void DisplayRightHours();

    // What the disk drop-downs offer: "D:" and the mounted volumes of real file systems.
    static QStringList DiskChoices();

    QGroupBox *grpForceBackup = nullptr;
    QPushButton *btnOpenDisk0 = nullptr;
    QGroupBox *grpTimerBackup = nullptr;
    QCheckBox *cbxTimerBackupUsed = nullptr;
    QComboBox *cboTimerBackupDisk1 = nullptr;
    QComboBox *cboTimerBackupDisk2 = nullptr;
    QToolButton *btnOpenTimerDisk1 = nullptr;
    QToolButton *btnOpenTimerDisk2 = nullptr;
    QLabel *lblRightHours = nullptr;
    QGroupBox *grpExitingBackup = nullptr;
    QCheckBox *cbxExitingBackupUsed = nullptr;
    QComboBox *cboExitingBackupDisk1 = nullptr;
    QComboBox *cboExitingBackupDisk2 = nullptr;
    QToolButton *btnOpenExitingDisk1 = nullptr;
    QToolButton *btnOpenExitingDisk2 = nullptr;
    QLabel *lblDatabase2 = nullptr;

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;
    void btnOKClick() override;

private:
    void Sub_CreateControls();
    QComboBox *Sub_CreateDiskRow(QGroupBox *AGroup, int ATop, const QString &ALabel, const QString &AComboName,
        QToolButton **AButton, const QString &AButtonName);
    void cbxTimerBackupUsedClick();
    void cbxExitingBackupUsedClick();
    static void ShowGroupControls(QGroupBox *AGroup, bool AVisible);
    static void DisplayDisk(QComboBox *ACombo, const QString &ADisk);
};

class TDlgDatabaseBackupSetting_UI
{
public:
    // Modal; true when closed with OK.
    static bool Show(QWidget *AOwner);
};

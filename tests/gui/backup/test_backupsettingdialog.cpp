// The backup settings dialog on real widgets.
#include "BackupTestHome.h"
#include "ModalAnswer.h"
#include "TestProgramFolder.h"

#include "core/backup/TDatabaseBackupUtils.h"
#include "core/backup/TxBackupShell.h"
#include "core/config/TApp.h"
#include "core/settings/TOptions.h"
#include "gui/backup/TDlgDatabaseBackupSetting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using Utils = TDatabaseBackupUtils;

// Drives the dialog with mouse and keys and then looks at three places: the options in memory, the
// options file, and the list of paths the shell handler was given. Each test gets a new program
// folder and new globals, so what one test stores does not reach the next.
class TestBackupSettingDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void opensWithTheStoredOptions();
    void checkBoxesShowAndHideTheirGroups();
    void okWritesTheOptionsEvenOfHiddenGroups();
    void aTypedFolderIsKeptAsTyped();
    void cancelChangesNothing();
    void folderButtonsAndTheDatabaseLink();
    void showReturnsWhetherOkWasPressed_data();
    void showReturnsWhetherOkWasPressed();

private:
    // Reads the global at each call, so the pointer is not kept from one test to the next, where
    // the globals are made anew.
    TOptions_DatabaseBackup *O() const { return Options->DatabaseBackup; }
    // Direct children only, so the inner parts of a combo box, such as its line edit, are left
    // out. The check box of a group is not among them: it has to stay visible when all of these
    // are hidden.
    static QList<QWidget *> GroupControls(QGroupBox *AGroup)
    {
        return AGroup->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    }
    // Replaces the text of a combo box by key events, as a user would, so the dialog sees typing
    // and not a choice from the list. The box must be editable, otherwise it has no line edit. The
    // key code does not matter, since the line edit inserts the text the event carries.
    static void Type(QComboBox *ACombo, const QString &AText)
    {
        ACombo->lineEdit()->selectAll();
        QTest::keyClick(ACombo->lineEdit(), Qt::Key_Delete);
        for (const QChar ch : AText) // one key per character, Chinese ones included
            QTest::sendKeyEvent(QTest::Click, ACombo->lineEdit(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    std::unique_ptr<TestProgramFolder> FProgram;
    std::unique_ptr<BackupTestHome> FHome;
    // Paths given to the shell handler, in order; "select:" stands before a path that was to be
    // selected in its folder and not opened.
    QStringList FOpened;
};

void TestBackupSettingDialog::init()
{
    FProgram = std::make_unique<TestProgramFolder>();
    FProgram->CreateGlobals();
    // Comes after CreateGlobals because it writes to the App object. The file itself is not
    // created; the tests only need its path.
    App->fdbFilePath = FProgram->FilePath(QStringLiteral("mini006.fdb"));
    FHome = std::make_unique<BackupTestHome>();
    FOpened.clear();
    TxBackupShell::SetHandler([this](const QString &path, bool select) {
        FOpened << (select ? QStringLiteral("select:") : QString()) + path;
        return true;
    });
}

void TestBackupSettingDialog::cleanup()
{
    // The handler captured this object, so it goes first, before the folders it reports on are
    // removed.
    TxBackupShell::SetHandler({});
    FHome.reset();
    FProgram.reset();
}

void TestBackupSettingDialog::opensWithTheStoredOptions()
{
    O()->TimerBackupUsed = true;
    O()->TimerBackupDisk1 = QStringLiteral("D:");
    // Z: is a disk that the list does not offer. It must show as text without a selected item,
    // which is what the index of -1 below says.
    O()->TimerBackupDisk2 = QStringLiteral("Z:");
    O()->ExitingBackupUsed = false;
    O()->ExitingBackupDisk1 = QString();
    O()->ExitingBackupDisk2 = QStringLiteral("/media/移动硬盘");

    TDlgDatabaseBackupSetting dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("数据库备份设置"));
    QCOMPARE(dlg.size(), QSize(554, 454));
    QVERIFY(dlg.cbxTimerBackupUsed->isChecked());
    QVERIFY(!dlg.cbxExitingBackupUsed->isChecked());
    QCOMPARE(dlg.cboTimerBackupDisk1->currentIndex(), dlg.cboTimerBackupDisk1->findText(QStringLiteral("D:")));
    // Without this line the one above would also pass if D: were missing from the list, as both
    // sides would be -1.
    QVERIFY(dlg.cboTimerBackupDisk1->currentIndex() >= 0);
    QCOMPARE(dlg.cboTimerBackupDisk2->currentIndex(), -1);
    QCOMPARE(dlg.cboTimerBackupDisk2->currentText(), QStringLiteral("Z:"));
    QCOMPARE(dlg.cboExitingBackupDisk1->currentText(), QString());
    QCOMPARE(dlg.cboExitingBackupDisk2->currentText(), QStringLiteral("/media/移动硬盘"));
    QCOMPARE(dlg.lblRightHours->text(), QStringLiteral("定时备份时间为：8点、12点、16点、20点"));
    QCOMPARE(dlg.lblDatabase2->text(), App->fdbFilePath);
    for (QComboBox *c : { dlg.cboTimerBackupDisk1, dlg.cboExitingBackupDisk2 }) {
        QVERIFY(c->isEditable());
        QCOMPARE(c->maxVisibleItems(), 30);
        QCOMPARE(c->itemText(0), QStringLiteral("D:"));
    }
    // The check boxes' state decides what their groups show from the start.
    for (QWidget *w : GroupControls(dlg.grpTimerBackup))
        QVERIFY(!w->isHidden());
    // isHidden() is asked because the dialog is not shown yet: isVisible() would be false for both
    // groups, while isHidden() tells what was hidden on purpose.
    for (QWidget *w : GroupControls(dlg.grpExitingBackup))
        QVERIFY(w->isHidden());
    dlg.show();
    // Leaves a picture of the dialog in the temporary folder for a look by eye; the result of
    // saving is not checked.
    dlg.grab().save(QDir::tempPath() + QStringLiteral("/miniapps_backupsetting.png"));
}

void TestBackupSettingDialog::checkBoxesShowAndHideTheirGroups()
{
    TDlgDatabaseBackupSetting dlg;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // Both kinds of backup are off in new options, so both groups start empty. The dialog is on
    // the screen now, so isVisible() is meaningful.
    QVERIFY(!dlg.cboTimerBackupDisk1->isVisible());
    QVERIFY(!dlg.btnOpenExitingDisk2->isVisible());

    QTest::mouseClick(dlg.cbxTimerBackupUsed, Qt::LeftButton);
    QVERIFY(dlg.cbxTimerBackupUsed->isChecked());
    // The casts give the list one element type; a braced list of different pointer types would not
    // compile in a range for.
    for (QWidget *w : { static_cast<QWidget *>(dlg.cboTimerBackupDisk1),
             static_cast<QWidget *>(dlg.cboTimerBackupDisk2), static_cast<QWidget *>(dlg.btnOpenTimerDisk1),
             static_cast<QWidget *>(dlg.btnOpenTimerDisk2), static_cast<QWidget *>(dlg.lblRightHours) })
        QVERIFY(w->isVisible());
    // Each check box governs its own group only: the other one is still closed.
    QVERIFY(!dlg.cboExitingBackupDisk1->isVisible());

    QTest::mouseClick(dlg.cbxExitingBackupUsed, Qt::LeftButton);
    for (QWidget *w : GroupControls(dlg.grpExitingBackup))
        QVERIFY(w->isVisible());
    // A second click closes the timer group again while the other group is open.
    QTest::mouseClick(dlg.cbxTimerBackupUsed, Qt::LeftButton);
    for (QWidget *w : GroupControls(dlg.grpTimerBackup))
        QVERIFY(!w->isVisible());
    QVERIFY(dlg.cbxTimerBackupUsed->isVisible()); // the box on the frame stays
    QVERIFY(dlg.grpTimerBackup->isVisible());
}

void TestBackupSettingDialog::okWritesTheOptionsEvenOfHiddenGroups()
{
    TDlgDatabaseBackupSetting dlg;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // Opens the group so that its boxes can be filled the way a user does it. One disk is picked
    // from the list and the other typed, so both ways into the options are covered.
    QTest::mouseClick(dlg.cbxTimerBackupUsed, Qt::LeftButton);
    dlg.cboTimerBackupDisk1->setCurrentIndex(dlg.cboTimerBackupDisk1->findText(QStringLiteral("D:")));
    Type(dlg.cboTimerBackupDisk2, QStringLiteral("/media/usb"));
    QTest::mouseClick(dlg.cbxTimerBackupUsed, Qt::LeftButton); // unchecked again: hidden, still saved
    QTest::mouseClick(dlg.cbxExitingBackupUsed, Qt::LeftButton);
    Type(dlg.cboExitingBackupDisk1, QStringLiteral("E:"));
    QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));

    // The check box is off, but the two disks below are stored all the same, so they are there
    // again when the user turns the timed backup back on.
    QCOMPARE(O()->TimerBackupUsed, false);
    QCOMPARE(O()->TimerBackupDisk1, QStringLiteral("D:"));
    QCOMPARE(O()->TimerBackupDisk2, QStringLiteral("/media/usb"));
    QCOMPARE(O()->ExitingBackupUsed, true);
    QCOMPARE(O()->ExitingBackupDisk1, QStringLiteral("E:"));
    // This box was never touched and stays empty.
    QCOMPARE(O()->ExitingBackupDisk2, QString());

    // The file holds them: a fresh options object reads the same.
    TOptions fresh;
    // A second object is used because the global one already holds the values in memory and would
    // prove nothing about the file.
    fresh.LoadFromIni();
    QCOMPARE(fresh.DatabaseBackup->TimerBackupUsed, false);
    QCOMPARE(fresh.DatabaseBackup->TimerBackupDisk1, QStringLiteral("D:"));
    QCOMPARE(fresh.DatabaseBackup->TimerBackupDisk2, QStringLiteral("/media/usb"));
    QCOMPARE(fresh.DatabaseBackup->ExitingBackupUsed, true);
    QCOMPARE(fresh.DatabaseBackup->ExitingBackupDisk1, QStringLiteral("E:"));
    QCOMPARE(fresh.DatabaseBackup->ExitingBackupDisk2, QString());
}

void TestBackupSettingDialog::aTypedFolderIsKeptAsTyped()
{
    // Blanks and Chinese characters in the path must come through the keyboard, the options file
    // and the reading back unchanged.
    const QString typed = QStringLiteral("/media/我的 U盘/备份");
    {
        TDlgDatabaseBackupSetting dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QTest::mouseClick(dlg.cbxExitingBackupUsed, Qt::LeftButton);
        Type(dlg.cboExitingBackupDisk2, typed);
        QCOMPARE(dlg.cboExitingBackupDisk2->currentText(), typed);
        QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
    }
    // Read back from the file, then shown again as typed text.
    O()->ExitingBackupDisk2.clear();
    // The field was emptied just before, so the value checked next can only come from the file.
    Options->LoadFromIni();
    QCOMPARE(O()->ExitingBackupDisk2, typed);
    TDlgDatabaseBackupSetting again;
    QCOMPARE(again.cboExitingBackupDisk2->currentIndex(), -1);
    QCOMPARE(again.cboExitingBackupDisk2->currentText(), typed);
    // Together with the index of -1 this shows that the box holds free text; the list keeps its
    // own items.
    QCOMPARE(again.cboExitingBackupDisk2->findText(typed), -1); // not added to the list
}

void TestBackupSettingDialog::cancelChangesNothing()
{
    // Set in memory only, so that there is a known value which the cancelled typing could
    // overwrite.
    O()->TimerBackupDisk1 = QStringLiteral("D:");
    TDlgDatabaseBackupSetting dlg;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QTest::mouseClick(dlg.cbxTimerBackupUsed, Qt::LeftButton);
    Type(dlg.cboTimerBackupDisk1, QStringLiteral("/media/other"));
    QTest::mouseClick(dlg.btnCancel, Qt::LeftButton);
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QCOMPARE(O()->TimerBackupUsed, false);
    QCOMPARE(O()->TimerBackupDisk1, QStringLiteral("D:"));
    // Nothing before this point saves the options, so the file would exist only if the dialog had
    // written it on cancel.
    QVERIFY(!QFile::exists(App->OptionsIniFilePath()));
}

void TestBackupSettingDialog::folderButtonsAndTheDatabaseLink()
{
    QTemporaryDir usb;
    const QString usbRoot = Utils::GetCurrentAppBackupRootDir(usb.path());
    // With the backup root present, the button for this disk opens the root; D: has none, so its
    // buttons fall back to the disk.
    QVERIFY(QDir().mkpath(usbRoot));
    O()->TimerBackupUsed = true;
    O()->ExitingBackupUsed = true;
    O()->ExitingBackupDisk2 = usb.path();

    TDlgDatabaseBackupSetting dlg;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QCOMPARE(dlg.btnOpenDisk0->text(), QStringLiteral("查看目录"));
    QTest::mouseClick(dlg.btnOpenDisk0, Qt::LeftButton); // D: has no backup yet: the disk
    QTest::mouseClick(dlg.btnOpenExitingDisk2, Qt::LeftButton); // the root of the folder in the box
    QTest::mouseClick(dlg.btnOpenTimerDisk1, Qt::LeftButton); // an empty box opens nothing
    Type(dlg.cboTimerBackupDisk2, QStringLiteral("D:")); // what is typed counts
    QTest::mouseClick(dlg.btnOpenTimerDisk2, Qt::LeftButton);
    QTest::mouseClick(dlg.lblDatabase2, Qt::LeftButton);
    // Five clicks, four paths: D: itself, the root on the second disk, nothing for the empty box,
    // D: again for the typed text although OK was not pressed, and the database file selected in
    // its folder.
    QCOMPARE(
        FOpened, (QStringList { FHome->path(), usbRoot, FHome->path(), QStringLiteral("select:") + App->fdbFilePath }));
    QCOMPARE(dlg.lblDatabase2->cursor().shape(), Qt::PointingHandCursor);
}

// The first column is the object name of the button to click, except for Escape, which stands for
// the key.
void TestBackupSettingDialog::showReturnsWhetherOkWasPressed_data()
{
    QTest::addColumn<QString>("press");
    QTest::addColumn<bool>("result");
    QTest::newRow("OK") << QStringLiteral("btnOK") << true;
    QTest::newRow("Cancel") << QStringLiteral("btnCancel") << false;
    QTest::newRow("Escape") << QStringLiteral("Escape") << false;
}

void TestBackupSettingDialog::showReturnsWhetherOkWasPressed()
{
    QFETCH(QString, press);
    QFETCH(bool, result);
    // Must exist before Show is called, because Show returns only when the dialog has been closed,
    // and this answer is what closes it.
    ModalAnswer answer([press](QWidget *w) {
        auto *dlg = qobject_cast<TDlgDatabaseBackupSetting *>(w);
        QVERIFY(dlg);
        if (press == QLatin1String("Escape"))
            QTest::keyClick(dlg, Qt::Key_Escape);
        else
            QTest::mouseClick(dlg->findChild<QPushButton *>(press), Qt::LeftButton);
    });
    QCOMPARE(TDlgDatabaseBackupSetting_UI::Show(nullptr), result);
    // Show also returns false for Cancel and Escape, so the result alone would not tell whether
    // the dialog ever appeared.
    QVERIFY(answer.Answered());
}

// Widgets need a QApplication, which this macro creates before the tests run.
QTEST_MAIN(TestBackupSettingDialog)
#include "test_backupsettingdialog.moc"

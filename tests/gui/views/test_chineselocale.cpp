// Qt's own texts and the locale are Chinese, whatever LANG says (the tests run under C.UTF-8).
#include "core/util/TChineseLocale.h"
#include "gui/views/TChineseFileModel.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

// The Chinese texts are installed once for the whole run, and each test then creates fresh widgets
// that pick them up.
class TestChineseLocale : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void standardButtonsAreChinese();
    void saveDialogIsChinese();
    void calendarIsChinese();
    void fileListIsChinese();
};

void TestChineseLocale::initTestCase()
{
    // Qt Test calls this before the other slots and skips them when it fails, so they can rely on
    // the installation.
    QVERIFY(TChineseLocale::Install());
}

void TestChineseLocale::standardButtonsAreChinese()
{
    QDialogButtonBox box(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes | QDialogButtonBox::No);
    // Looks for the word inside the text because a button may also carry a shortcut mark such as
    // (&O). On failure the real text is printed.
    QVERIFY2(box.button(QDialogButtonBox::Ok)->text().contains(QStringLiteral("确定")),
        qPrintable(box.button(QDialogButtonBox::Ok)->text()));
    QVERIFY(box.button(QDialogButtonBox::Cancel)->text().contains(QStringLiteral("取消")));
    QVERIFY(box.button(QDialogButtonBox::Yes)->text().contains(QStringLiteral("是")));
    QVERIFY(box.button(QDialogButtonBox::No)->text().contains(QStringLiteral("否")));
}

void TestChineseLocale::saveDialogIsChinese()
{
    QFileDialog dialog(nullptr, QStringLiteral("导出"));
    // A native dialog has no Qt child widgets, so the button box could not be found below.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.show();
    auto *buttons = dialog.findChild<QDialogButtonBox *>();
    QVERIFY(buttons);
    QStringList texts;
    for (QAbstractButton *b : buttons->buttons())
        texts << b->text();
    QVERIFY2(texts.join(QLatin1Char('|')).contains(QStringLiteral("保存")), qPrintable(texts.join(QLatin1Char('|'))));
    QVERIFY(texts.join(QLatin1Char('|')).contains(QStringLiteral("取消")));
    // Finding the Chinese words does not rule out English ones beside them, so each button is
    // checked for leftovers too.
    for (const QString &text : texts)
        QVERIFY2(!text.contains(QLatin1String("Save")) && !text.contains(QLatin1String("Cancel")), qPrintable(text));
    dialog.close();
}

void TestChineseLocale::calendarIsChinese()
{
    QCalendarWidget calendar;
    calendar.setSelectedDate(QDate(2026, 1, 15));
    calendar.show();
    // This is the name Qt itself gives the month button, so the lookup depends on Qt's internals.
    auto *month = calendar.findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
    QVERIFY(month);
    QCOMPARE(month->text(), QStringLiteral("一月"));
    // A QLocale built without arguments is the default one, so this checks the installed locale
    // apart from the widget's texts. The date is a Thursday.
    QCOMPARE(QLocale().toString(QDate(2026, 1, 15), QStringLiteral("dddd")), QStringLiteral("星期四"));
}

void TestChineseLocale::fileListIsChinese()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("备份")));
    QFile file(dir.filePath(QStringLiteral("礼金.xls")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The time can be set only while the file is open, so this comes before close().
    QVERIFY(file.setFileTime(QDateTime(QDate(2026, 3, 5), QTime(21, 7)), QFileDevice::FileModificationTime));
    file.close();
    QFileDialog dialog(nullptr, QStringLiteral("导出"), dir.path());
    TChineseFileModel::Apply(&dialog);
    dialog.show();
    auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    QVERIFY(view);
    // The file model reads the folder in the background, so the two entries, one folder and one
    // file, appear only after a while.
    QTRY_COMPARE(view->model()->rowCount(view->rootIndex()), 2);
    QStringList types, dates;
    for (int row = 0; row < 2; ++row) {
        // Column 2 holds the type and column 3 the date of change.
        types << view->model()->index(row, 2, view->rootIndex()).data().toString();
        dates << view->model()->index(row, 3, view->rootIndex()).data().toString();
    }
    // Sorting removes any dependence on the row order. "xls 文件" comes first because Latin letters
    // sort before Chinese characters.
    types.sort();
    QCOMPARE(types, (QStringList { QStringLiteral("xls 文件"), QStringLiteral("文件夹") }));
    // Only the file has a known time. The folder's date is that of the test run, so the list is
    // searched and not compared whole.
    QVERIFY2(dates.contains(QStringLiteral("2026-03-05 21:07")), qPrintable(dates.join(QLatin1Char('|'))));
    dialog.close();
}

QTEST_MAIN(TestChineseLocale)
#include "test_chineselocale.moc"

/*
 * Checks that a grid's column widths and column order pass from one run to the next through an
 * options file, and that widths are filtered both on saving and on loading. GridFixture builds a
 * small grid at its design-time layout, gives the keeper a file and a key, and loads. A test then
 * plays the user by moving or resizing columns and saves by explicit calls. A second fixture on
 * the same file stands for the next run. The tests start in an empty folder, so an options file
 * exists there once a test or the keeper has created it.
 */
#include "core/ini/TxIniFile.h"
#include "gui/grid/TDBGrid.h"
#include "gui/grid/TDBGridHelper.h"
#include "gui/grid/TGridLayoutKeeper.h"
#include "gui/grid/TGridLayoutUtils.h"
#include "gui/grid/TGridRoles.h"

#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

// Forms and a frame as the modules hold them, for the grid key.
class TFormRedPacketFriend : public QWidget
{
    Q_OBJECT
};
class TFormRedPacketInOut : public QDialog
{
    Q_OBJECT
};
class TFrameRedPacketInOutGrid : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
};
class tframeLower : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
};

namespace {
const QStringList Fields = { QStringLiteral("Calc_FriendName"), QStringLiteral("Calc_InMoney"),
    QStringLiteral("BUSINESSDATETIME"), QStringLiteral("REMARK") };

// A grid over four fields, every column 100 pixels wide at design time.
struct GridFixture
{
    // Members are destroyed in reverse order: the keeper first, then the grid it points to, then
    // the model the grid shows. Keep this declaration order.
    QStandardItemModel Model { 3, int(Fields.size()) };
    TDBGrid Grid;
    TGridLayoutKeeper Keeper { &Grid };

    // The order of steps matters. Columns exist only once the model is set, the keeper needs file
    // and key before it can load, and the 100 pixels must be in place before loading, or they
    // would overwrite the widths just applied from the file.
    GridFixture(const QString &AIni, const QString &AKey)
    {
        for (int c = 0; c < Fields.size(); ++c)
            Model.setHeaderData(c, Qt::Horizontal, Fields.at(c), FieldNameRole);
        Grid.setModel(&Model);
        for (int c = 0; c < Fields.size(); ++c)
            Grid.setColumnWidth(c, 100);
        Keeper.SetStorage(AIni, AKey);
        Keeper.LoadAtConstruction();
    }
    int Width(const QString &AField) const { return Grid.columnWidth(Grid.FindColumn_ByFieldName(AField)); }
    void SetWidth(const QString &AField, int AWidth)
    {
        Grid.setColumnWidth(Grid.FindColumn_ByFieldName(AField), AWidth);
    }
    void Move(const QString &AField, int APos) { Grid.MoveColumnToPosition(Grid.FindColumn_ByFieldName(AField), APos); }
    QString Order() const { return TDBGridHelper::GetColumnOrdersText(&Grid); }
};

const QString Key = QStringLiteral("FormRedPacketFriend.FrameRedPacketInOutGrid.Grid1");
// Built from Key, which is initialised first because it stands earlier in this file. Widths have a
// section per grid with one line a field, while the orders share the section DBGridOrders with one
// entry a grid.
const QString WidthsSection = Key + QStringLiteral(".ColumnWidths");
} // namespace

class TestTGridLayoutKeeper : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void isOutOfMaxWidth_data();
    void isOutOfMaxWidth();
    void widthRememberedOnlyWithinLimits_data();
    void widthRememberedOnlyWithinLimits();
    void storedWidthAppliedOnlyWithinLimits_data();
    void storedWidthAppliedOnlyWithinLimits();
    void storedOrderApplied_data();
    void storedOrderApplied();
    void orderMovedAndMovedBackLeavesNoEntry();
    void changedOrderWrittenAndReadNextTime();
    void hiddenColumnsLeftOutOfOrderText();
    void unchangedWidthsWriteNothingAndResetErasesSection();
    void resetTestsAndRestore();
    void missingOptionsFileGetsOrderButNoWidths();
    void gridKeyFromFormAndFrameClasses();
    void twoFormsKeepSeparateEntries();

private:
    QString Ini() const { return FDir->filePath(QStringLiteral("Options.ini")); }
    // Writes a file with an entry that is not the keeper's, so a test can check that saving leaves
    // it alone. Widths are saved only into an existing file, so tests of widths alone start here.
    void CreateIni() const
    {
        QFile f(Ini());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Main]\nLaunchCount=3\n");
    }
    QByteArray ReadIni() const
    {
        QFile f(Ini());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    std::unique_ptr<QTemporaryDir> FDir;
};

// Runs before each test function and before each row of a data-driven one. Assigning the new
// folder deletes the previous one with its options file, so no layout leaks from row to row.
void TestTGridLayoutKeeper::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
}

// Two limits hold together: a width is out when it is over three times the original or more than
// 500 pixels over it. 801 against 300 is below 900 but 501 wider, so it is out. With an original
// of 0 only the 500 pixels count.
void TestTGridLayoutKeeper::isOutOfMaxWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("original");
    QTest::addColumn<bool>("out");
    QTest::newRow("three times") << 300 << 100 << false;
    QTest::newRow("beyond three times") << 301 << 100 << true;
    QTest::newRow("500 wider") << 800 << 300 << false;
    QTest::newRow("501 wider") << 801 << 300 << true;
    QTest::newRow("no original, 500") << 500 << 0 << false;
    QTest::newRow("no original, 501") << 501 << 0 << true;
    QTest::newRow("narrower") << 20 << 100 << false;
    // The difference of these two does not fit in an int, so the check must not overflow and take
    // the result for a small or negative one.
    QTest::newRow("huge") << 2147483647 << -2147483647 - 1 << true;
}

void TestTGridLayoutKeeper::isOutOfMaxWidth()
{
    QFETCH(int, width);
    QFETCH(int, original);
    QFETCH(bool, out);
    QCOMPARE(TGridLayoutUtils::IsOutOfMaxWidth(width, original), out);
}

void TestTGridLayoutKeeper::widthRememberedOnlyWithinLimits_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("stored");
    QTest::newRow("104: within 5 pixels") << 104 << QString();
    QTest::newRow("105: within 5 pixels") << 105 << QString();
    // Six pixels off the design width of 100 is the first change that is remembered, in either
    // direction: 106 here and 94 below.
    QTest::newRow("106") << 106 << QStringLiteral("Calc_InMoney=106");
    QTest::newRow("110") << 110 << QStringLiteral("Calc_InMoney=110");
    QTest::newRow("300: three times") << 300 << QStringLiteral("Calc_InMoney=300");
    QTest::newRow("350: over three times") << 350 << QString();
    QTest::newRow("94: narrower") << 94 << QStringLiteral("Calc_InMoney=94");
}

void TestTGridLayoutKeeper::widthRememberedOnlyWithinLimits()
{
    QFETCH(int, width);
    QFETCH(QString, stored);
    CreateIni();
    {
        GridFixture f(Ini(), Key);
        f.SetWidth(QStringLiteral("Calc_InMoney"), width);
        QCOMPARE(f.Keeper.GetComfortableColumnWidthsStringsText(), stored);
        f.Keeper.SaveColumnWidths();
    }
    QCOMPARE(TxIniFile::ReadOneSectionStringsText(Ini(), WidthsSection), stored);
    QCOMPARE(TxIniFile::ReadInteger(Ini(), QStringLiteral("Main"), QStringLiteral("LaunchCount")), 3);
}

void TestTGridLayoutKeeper::storedWidthAppliedOnlyWithinLimits_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<int>("width");
    QTest::newRow("700 over 500 wider") << QStringLiteral("REMARK=700") << 100;
    QTest::newRow("300") << QStringLiteral("REMARK=300") << 300;
    QTest::newRow("301 over three times") << QStringLiteral("REMARK=301") << 100;
    QTest::newRow("60 narrower") << QStringLiteral("REMARK=60") << 60;
    QTest::newRow("2 too small") << QStringLiteral("REMARK=2") << 100;
    QTest::newRow("not a number") << QStringLiteral("REMARK=宽") << 100;
    QTest::newRow("name in other case, spaces") << QStringLiteral(" remark = 150 ") << 150;
    QTest::newRow("unknown field") << QStringLiteral("NoSuchField=150\nREMARK=120") << 120;
}

void TestTGridLayoutKeeper::storedWidthAppliedOnlyWithinLimits()
{
    QFETCH(QString, section);
    QFETCH(int, width);
    CreateIni();
    QVERIFY(TxIniFile::WriteOneSectionStringsText(Ini(), WidthsSection, section));
    GridFixture f(Ini(), Key);
    QCOMPARE(f.Width(QStringLiteral("REMARK")), width);
    QCOMPARE(f.Width(QStringLiteral("Calc_InMoney")), 100);
    // The design-time widths are taken before the stored ones are applied.
    QCOMPARE(f.Keeper.OriginalWidths().Find_ByFieldName(QStringLiteral("remark"))->Width, 100);
}

void TestTGridLayoutKeeper::storedOrderApplied_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("order");
    QTest::newRow("two columns to the front") << QStringLiteral("REMARK,Calc_InMoney")
                                              << QStringLiteral("REMARK,Calc_InMoney,Calc_FriendName,BUSINESSDATETIME");
    // Traced: nosuch is no column, remark matches REMARK whatever the case, the empty part is
    // skipped, Calc_FriendName comes second and the repeated remark changes nothing. The two
    // columns not named follow in design-time order.
    QTest::newRow("unknown names skipped") << QStringLiteral(" nosuch , remark,,Calc_FriendName,remark")
                                           << QStringLiteral("REMARK,Calc_FriendName,Calc_InMoney,BUSINESSDATETIME");
    QTest::newRow("empty") << QStringLiteral("  ") << Fields.join(QLatin1Char(','));
}

void TestTGridLayoutKeeper::storedOrderApplied()
{
    QFETCH(QString, stored);
    QFETCH(QString, order);
    // WriteString takes the value before the key, while ReadString takes section and then key. No
    // options file exists at this point, so the call also creates it.
    QVERIFY(TxIniFile::WriteString(Ini(), QStringLiteral("DBGridOrders"), stored, Key));
    GridFixture f(Ini(), Key);
    QCOMPARE(f.Order(), order);
    QCOMPARE(f.Keeper.OriginalColumnOrdersText(), Fields.join(QLatin1Char(',')));
}

void TestTGridLayoutKeeper::orderMovedAndMovedBackLeavesNoEntry()
{
    // An entry from an earlier run is applied, then the user puts the design-time order back.
    QVERIFY(TxIniFile::WriteString(Ini(), QStringLiteral("DBGridOrders"), QStringLiteral("REMARK"), Key));
    {
        GridFixture f(Ini(), Key);
        QCOMPARE(f.Order().section(QLatin1Char(','), 0, 0), QStringLiteral("REMARK"));
        // From REMARK, Calc_FriendName, Calc_InMoney, BUSINESSDATETIME the first move puts
        // BUSINESSDATETIME in front, the second REMARK at the end, and the third BUSINESSDATETIME
        // at place 2, counted from 0, which is the order of Fields again.
        f.Move(QStringLiteral("BUSINESSDATETIME"), 0);
        f.Move(QStringLiteral("REMARK"), 3);
        f.Move(QStringLiteral("BUSINESSDATETIME"), 2);
        QCOMPARE(f.Order(), Fields.join(QLatin1Char(',')));
        QVERIFY(f.Keeper.IsColumnOrdersUnchanged());
        f.Keeper.SaveColumnOrders();
    }
    QVERIFY(!TxIniFile::ReadOneSectionStringsText(Ini(), QStringLiteral("DBGridOrders")).contains(Key));
    QVERIFY(!ReadIni().contains("Grid1"));
}

void TestTGridLayoutKeeper::changedOrderWrittenAndReadNextTime()
{
    {
        GridFixture f(Ini(), Key);
        f.Move(QStringLiteral("REMARK"), 1);
        f.Keeper.SaveColumnOrders();
    }
    const QString expected = QStringLiteral("Calc_FriendName,REMARK,Calc_InMoney,BUSINESSDATETIME");
    QCOMPARE(TxIniFile::ReadString(Ini(), QStringLiteral("DBGridOrders"), Key), expected);
    GridFixture again(Ini(), Key);
    QCOMPARE(again.Order(), expected);
    // Unchanged means equal to the design-time order, not to the order loaded, so a freshly loaded
    // custom order counts as changed.
    QVERIFY(!again.Keeper.IsColumnOrdersUnchanged());
    again.Keeper.RestoreOriginalColumnOrders();
    QCOMPARE(again.Order(), Fields.join(QLatin1Char(',')));
}

void TestTGridLayoutKeeper::hiddenColumnsLeftOutOfOrderText()
{
    GridFixture f(Ini(), Key);
    f.Grid.SetColumnVisible(f.Grid.FindColumn_ByFieldName(QStringLiteral("Calc_InMoney")), false);
    QCOMPARE(f.Order(), QStringLiteral("Calc_FriendName,BUSINESSDATETIME,REMARK"));
    // A hidden column's width is neither remembered nor checked.
    f.SetWidth(QStringLiteral("Calc_InMoney"), 150);
    QVERIFY(f.Keeper.GetComfortableColumnWidthsStringsText().isEmpty());
    QVERIFY(f.Keeper.IsColumnWidthsUnchanged());
}

void TestTGridLayoutKeeper::unchangedWidthsWriteNothingAndResetErasesSection()
{
    CreateIni();
    QVERIFY(TxIniFile::WriteOneSectionStringsText(Ini(), WidthsSection, QStringLiteral("REMARK=150")));
    const QDateTime before = QFileInfo(Ini()).lastModified();
    // Lets the clock move on, so that a rewrite of the file would show in its modification time.
    QTest::qWait(20);
    {
        GridFixture f(Ini(), Key);
        QCOMPARE(f.Width(QStringLiteral("REMARK")), 150);
        // The stored 150 was loaded and not touched, so the text to save equals what the section
        // holds and the file is not written.
        f.Keeper.SaveColumnWidths();
    }
    QCOMPARE(QFileInfo(Ini()).lastModified(), before);
    {
        GridFixture f(Ini(), Key);
        QVERIFY(!f.Keeper.IsColumnWidthsUnchanged());
        // Back at 100, no width is worth remembering, so the save drops the whole section, header
        // included, and keeps [Main].
        f.Keeper.RestoreOriginalColumnWidths();
        f.Keeper.SaveColumnWidths();
    }
    QVERIFY(!ReadIni().contains("ColumnWidths"));
    QCOMPARE(TxIniFile::ReadInteger(Ini(), QStringLiteral("Main"), QStringLiteral("LaunchCount")), 3);
}

void TestTGridLayoutKeeper::resetTestsAndRestore()
{
    GridFixture f(Ini(), Key);
    QVERIFY(f.Keeper.IsColumnWidthsUnchanged());
    QVERIFY(f.Keeper.IsColumnOrdersUnchanged());
    f.SetWidth(QStringLiteral("Calc_FriendName"), 101); // any change counts for the reset
    QVERIFY(!f.Keeper.IsColumnWidthsUnchanged());
    f.Keeper.RestoreOriginalColumnWidths();
    QVERIFY(f.Keeper.IsColumnWidthsUnchanged());
    QCOMPARE(f.Width(QStringLiteral("Calc_FriendName")), 100);
}

void TestTGridLayoutKeeper::missingOptionsFileGetsOrderButNoWidths()
{
    QVERIFY(!QFile::exists(Ini()));
    {
        GridFixture f(Ini(), Key);
        f.SetWidth(QStringLiteral("REMARK"), 160);
        // Nothing was moved, so there is no order to write, and widths by themselves do not create
        // the file: the 160 is not kept.
        f.Keeper.SaveColumnOrders();
        f.Keeper.SaveColumnWidths();
    }
    QVERIFY(!QFile::exists(Ini()));
    {
        // The order is written even then, creating the file; the widths follow into it.
        GridFixture f(Ini(), Key);
        f.Move(QStringLiteral("REMARK"), 0);
        f.SetWidth(QStringLiteral("REMARK"), 160);
        // This order of calls matters on a first run: saving the order creates the file, and only
        // then does the width save find one to write to.
        f.Keeper.SaveColumnOrders();
        f.Keeper.SaveColumnWidths();
    }
    QVERIFY(TxIniFile::ReadString(Ini(), QStringLiteral("DBGridOrders"), Key).startsWith(QStringLiteral("REMARK,")));
    QCOMPARE(TxIniFile::ReadOneSectionStringsText(Ini(), WidthsSection), QStringLiteral("REMARK=160"));
}

void TestTGridLayoutKeeper::gridKeyFromFormAndFrameClasses()
{
    TFormRedPacketFriend form;
    auto *panel = new QWidget(&form);
    // The plain panel between form and frame leaves no trace in the key. Form class, frame class
    // and grid name make it up, the class names without their leading T; tframeLower below loses
    // its small t in the same way.
    auto *frame = new TFrameRedPacketInOutGrid(panel);
    QCOMPARE(TGridLayoutUtils::MakeGridKey(frame, QStringLiteral("Grid1")), Key);

    TFormRedPacketInOut dialog;
    auto *lower = new tframeLower(&dialog);
    QCOMPARE(TGridLayoutUtils::MakeGridKey(lower, QStringLiteral("Grid1")),
        QStringLiteral("FormRedPacketInOut.frameLower.Grid1"));

    // With no form above it a frame yields no key, and an empty key gives an empty section name
    // rather than a bare .ColumnWidths that several grids would share.
    TFrameRedPacketInOutGrid alone;
    QVERIFY(TGridLayoutUtils::MakeGridKey(&alone, QStringLiteral("Grid1")).isEmpty());
    TGridLayoutKeeper keeper(nullptr);
    keeper.SetStorage(Ini(), QString());
    QVERIFY(keeper.GetIniKeyName(QStringLiteral(".ColumnWidths")).isEmpty());
}

void TestTGridLayoutKeeper::twoFormsKeepSeparateEntries()
{
    CreateIni();
    TFormRedPacketFriend friends;
    TFormRedPacketInOut records;
    const QString keyA = TGridLayoutUtils::MakeGridKey(new TFrameRedPacketInOutGrid(&friends), QStringLiteral("Grid1"));
    const QString keyB = TGridLayoutUtils::MakeGridKey(new TFrameRedPacketInOutGrid(&records), QStringLiteral("Grid1"));
    QVERIFY(keyA != keyB);
    {
        GridFixture a(Ini(), keyA);
        GridFixture b(Ini(), keyB);
        a.Move(QStringLiteral("REMARK"), 0);
        a.SetWidth(QStringLiteral("REMARK"), 180);
        b.SetWidth(QStringLiteral("Calc_FriendName"), 70);
        // Both keepers have loaded before either saves, so the saves of b must keep what a has
        // just written to the same file.
        for (GridFixture *f : { &a, &b }) {
            f->Keeper.SaveColumnOrders();
            f->Keeper.SaveColumnWidths();
        }
    }
    GridFixture a(Ini(), keyA);
    GridFixture b(Ini(), keyB);
    QCOMPARE(a.Order().section(QLatin1Char(','), 0, 0), QStringLiteral("REMARK"));
    QCOMPARE(b.Order(), Fields.join(QLatin1Char(',')));
    QCOMPARE(a.Width(QStringLiteral("REMARK")), 180);
    QCOMPARE(a.Width(QStringLiteral("Calc_FriendName")), 100);
    QCOMPARE(b.Width(QStringLiteral("REMARK")), 100);
    QCOMPARE(b.Width(QStringLiteral("Calc_FriendName")), 70);
}

QTEST_MAIN(TestTGridLayoutKeeper)
#include "tst_TGridLayoutKeeper.moc"

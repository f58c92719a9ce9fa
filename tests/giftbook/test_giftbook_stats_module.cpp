// The module "统计" on a real book: each chart with its figures beside it, the chart drawn
// offscreen, the records behind a bar, the light and dark palettes and the saved image.
#include "GiftbookTestDb.h"
#include "ModalAnswer.h"
#include "MsgBoxRecorder.h"

#include "core/config/TClassRegistry.h"
#include "core/groups/TGroupList.h"
#include "giftbook/TDlgBusinessRecords.h"
#include "giftbook/TFormRedPacketStats.h"
#include "giftbook/TFrameRedPacketInOutGrid.h"
#include "giftbook/TRedPacketStatsChart.h"
#include "giftbook/TRedPacketStatsTable.h"
#include "gui/app/TAfterWindowShown.h"
#include "gui/grid/TDBGrid.h"
#include "gui/grid/TxSaveDialog.h"

#include <QAbstractBarSeries>
#include <QBarSet>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

namespace {
// Four friends (王阿姨 in the second-level group 堂亲 under 男方亲戚) and the records of a
// deleted friend, over 2020 to 2024. The year figures:
//   2020 收 1/200, 2021 收 1/800, 2022 发 1/500, 2023 收 1/600, 2024 收 2/6000 发 2/1300.
void seed(GiftbookTestDb &db)
{
    // Inserted by SQL with group 1 as its parent, which makes 堂亲 a second-level group; the list in
    // memory is then read again before friends are assigned to it.
    QVERIFY(db.Exec(QStringLiteral("insert into t_006_Group (GroupID, GroupName, CategoryID, ParentGroupID) "
                                   "values (9, '堂亲', 1, 1)")));
    QVERIFY(GroupList->LoadRecords_All());
    QVERIFY(db.AddFriend(1, 1, QStringLiteral("张大伯")));
    QVERIFY(db.AddFriend(2, 2, QStringLiteral("李同学")));
    QVERIFY(db.AddFriend(3, 9, QStringLiteral("王阿姨")));
    QVERIFY(db.AddFriend(4, 5, QStringLiteral("Tom 陈")));
    QVERIFY(db.AddRecord(1, 1, true, QStringLiteral("结婚"), 800, QDate(2021, 10, 1)));
    QVERIFY(db.AddRecord(2, 1, false, QStringLiteral("乔迁"), 500, QDate(2022, 3, 8)));
    QVERIFY(db.AddRecord(3, 1, true, QStringLiteral("满月"), 600, QDate(2023, 5, 1)));
    QVERIFY(db.AddRecord(4, 2, false, QStringLiteral("结婚"), 1000, QDate(2024, 4, 5)));
    QVERIFY(db.AddRecord(5, 2, true, QStringLiteral("生日"), 200, QDate(2020, 2, 2)));
    QVERIFY(db.AddRecord(6, 3, true, QStringLiteral("寿宴"), 1000, QDate(2024, 9, 9)));
    QVERIFY(db.AddRecord(7, 7, true, QStringLiteral("结婚"), 5000, QDate(2024, 1, 1))); // friend 7 was deleted
    // Gives the group of Tom 陈 a sum of its own and April 2024 a second given record, so that bars
    // stand for more than one record: 1000 + 300 = 1300.
    QVERIFY(db.AddRecord(8, 4, false, QStringLiteral("结婚"), 300, QDate(2024, 4, 20)));
    db.ReloadFriends();
}

void openModule(TFormRedPacketStats &AForm)
{
    AForm.resize(1200, 640);
    AForm.show();
    AForm.FormActivate();
    // Runs the event loop until the delayed loading is done; the chart and the table are filled
    // after that.
    QTRY_COMPARE(TAfterWindowShown::Pending(), 0); // the figures follow the painted window
}

// Chooses the chart in the list and the year in the box as the user does.
void choose(TFormRedPacketStats &AForm, const QString &AChartName, const QString &AYearText)
{
    QTreeWidget *tv = AForm.tvCharts;
    const QList<QTreeWidgetItem *> items = tv->findItems(AChartName, Qt::MatchExactly);
    // The name must match exactly one entry, otherwise the click below would have no definite
    // target.
    QCOMPARE(items.size(), 1);
    QTest::mouseClick(tv->viewport(), Qt::LeftButton, {}, tv->visualItemRect(items.first()).center());
    // Confirms that the click landed on the entry, so a failure here is not mistaken for wrong
    // figures.
    QCOMPARE(tv->currentItem(), items.first());
    // An empty year leaves the box untouched, as for the chart by years, which covers them all.
    if (!AYearText.isEmpty()) {
        QVERIFY(AForm.cbYear->isVisible());
        const int index = AForm.cbYear->findText(AYearText);
        // Reports the missing year text instead of a bare index of -1.
        QVERIFY2(index >= 0, qPrintable(AYearText));
        AForm.cbYear->setCurrentIndex(index);
    }
}

// Each row of the figures table as "category:收次数/收金额/发次数/发金额/差额".
QStringList tableRows(const TRedPacketStatsTable *ATable)
{
    QStringList rows;
    for (int r = 0; r < ATable->rowCount(); ++r) {
        QStringList cells;
        // Starts at 1, since column 0 is the category and is put in front of the colon.
        for (int c = 1; c < ATable->columnCount(); ++c)
            cells << ATable->CellText(r, c);
        rows << ATable->CellText(r, 0) + QLatin1Char(':') + cells.join(QLatin1Char('/'));
    }
    return rows;
}

// Differences of up to 15 in a channel are accepted, so that slightly blended pixels still count
// as the bar's colour.
bool near(QColor A, QColor B)
{
    return qAbs(A.red() - B.red()) < 16 && qAbs(A.green() - B.green()) < 16 && qAbs(A.blue() - B.blue()) < 16;
}

// The bars of one colour the image shows: the runs of that colour across the row just above
// the axis, where every bar of a positive sum is.
int barsInImage(TRedPacketStatsChart *AChart, const QImage &AImage, QColor AColor, qreal ALowValue)
{
    // The position is taken from the first series at half the smallest positive sum, a height that
    // the bar of every positive sum reaches. With a smallest sum of 200 the scan runs at the value
    // 100. The x of the point is not used.
    QAbstractSeries *series = AChart->chart()->series().first();
    const QPointF inChart = AChart->chart()->mapToPosition(QPointF(0, ALowValue / 2), series);
    const QPoint inView = AChart->mapFromScene(AChart->chart()->mapToScene(inChart));
    // The view counts logical pixels and the image device pixels; at a ratio of 2 the row at 150
    // is row 300 of the image.
    const int y = qRound(inView.y() * AImage.devicePixelRatio());
    int runs = 0;
    bool inRun = false;
    for (int x = 0; x < AImage.width(); ++x) {
        const bool match = near(AImage.pixelColor(x, y), AColor);
        // Counts a bar where its colour begins, not for each pixel: match, match, other, match
        // makes 2. One differing pixel is enough to end a run.
        if (match && !inRun)
            ++runs;
        inRun = match;
    }
    return runs;
}

// Texts as displayed, in row order, so the comparison of days covers the sorting of the viewer
// too.
QStringList column(TFrameRedPacketInOutGrid *AFrame, const QString &AField)
{
    QStringList list;
    const int c = AFrame->Grid1->FindColumn_ByFieldName(AField);
    for (int r = 0; r < AFrame->Grid1->model()->rowCount(); ++r)
        list << AFrame->Grid1->model()->index(r, c).data(Qt::DisplayRole).toString();
    return list;
}
} // namespace

// Each test seeds or leaves empty a book of its own and opens the form on it. The expected figures
// are worked out from the records in seed(), so a change there has to be carried through the data
// rows.
class TestGiftbookStatsModule : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void isATabModuleByName();
    void eachChartWithItsFigures_data();
    void eachChartWithItsFigures();
    void clickOnABarListsItsRecords_data();
    void clickOnABarListsItsRecords();
    void followsTheDarkAndLightPalette();
    void savesTheChartAsPng();
    void imageThatCannotBeWrittenIsReported();
    void manyReasonsShowTheLargestInTheChart();
    void emptyBookSaysSo();
};

// Qt Test calls this after each test function, a failed one included. The handlers set below
// capture locals of their test by reference, so they must be gone before another test could open a
// save dialog.
void TestGiftbookStatsModule::cleanup()
{
    TxSaveDialog::SetHandler({});
}

// The form is looked up by its name as text, so this fails if the class is not registered or no
// longer derives from TBaseChildForm.
void TestGiftbookStatsModule::isATabModuleByName()
{
    const QMetaObject *meta = TClassRegistry::Find(QStringLiteral("TFormRedPacketStats"));
    QVERIFY(meta);
    QVERIFY(TClassRegistry::InheritsFrom(meta, &TBaseChildForm::staticMetaObject));
}

void TestGiftbookStatsModule::eachChartWithItsFigures_data()
{
    QTest::addColumn<QString>("chartName");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("rows"); // the table, its totals last
    QTest::addColumn<QString>("totals");

    // No year is chosen here. 2022 has a given record alone and must show a negative balance, 0 -
    // 500.
    QTest::newRow("years") << "按年份"
                           << ""
                           << "逐年收发红包"
                           << QStringList({ "2020年:1/200/0/0/200", "2021年:1/800/0/0/800", "2022年:0/0/1/500/-500",
                                  "2023年:1/600/0/0/600", "2024年:2/6000/2/1300/4700", "合计:5/7600/3/1800/5800" })
                           << "收红包 5 次，共 7600 元；发红包 3 次，共 1800 元；差额 5800 元。";
    // Months without records are listed with zeros, so this chart has twelve rows before the
    // totals.
    const QString none = QStringLiteral(":0/0/0/0/0");
    QTest::newRow("months of 2024") << "按月份"
                                    << "2024年"
                                    << "2024年逐月收发红包"
                                    << QStringList({ "1月:1/5000/0/0/5000", "2月" + none, "3月" + none,
                                           "4月:0/0/2/1300/-1300", "5月" + none, "6月" + none, "7月" + none,
                                           "8月" + none, "9月:1/1000/0/0/1000", "10月" + none, "11月" + none,
                                           "12月" + none, "合计:2/6000/2/1300/4700" })
                                    << "收红包 2 次，共 6000 元；发红包 2 次，共 1300 元；差额 4700 元。";
    // Both directions count for the order: 乔迁 with 500 given stands before 生日 with 200 received.
    QTest::newRow("reasons, largest first")
        << "按事项"
        << "全部年份"
        << "各事项收发红包（全部年份）"
        << QStringList({ "结婚:2/5800/2/1300/4500", "寿宴:1/1000/0/0/1000", "满月:1/600/0/0/600", "乔迁:0/0/1/500/-500",
               "生日:1/200/0/0/200", "合计:5/7600/3/1800/5800" })
        << "收红包 5 次，共 7600 元；发红包 3 次，共 1800 元；差额 5800 元。";
    // 男方亲戚 takes in its second-level group, 1400 of 张大伯 plus 1000 of 王阿姨. The entry (无) comes last
    // despite its 5000, so groups are not ordered by size.
    QTest::newRow("groups, the deleted friend under (无)")
        << "按分组"
        << "全部年份"
        << "各分组收发红包（全部年份）"
        << QStringList({ "男方亲戚:3/2400/1/500/1900", "男方同学:1/200/1/1000/-800", "女方亲戚:0/0/1/300/-300",
               "(无):1/5000/0/0/5000", "合计:5/7600/3/1800/5800" })
        << "收红包 5 次，共 7600 元；发红包 3 次，共 1800 元；差额 5800 元。";
    // Groups without a record in the chosen year are left out, unlike the months, which stay with
    // zeros.
    QTest::newRow("groups of 2022") << "按分组"
                                    << "2022年"
                                    << "2022年各分组收发红包"
                                    << QStringList({ "男方亲戚:0/0/1/500/-500", "合计:0/0/1/500/-500" })
                                    << "收红包 0 次，共 0 元；发红包 1 次，共 500 元；差额 -500 元。";
}

// Compares title, table and totals with the data row, then derives from the same expected rows
// what the chart must show, and finally counts the bars in the rendered picture. The table and the
// chart are thus held to one set of figures.
void TestGiftbookStatsModule::eachChartWithItsFigures()
{
    QFETCH(QString, chartName);
    QFETCH(QString, year);
    QFETCH(QString, title);
    QFETCH(QStringList, rows);
    QFETCH(QString, totals);
    GiftbookTestDb db;
    seed(db);
    MsgBoxRecorder boxes;
    TFormRedPacketStats form;
    openModule(form);
    choose(form, chartName, year);

    QCOMPARE(form.Chart->chart()->title(), title);
    QCOMPARE(tableRows(form.tblFigures), rows);
    // Only the beginning is compared, because the label may go on with a note, as it does when the
    // chart leaves out reasons.
    QVERIFY2(form.lblTotals->text().startsWith(totals), qPrintable(form.lblTotals->text()));

    // The chart shows one category per row of the table, labelled alike, with the sums as bars.
    QStringList categories;
    int inBars = 0, outBars = 0;
    // Starts above every sum in the data, so the first positive one replaces it. It ends as the
    // smallest bar, which fixes the height at which barsInImage scans.
    qreal lowest = 1e12;
    // The last row holds the totals, which the chart does not draw.
    for (const QString &row : rows.mid(0, rows.size() - 1)) {
        const QString category = row.section(QLatin1Char(':'), 0, 0);
        // For 2022年:0/0/1/500/-500 the part after the colon splits into five figures, of which
        // index 1 is the money received (0) and index 3 the money given (500).
        const QStringList sums = row.section(QLatin1Char(':'), 1).split(QLatin1Char('/'));
        categories << category;
        for (int money : { sums[1].toInt(), sums[3].toInt() })
            if (money > 0)
                lowest = std::min(lowest, qreal(money));
        // The comparison adds 1 or 0, as a sum of 0 leaves no bar to see. For the years this gives
        // 4 bars received and 2 given.
        inBars += sums[1].toInt() > 0;
        outBars += sums[3].toInt() > 0;
    }
    QCOMPARE(form.Chart->CategoryLabels(), categories);
    QCOMPARE(form.Chart->CategoryCount(), categories.size());
    const QImage image = form.Chart->RenderImage();
    QVERIFY(!image.isNull());
    // Tells the directions apart by the colours of the two bar sets, taken from the chart itself
    // and not fixed here.
    QCOMPARE(barsInImage(form.Chart, image, form.Chart->InSet->color(), lowest), inBars);
    QCOMPARE(barsInImage(form.Chart, image, form.Chart->OutSet->color(), lowest), outBars);
    QCOMPARE(boxes.Count(), 0);
}

// The days identify the records, so each row shows that the viewer is limited by category, year
// and direction at once.
void TestGiftbookStatsModule::clickOnABarListsItsRecords_data()
{
    QTest::addColumn<QString>("chartName");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("category");
    QTest::addColumn<bool>("isIn");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("days");
    QTest::newRow("2024 received") << "按年份"
                                   << ""
                                   << "2024年" << true << "查看红包记录 - 2024年 收红包"
                                   << QStringList({ "2024-01-01", "2024-09-09" });
    QTest::newRow("April 2024 given") << "按月份"
                                      << "2024年"
                                      << "4月" << false << "查看红包记录 - 2024年4月 发红包"
                                      << QStringList({ "2024-04-05", "2024-04-20" });
    // Records 4 and 8; the received 结婚 records of 2021 and January 2024 must not appear.
    QTest::newRow("结婚 given") << "按事项"
                                << "全部年份"
                                << "结婚" << false << "查看红包记录 - 事项：结婚 发红包"
                                << QStringList({ "2024-04-05", "2024-04-20" });
    // Record 7, whose friend is deleted, can still be reached through the bar without a group.
    QTest::newRow("(无) received") << "按分组"
                                   << "全部年份"
                                   << "(无)" << true << "查看红包记录 - 分组：(无) 收红包"
                                   << QStringList({ "2024-01-01" });
    // The one record here belongs to 王阿姨 in the second-level group 堂亲, so the viewer has to
    // include the groups below, just as the bar does.
    QTest::newRow("男方亲戚 received in 2024")
        << "按分组"
        << "2024年"
        << "男方亲戚" << true << "查看红包记录 - 分组：男方亲戚（2024年） 收红包" << QStringList({ "2024-09-09" });
}

void TestGiftbookStatsModule::clickOnABarListsItsRecords()
{
    QFETCH(QString, chartName);
    QFETCH(QString, year);
    QFETCH(QString, category);
    QFETCH(bool, isIn);
    QFETCH(QString, caption);
    QFETCH(QStringList, days);
    GiftbookTestDb db;
    seed(db);
    MsgBoxRecorder boxes;
    TFormRedPacketStats form;
    openModule(form);
    choose(form, chartName, year);
    // The bar is found by its label, as its position depends on the chart and the year chosen.
    const int index = int(form.Chart->CategoryLabels().indexOf(category));
    QVERIFY(index >= 0);

    QString shownCaption;
    QStringList shownDays;
    // In place before the click, since the viewer is read and closed while the click is still
    // being handled.
    ModalAnswer answer([&](QWidget *d) {
        auto *viewer = qobject_cast<TDlgBusinessRecords *>(d);
        QVERIFY(viewer);
        shownCaption = viewer->windowTitle();
        auto *records = viewer->findChild<TFrameRedPacketInOutGrid *>();
        QVERIFY(records);
        shownDays = column(records, QStringLiteral("BusinessDateTime"));
        viewer->btnClose->click();
    });
    // BarCenter gives the point for one category and one direction in the coordinates of the
    // viewport, to which the click is sent.
    QTest::mouseClick(form.Chart->viewport(), Qt::LeftButton, {}, form.Chart->BarCenter(index, isIn));
    QVERIFY(answer.Answered());
    QCOMPARE(shownCaption, caption);
    QCOMPARE(shownDays, days);
    QCOMPARE(boxes.Count(), 0);
}

void TestGiftbookStatsModule::followsTheDarkAndLightPalette()
{
    GiftbookTestDb db;
    seed(db);
    TFormRedPacketStats form;
    openModule(form);
    // A point near the corner, outside the bars and the title, shows the background; it is
    // rendered anew on each call.
    const auto corner = [&] { return form.Chart->RenderImage().pixelColor(4, 4); };

    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::Text, QColor(0xe6, 0xe6, 0xe6));
    dark.setColor(QPalette::WindowText, QColor(0xe6, 0xe6, 0xe6));
    form.setPalette(dark);
    // Waits, because the chart may take up the new palette through the event loop and not within
    // setPalette.
    QTRY_VERIFY(form.Chart->IsDark());
    // The background is the Base colour and not Window, which is 0x2b here; the two differ so that
    // a mix-up would show.
    QCOMPARE(corner(), QColor(0x1e, 0x1e, 0x1e));
    QCOMPARE(form.Chart->chart()->titleBrush().color(), QColor(0xe6, 0xe6, 0xe6));

    QPalette light;
    light.setColor(QPalette::Window, QColor(0xef, 0xef, 0xef));
    light.setColor(QPalette::Base, Qt::white);
    light.setColor(QPalette::Text, Qt::black);
    form.setPalette(light);
    QTRY_VERIFY(!form.Chart->IsDark());
    QCOMPARE(corner(), QColor(Qt::white));
    // The bars stay where they were: the figures do not change with the colours.
    QCOMPARE(form.Chart->CategoryCount(), 5);
}

void TestGiftbookStatsModule::savesTheChartAsPng()
{
    GiftbookTestDb db;
    seed(db);
    MsgBoxRecorder boxes;
    QTemporaryDir dir;
    QList<TSaveDialogRequest> requests;
    const QString answer = dir.filePath(QStringLiteral("收发统计")); // the extension is added
    // Stands in for the dialog: it notes what was asked and answers with a path that lacks an
    // extension.
    TxSaveDialog::SetHandler([&](const TSaveDialogRequest &ARequest) {
        requests.append(ARequest);
        return TSaveDialogResult { true, answer, 1 };
    });
    TFormRedPacketStats form;
    openModule(form);
    choose(form, QStringLiteral("按事项"), QStringLiteral("全部年份"));
    form.btnSaveImage->click();

    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().Title, QStringLiteral("保存图片"));
    // The proposed name is the chart's title with the extension, brackets included.
    QCOMPARE(requests.first().FileName, QStringLiteral("各事项收发红包（全部年份）.png"));
    const QString written = answer + QStringLiteral(".png");
    QImage image;
    QVERIFY(image.load(written, "PNG"));
    // Drawn at the screen's pixels (twice the size at a scale factor of 2).
    const qreal ratio = form.Chart->devicePixelRatioF();
    // Compared in device pixels: the logical size of the chart times the ratio, rounded as QSizeF
    // does.
    QCOMPARE(image.size(), (QSizeF(form.Chart->size()) * ratio).toSize());
    // With the variable set from outside, the ratio itself is checked too, so that a run at
    // another scale really takes place at it.
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        QCOMPARE(ratio, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.Last().flag, 64);
    // The message has to name the file as written, with the added extension.
    QVERIFY2(boxes.Last().text.contains(written), qPrintable(boxes.Last().text));
    // Nothing else may be left in the folder, neither a file under the name without extension nor
    // a temporary one.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({ "收发统计.png" }));
}

void TestGiftbookStatsModule::imageThatCannotBeWrittenIsReported()
{
    GiftbookTestDb db;
    seed(db);
    MsgBoxRecorder boxes;
    QTemporaryDir dir;
    // The folder in this path does not exist, which is what makes the writing fail.
    const QString answer = dir.filePath(QStringLiteral("没有的文件夹/图.png"));
    TxSaveDialog::SetHandler([&](const TSaveDialogRequest &) { return TSaveDialogResult { true, answer, 1 }; });
    TFormRedPacketStats form;
    openModule(form);
    form.btnSaveImage->click();
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.Last().flag, 16);
    QVERIFY2(boxes.Last().text.startsWith(QStringLiteral("图片保存失败。")), qPrintable(boxes.Last().text));
    QVERIFY(!QFileInfo::exists(answer));

    // A cancelled dialog writes nothing and says nothing.
    TxSaveDialog::SetHandler([&](const TSaveDialogRequest &) { return TSaveDialogResult {}; });
    form.btnSaveImage->click();
    // Still the one message from the failed attempt above.
    QCOMPARE(boxes.Count(), 1);
    // Folders are listed as well as files, so a folder created on the way would be noticed too.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestGiftbookStatsModule::manyReasonsShowTheLargestInTheChart()
{
    GiftbookTestDb db;
    QVERIFY(db.AddFriend(1, 1, QStringLiteral("张大伯")));
    // Reasons 事项01 to 事项20, 事项20 the largest (2000), 事项01 the smallest (100).
    for (int i = 1; i <= 20; ++i)
        QVERIFY(db.AddRecord(
            i, 1, true, QStringLiteral("事项%1").arg(i, 2, 10, QLatin1Char('0')), 100 * i, QDate(2024, 1, 1)));
    db.ReloadFriends();
    TFormRedPacketStats form;
    openModule(form);
    choose(form, QStringLiteral("按事项"), QStringLiteral("全部年份"));
    QStringList largest;
    // Runs from 20 down to 6, the 15 labels the chart is expected to keep; 事项01 to 事项05 appear in
    // the table alone.
    for (int i = 20; i > 5; --i)
        largest << QStringLiteral("事项%1").arg(i, 2, 10, QLatin1Char('0'));
    QCOMPARE(form.Chart->CategoryLabels(), largest);
    QCOMPARE(form.tblFigures->rowCount(), 21); // every reason and the totals
    // Row 19 is the last before the totals and holds the smallest sum.
    QCOMPARE(form.tblFigures->CellText(19, 0), QStringLiteral("事项01"));
    // Row 20 is the totals row and column 2 the money received: 100 * (1 + 2 + ... + 20) = 21000.
    // The reasons missing from the chart are counted in.
    QCOMPARE(form.tblFigures->CellText(20, 2), QStringLiteral("21000"));
    QVERIFY2(form.lblTotals->text().endsWith(QStringLiteral("图中是金额最大的 15 项，表中列出全部 20 项。")),
        qPrintable(form.lblTotals->text()));
}

void TestGiftbookStatsModule::emptyBookSaysSo()
{
    GiftbookTestDb db;
    MsgBoxRecorder boxes;
    TFormRedPacketStats form;
    openModule(form);
    // The form opens on the chart by years, and a book without records has no year to show.
    QCOMPARE(form.Chart->CategoryCount(), 0);
    QCOMPARE(form.lblTotals->text(), QStringLiteral("没有红包记录。"));
    // The current year must be on offer even though no record belongs to it; choose() fails if it
    // is not.
    choose(form, QStringLiteral("按月份"), QString::number(QDate::currentDate().year()) + QStringLiteral("年"));
    // The months do not depend on records, so all twelve stay on the axis while the label still
    // says that there are none.
    QCOMPARE(form.Chart->CategoryCount(), 12);
    QCOMPARE(form.lblTotals->text(), QStringLiteral("没有红包记录。"));
    QCOMPARE(boxes.Count(), 0);
}

QTEST_MAIN(TestGiftbookStatsModule)
#include "test_giftbook_stats_module.moc"

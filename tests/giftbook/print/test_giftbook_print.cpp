// "打印礼簿" end to end: the records list on a real database, the print dialog driven as a user
// does, the PDF written and read back page by page with pdftotext.
#include "GiftbookTestDb.h"
#include "GiftbookUi.h"
#include "ModalAnswer.h"
#include "MsgBoxRecorder.h"
#include "SmallDisk.h"
#include "TestFiles.h"
#include "UserTyping.h"

#include "core/util/TProcedure.h"
#include "giftbook/TFrameRedPacketInOutGrid.h"
#include "giftbook/print/TDlgPrintGiftBook.h"
#include "gui/grid/TxSaveDialog.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {
const QDate Day(2026, 10, 1);

// The guests' amounts, cycled, with the capitals written out by hand.
const QList<QPair<int, QString>> Amounts = { { 200, u"贰佰元整"_qs }, { 666, u"陆佰陆拾陆元整"_qs },
    { 1000, u"壹仟元整"_qs }, { 1888, u"壹仟捌佰捌拾捌元整"_qs }, { 520, u"伍佰贰拾元整"_qs } };
const QStringList Surnames = { u"赵"_qs, u"钱"_qs, u"孙"_qs, u"李"_qs, u"周"_qs, u"吴"_qs, u"郑"_qs, u"王"_qs, u"冯"_qs,
    u"陈"_qs, u"褚"_qs, u"卫"_qs, u"蒋"_qs, u"沈"_qs, u"韩"_qs, u"杨"_qs };
const QStringList GivenNames = { u"建国"_qs, u"秀英"_qs, u"志强"_qs };
constexpr int GuestCount = 40;
const QStringList GivenAway = { u"欧阳老师"_qs, u"诸葛先生"_qs };

QString guestName(int AIndex)
{
    return Surnames.at(AIndex % Surnames.size()) + GivenNames.at(AIndex / Surnames.size());
}

// Text as pdftotext gives it back made comparable: compatibility forms folded (NFKC), the CJK
// radicals a font shares with ideographs read as the ideographs, no white space (a vertical
// name comes back a character a line).
QString comparable(const QString &AText)
{
    static const QHash<uint, uint> radicals = [] {
        QHash<uint, uint> map;
        QFile f(QStringLiteral("/usr/share/unicode/EquivalentUnifiedIdeograph.txt"));
        if (f.open(QIODevice::ReadOnly))
            for (const QByteArray &line : f.readAll().split('\n')) {
                const QList<QByteArray> parts = line.split('#').first().split(';');
                if (parts.size() == 2 && !parts.at(0).contains(".."))
                    map.insert(parts.at(0).trimmed().toUInt(nullptr, 16), parts.at(1).trimmed().toUInt(nullptr, 16));
            }
        return map;
    }();
    QString out;
    for (const char32_t c : AText.normalized(QString::NormalizationForm_KC).toUcs4()) {
        if (QChar::isSpace(c))
            continue;
        out += QString::fromUcs4(&c, 1);
        if (radicals.contains(c))
            out.replace(out.size() - 1, 1, QChar(radicals.value(c)));
    }
    return out;
}

QString run(const QString &AProgram, const QStringList &AArgs)
{
    QProcess p;
    p.start(AProgram, AArgs);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(AProgram, QString::fromUtf8(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// One page's text in drawing order (-raw): a vertical column stays together.
QString pageText(const QString &APdf, int APage)
{
    const QString n = QString::number(APage);
    return comparable(run(QStringLiteral(MINIAPPS_PDFTOTEXT),
        { QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-f"), n,
            QStringLiteral("-l"), n, APdf, QStringLiteral("-") }));
}

// The characters of a page with the centre of each (pdftotext -bbox: a word a character in
// vertical text), in points from the top left.
struct PlacedText
{
    QString Text;
    double X, Y;
};
QList<PlacedText> placedTexts(const QString &APdf, int APage)
{
    const QString n = QString::number(APage);
    const QString html = run(QStringLiteral(MINIAPPS_PDFTOTEXT),
        { QStringLiteral("-bbox"), QStringLiteral("-f"), n, QStringLiteral("-l"), n, APdf, QStringLiteral("-") });
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<PlacedText> list;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        list.append({ comparable(m.captured(5)), (m.captured(1).toDouble() + m.captured(3).toDouble()) / 2,
            (m.captured(2).toDouble() + m.captured(4).toDouble()) / 2 });
    }
    return list;
}

int pageCount(const QString &APdf)
{
    const QString info = run(QStringLiteral(MINIAPPS_PDFINFO), { APdf });
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The screenshot script (tools/screenshots/take_giftbook_print.sh) keeps the books written.
void keepForScreenshots(const QString &APdf, const QString &AName)
{
    const QString keep = qEnvironmentVariable("GIFTBOOK_PRINT_KEEP_DIR");
    if (keep.isEmpty())
        return;
    const QString target = keep + u"/"_qs + AName + u".pdf"_qs;
    QFile::remove(target);
    QVERIFY(QFile::copy(APdf, target));
}

// A radio button takes a click on its circle or its text, not beyond.
void clickRadio(QWidget *ADialog, const QString &AName)
{
    auto *radio = ADialog->findChild<QRadioButton *>(AName);
    QVERIFY(radio);
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(8, radio->height() / 2));
    QVERIFY(radio->isChecked());
}

struct PrintFixture
{
    GiftbookTestDb Db;
    TFrameRedPacketInOutGrid Frame;
    MsgBoxRecorder Boxes;
    QTemporaryDir Dir;
    QList<TSaveDialogRequest> SaveRequests;
    QString SaveAs;

    PrintFixture()
    {
        TxSaveDialog::SetHandler([this](const TSaveDialogRequest &ARequest) {
            SaveRequests.append(ARequest);
            TSaveDialogResult result;
            result.Accepted = !SaveAs.isEmpty();
            result.FileName = SaveAs;
            return result;
        });
        Frame.resize(1000, 600);
        Frame.show();
    }
    ~PrintFixture() { TxSaveDialog::SetHandler({}); }

    // 40 guests' gifts received on the day, two given the same day; all listed.
    bool SeedWedding()
    {
        int id = 0;
        for (int i = 0; i < GuestCount; ++i) {
            ++id;
            if (!Db.AddFriend(id, 1, guestName(i))
                || !Db.AddRecord(id, id, true, QStringLiteral("结婚"), Amounts.at(i % Amounts.size()).first, Day))
                return false;
        }
        for (const QString &name : GivenAway) {
            ++id;
            if (!Db.AddFriend(id, 2, name) || !Db.AddRecord(id, id, false, QStringLiteral("满月"), 300, Day))
                return false;
        }
        Db.ReloadFriends();
        return ListTheDay();
    }
    bool ListTheDay()
    {
        return Frame.LoadRecords_ByDateRange(QDateTime(Day, QTime(0, 0)), QDateTime(Day.addDays(1), QTime(0, 0)));
    }

    // Clicks "打印礼簿" and gives the dialog to AAction; false when no dialog was answered.
    bool WithPrintDialog(const std::function<void(TDlgPrintGiftBook *)> &AAction)
    {
        ModalAnswer answer([&](QDialog *ADialog) {
            auto *dialog = qobject_cast<TDlgPrintGiftBook *>(ADialog);
            QVERIFY(dialog);
            AAction(dialog);
            QTest::mouseClick(dialog->btnClose, Qt::LeftButton);
        });
        QTest::mouseClick(Frame.btnPrintGiftBook, Qt::LeftButton);
        return answer.Answered();
    }
};
} // namespace

class TestGiftbookPrint : public QObject
{
    Q_OBJECT

private slots:
    void booksOfWhatTheListShows_data();
    void booksOfWhatTheListShows();
    void bothLayoutsReadBack_data();
    void bothLayoutsReadBack();
    void registerColumnsRightToLeft();
    void previewShowsEveryPage_data();
    void previewShowsEveryPage();
    void longTextsKeptWhole_data();
    void longTextsKeptWhole();
    void refusals();
    void fullDiskKeepsTheOldFile();
};

void TestGiftbookPrint::booksOfWhatTheListShows_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("direction");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("title");
    QTest::newRow("a day") << u"day"_qs << u"收红包（40 笔）"_qs
                           << u"共 40 笔，合计 叁万肆仟壹佰玖拾贰元整（34,192元）"_qs << u"结婚礼簿"_qs;
    QTest::newRow("one reason given") << u"reason"_qs << u"发红包（2 笔）"_qs << u"共 2 笔，合计 陆佰元整（600元）"_qs
                                      << u"满月礼簿"_qs;
    QTest::newRow("one friend") << u"friend"_qs << u"收红包（1 笔）"_qs
                                << u"共 1 笔，合计 壹仟捌佰捌拾捌元整（1,888元）"_qs << u"结婚礼簿"_qs;
}

void TestGiftbookPrint::booksOfWhatTheListShows()
{
    QFETCH(QString, list);
    QFETCH(QString, direction);
    QFETCH(QString, summary);
    QFETCH(QString, title);
    PrintFixture fx;
    QVERIFY(fx.SeedWedding());
    if (list == u"reason"_qs)
        QVERIFY(fx.Frame.LoadRecords_ByReason(u"满月"_qs, false));
    else if (list == u"friend"_qs)
        QVERIFY(fx.Frame.LoadRecords_ByFriendID(4)); // 李建国, 1888
    QVERIFY(fx.WithPrintDialog([&](TDlgPrintGiftBook *d) {
        QCOMPARE(d->cboDirection->currentText(), direction);
        QCOMPARE(d->lblSummary->text(), summary);
        QCOMPARE(d->edtTitle->text(), title);
        QCOMPARE(d->edtDate->text(), u"2026年10月1日"_qs);
        QVERIFY(d->btnExportPdf->isEnabled());
        // The other direction has nothing to print here.
        if (list != u"day"_qs) {
            GiftbookUi::Pick(d->cboDirection, 1 - d->cboDirection->currentIndex());
            QCOMPARE(d->lblSummary->text(), u"列表中没有这一类的红包记录。"_qs);
            QVERIFY(!d->btnExportPdf->isEnabled());
            QVERIFY(!d->btnPreview->isEnabled());
        }
    }));
    QCOMPARE(fx.Boxes.Count(), 0);
}

void TestGiftbookPrint::bothLayoutsReadBack_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("firstGuestPage");
    QTest::addColumn<int>("guestsPerPage");
    QTest::addColumn<bool>("withReason");
    // The footer of each page of guests, then the grand total on the last.
    QTest::addColumn<QStringList>("footers");
    QTest::newRow("register") << u"rbRegister"_qs << 5 << 2 << 12 << false
                              << QStringList { u"本页 12 位　合计：玖仟肆佰壹拾肆元整（9,414元）"_qs,
                                     u"本页 12 位　合计：壹万壹仟肆佰叁拾陆元整（11,436元）"_qs,
                                     u"本页 12 位　合计：玖仟贰佰陆拾捌元整（9,268元）"_qs,
                                     u"本页 4 位　合计：肆仟零柒拾肆元整（4,074元）"_qs,
                                     u"总计 40 位　合计：叁万肆仟壹佰玖拾贰元整（34,192元）"_qs };
    QTest::newRow("table") << u"rbTable"_qs << 2 << 1 << 30 << true
                           << QStringList { u"本页 30 笔　合计：贰万伍仟陆佰肆拾肆元整（25,644元）"_qs,
                                  u"本页 10 笔　合计：捌仟伍佰肆拾捌元整（8,548元）"_qs,
                                  u"总计 40 笔　合计：叁万肆仟壹佰玖拾贰元整（34,192元）"_qs };
}

void TestGiftbookPrint::bothLayoutsReadBack()
{
    QFETCH(QString, style);
    QFETCH(int, pages);
    QFETCH(int, firstGuestPage);
    QFETCH(int, guestsPerPage);
    QFETCH(bool, withReason);
    QFETCH(QStringList, footers);

    PrintFixture fx;
    QVERIFY(fx.SeedWedding());
    QCOMPARE(fx.Frame.DataSet()->RecordCount(), GuestCount + GivenAway.size());
    QVERIFY(fx.Frame.btnPrintGiftBook->isVisible());
    QCOMPARE(fx.Frame.btnPrintGiftBook->text(), u"打印礼簿"_qs);
    fx.SaveAs = fx.Dir.filePath(QStringLiteral("book.pdf"));

    QVERIFY(fx.WithPrintDialog([&](TDlgPrintGiftBook *d) {
        QCOMPARE(d->cboDirection->currentText(), u"收红包（40 笔）"_qs);
        QCOMPARE(d->lblSummary->text(), u"共 40 笔，合计 叁万肆仟壹佰玖拾贰元整（34,192元）"_qs);
        QCOMPARE(d->edtTitle->text(), u"结婚礼簿"_qs);
        QCOMPARE(d->edtDate->text(), u"2026年10月1日"_qs);
        UserTyping::Replace(d->edtTitle, u"张府婚礼礼簿"_qs);
        clickRadio(d, style);
        QTest::mouseClick(d->btnExportPdf, Qt::LeftButton);
        QCOMPARE(fx.SaveRequests.size(), 1);
        QCOMPARE(fx.SaveRequests.at(0).FileName, u"张府婚礼礼簿.pdf"_qs);
        QCOMPARE(fx.Boxes.Count(), 1);
        QCOMPARE(fx.Boxes.Last().flag, int(MB_INFORMATION));
        QCOMPARE(fx.Boxes.Last().text, u"礼簿已导出到：\n"_qs + fx.SaveAs);
    }));

    const QString pdf = fx.SaveAs;
    keepForScreenshots(pdf, style);
    QCOMPARE(pageCount(pdf), pages);
    QStringList texts { QString() }; // 1-based
    for (int p = 1; p <= pages; ++p)
        texts << pageText(pdf, p);
    QVERIFY2(texts.at(1).contains(comparable(u"张府婚礼礼簿"_qs)), qPrintable(texts.at(1)));
    QVERIFY2(texts.at(1).contains(comparable(u"2026年10月1日"_qs)), qPrintable(texts.at(1)));

    for (int i = 0; i < GuestCount; ++i) {
        const int page = firstGuestPage + i / guestsPerPage;
        // The name with its amount in capitals right after it (the reason between in the table).
        const QString expected
            = comparable(guestName(i) + (withReason ? u"结婚"_qs : QString()) + Amounts.at(i % Amounts.size()).second);
        for (int p = 1; p <= pages; ++p) {
            if (p == page)
                QVERIFY2(texts.at(p).contains(expected),
                    qPrintable(QStringLiteral("guest %1 page %2: %3").arg(i).arg(p).arg(texts.at(p))));
            else
                QVERIFY2(!texts.at(p).contains(comparable(guestName(i))),
                    qPrintable(QStringLiteral("guest %1 also on page %2").arg(i).arg(p)));
        }
    }
    for (int k = 0; k < footers.size(); ++k) {
        const int page = std::min(firstGuestPage + k, pages);
        QVERIFY2(
            texts.at(page).contains(comparable(footers.at(k))), qPrintable(footers.at(k) + u" / "_qs + texts.at(page)));
    }
    for (int p = 1; p <= pages; ++p)
        for (const QString &name : GivenAway)
            QVERIFY(!texts.at(p).contains(comparable(name)));
}

void TestGiftbookPrint::registerColumnsRightToLeft()
{
    PrintFixture fx;
    QVERIFY(fx.SeedWedding());
    fx.SaveAs = fx.Dir.filePath(QStringLiteral("book.pdf"));
    QVERIFY(fx.WithPrintDialog([&](TDlgPrintGiftBook *d) { QTest::mouseClick(d->btnExportPdf, Qt::LeftButton); }));
    // The first guest page: twelve guests whose surnames differ, each in a column of its own.
    const QList<PlacedText> placed = placedTexts(fx.SaveAs, 2);
    double previousX = 1e9;
    for (int i = 0; i < 12; ++i) {
        const QString surname = guestName(i).left(1);
        const auto at
            = std::find_if(placed.begin(), placed.end(), [&](const PlacedText &t) { return t.Text == surname; });
        QVERIFY2(at != placed.end(), qPrintable(surname));
        QVERIFY2(at->X < previousX, qPrintable(QStringLiteral("guest %1 not left of the one before").arg(i)));
        previousX = at->X;
        // Down the column: the name, then the amount in capitals.
        QList<PlacedText> column;
        for (const PlacedText &t : placed)
            if (std::abs(t.X - at->X) < 2 && t.Y >= at->Y && t.Text.size() == 1)
                column.append(t);
        std::sort(column.begin(), column.end(), [](const PlacedText &a, const PlacedText &b) { return a.Y < b.Y; });
        QString down;
        for (const PlacedText &t : column)
            down += t.Text;
        QCOMPARE(down, comparable(guestName(i) + Amounts.at(i % Amounts.size()).second));
    }
}

void TestGiftbookPrint::previewShowsEveryPage_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("orientation");
    QTest::newRow("register") << u"rbRegister"_qs << 5 << int(QPageLayout::Landscape);
    QTest::newRow("table") << u"rbTable"_qs << 2 << int(QPageLayout::Portrait);
}

void TestGiftbookPrint::previewShowsEveryPage()
{
    QFETCH(QString, style);
    QFETCH(int, pages);
    QFETCH(int, orientation);
    PrintFixture fx;
    QVERIFY(fx.SeedWedding());
    QVERIFY(fx.WithPrintDialog([&](TDlgPrintGiftBook *d) {
        clickRadio(d, style);
        ModalAnswer preview([&](QDialog *APreview) {
            QVERIFY(qobject_cast<QPrintPreviewDialog *>(APreview));
            auto *view = APreview->findChild<QPrintPreviewWidget *>();
            QVERIFY(view);
            QTRY_COMPARE(view->pageCount(), pages);
            QCOMPARE(int(view->orientation()), orientation);
            APreview->close();
        });
        QTest::mouseClick(d->btnPreview, Qt::LeftButton);
        QVERIFY(preview.Answered());
    }));
    QCOMPARE(fx.Boxes.Count(), 0);
}

void TestGiftbookPrint::longTextsKeptWhole_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("withRemark");
    QTest::newRow("register") << u"rbRegister"_qs << 2 << false;
    QTest::newRow("table") << u"rbTable"_qs << 1 << true;
}

void TestGiftbookPrint::longTextsKeptWhole()
{
    QFETCH(QString, style);
    QFETCH(int, page);
    QFETCH(bool, withRemark);
    PrintFixture fx;
    // A name of the longest kind the book keeps, and a long remark.
    QString name;
    for (int i = 0; i < 50; ++i)
        name += Surnames.at(i % Surnames.size());
    QString remark;
    for (int i = 0; i < 400; ++i)
        remark += GivenNames.at(i % GivenNames.size()).left(1);
    QVERIFY(fx.Db.AddFriend(1, 1, name));
    QVERIFY(fx.Db.AddRecord(1, 1, true, QStringLiteral("寿宴"), 88, Day, remark));
    fx.Db.ReloadFriends();
    QVERIFY(fx.ListTheDay());
    fx.SaveAs = fx.Dir.filePath(QStringLiteral("long.pdf"));
    QVERIFY(fx.WithPrintDialog([&](TDlgPrintGiftBook *d) {
        clickRadio(d, style);
        QTest::mouseClick(d->btnExportPdf, Qt::LeftButton);
    }));
    QCOMPARE(fx.Boxes.Last().flag, int(MB_INFORMATION));
    keepForScreenshots(fx.SaveAs, u"long_"_qs + style);
    QCOMPARE(pageCount(fx.SaveAs), page);
    const QString text = pageText(fx.SaveAs, page);
    QVERIFY2(
        text.contains(comparable(name + (withRemark ? u"寿宴"_qs : QString()) + u"捌拾捌元整"_qs)), qPrintable(text));
    if (withRemark)
        QVERIFY2(text.contains(comparable(remark)), qPrintable(text));
}

void TestGiftbookPrint::refusals()
{
    PrintFixture fx;
    // An empty list: a warning, no dialog.
    QVERIFY(fx.Frame.LoadRecords_NoRecord());
    QTest::mouseClick(fx.Frame.btnPrintGiftBook, Qt::LeftButton);
    QCOMPARE(fx.Boxes.Count(), 1);
    QCOMPARE(fx.Boxes.Last().flag, int(MB_WARNING));
    QCOMPARE(fx.Boxes.Last().text, u"列表中没有红包记录，无法打印礼簿。"_qs);
    fx.Boxes.Clear();

    QVERIFY(fx.SeedWedding());
    const QString existing = fx.Dir.filePath(QStringLiteral("kept.pdf"));
    QFile::remove(existing);
    QVERIFY(QFile(existing).open(QIODevice::WriteOnly));
    QVERIFY(fx.WithPrintDialog([&](TDlgPrintGiftBook *d) {
        // No title: asked for one, no file asked for.
        UserTyping::Replace(d->edtTitle, QString());
        QTest::mouseClick(d->btnExportPdf, Qt::LeftButton);
        QCOMPARE(fx.Boxes.Count(), 1);
        QCOMPARE(fx.Boxes.Last().flag, int(MB_WARNING));
        QCOMPARE(fx.Boxes.Last().text, u"请输入礼簿的标题，例如“张府婚礼礼簿”。"_qs);
        QCOMPARE(fx.SaveRequests.size(), 0);
        // A title that is no file name is made one.
        UserTyping::Replace(d->edtTitle, u"李府/寿宴:礼簿"_qs);
        // A folder that does not exist: an error, nothing written.
        fx.SaveAs = fx.Dir.filePath(QStringLiteral("no such folder/book.pdf"));
        QTest::mouseClick(d->btnExportPdf, Qt::LeftButton);
        QCOMPARE(fx.SaveRequests.last().FileName, u"李府_寿宴_礼簿.pdf"_qs);
        QCOMPARE(fx.Boxes.Count(), 2);
        QCOMPARE(fx.Boxes.Last().flag, int(MB_ERROR));
        QVERIFY2(fx.Boxes.Last().text.startsWith(u"无法创建文件：\n"_qs + fx.SaveAs), qPrintable(fx.Boxes.Last().text));
        QVERIFY(!QFile::exists(fx.SaveAs));
        // The given gifts only: none of the received guests.
        GiftbookUi::Pick(d->cboDirection, 1);
        QCOMPARE(d->lblSummary->text(), u"共 2 笔，合计 陆佰元整（600元）"_qs);
        QCOMPARE(d->edtTitle->text(), u"满月礼簿"_qs);
        // A name without type gets ".pdf"; the existing file is replaced once complete.
        fx.SaveAs = existing.chopped(4);
        QTest::mouseClick(d->btnExportPdf, Qt::LeftButton);
        QCOMPARE(fx.Boxes.Last().flag, int(MB_INFORMATION));
    }));
    QCOMPARE(pageCount(existing), 2);
    const QString text = pageText(existing, 2);
    QVERIFY(text.contains(comparable(GivenAway.at(0))));
    QVERIFY(!text.contains(comparable(guestName(0))));
}

void TestGiftbookPrint::fullDiskKeepsTheOldFile()
{
    SmallDisk disk;
    if (!disk.IsMounted())
        QSKIP("no small file system can be mounted here");
    PrintFixture fx;
    QVERIFY(fx.SeedWedding());
    fx.SaveAs = disk.FilePath(QStringLiteral("礼簿.pdf"));
    const QByteArray old = "%PDF-1.4 an older book";
    TestFiles::WriteAll(fx.SaveAs, old);
    QVERIFY(disk.Fill());
    QVERIFY(fx.WithPrintDialog([&](TDlgPrintGiftBook *d) { QTest::mouseClick(d->btnExportPdf, Qt::LeftButton); }));
    QCOMPARE(fx.Boxes.Count(), 1);
    QCOMPARE(fx.Boxes.Last().flag, int(MB_ERROR));
    QVERIFY2(fx.Boxes.Last().text.startsWith(u"PDF 文件没有写成（原有的文件保持不变）：\n"_qs + fx.SaveAs),
        qPrintable(fx.Boxes.Last().text));
    QCOMPARE(TestFiles::ReadAll(fx.SaveAs), old);
    QCOMPARE(QDir(disk.Path()).entryList(QDir::Files | QDir::Hidden), (QStringList { u"filler"_qs, u"礼簿.pdf"_qs }));
    QVERIFY(disk.RemoveFiller());
}

QTEST_MAIN(TestGiftbookPrint)
#include "test_giftbook_print.moc"

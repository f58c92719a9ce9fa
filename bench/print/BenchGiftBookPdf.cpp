// Writes a large gift book to PDF in both layouts, as "导出PDF" does, and prints the time
// beside the time to place the same gifts on pages without painting. Figures only.
#include "core/print/TGiftBookPrintLayout.h"
#include "giftbook/print/TGiftBookPainter.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QTextStream>

namespace {
constexpr int GiftCount = 10000;

// The list is the same on each run: the surname follows i % 8, the given name i / 8 % 5 and the
// number i % 97. For i = 9 that gives 钱秀英9 with 100 + 333 = 433 as the money; the money stays
// between 100 and 2099.
QList<TGiftBookPrintEntry> gifts()
{
    static const QStringList surnames
        = { u"赵"_qs, u"钱"_qs, u"孙"_qs, u"李"_qs, u"周"_qs, u"吴"_qs, u"郑"_qs, u"王"_qs };
    static const QStringList given = { u"建国"_qs, u"秀英"_qs, u"志强"_qs, u"丽华"_qs, u"海燕"_qs };
    QList<TGiftBookPrintEntry> list;
    for (int i = 0; i < GiftCount; ++i) {
        TGiftBookPrintEntry e;
        e.FriendName
            = surnames.at(i % surnames.size()) + given.at(i / surnames.size() % given.size()) + QString::number(i % 97);
        e.Reason = u"结婚"_qs;
        e.Money = 100 + (i * 37) % 2000;
        e.Date = QDate(2026, 10, 1);
        e.Remark = i % 5 == 0 ? u"同事合送"_qs : QString();
        list.append(e);
    }
    return list;
}

qint64 writePdf(const TGiftBookPrintJob &AJob, qint64 *ABytes)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QElapsedTimer t;
    t.start();
    {
        // The inner block destroys the writer before the size and the time are read, so whatever
        // it writes on closing is in both figures.
        QPdfWriter writer(&buffer);
        // The page layout depends on the kind, so the caller must set job.Kind first, and it is
        // set before painting starts.
        writer.setPageLayout(TGiftBookPainter::PageLayout(AJob.Kind));
        writer.setResolution(300);
        TGiftBookPainter::Paint(&writer, AJob);
    }
    *ABytes = buffer.size();
    return t.elapsed();
}
} // namespace

int main(int argc, char **argv)
{
    // Must come before the QGuiApplication, which picks its platform plugin when constructed; the
    // run then needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    TGiftBookPrintJob job;
    job.Title = u"张府婚礼礼簿"_qs;
    job.DateText = u"2026年10月1日"_qs;
    job.Entries = gifts();

    QElapsedTimer t;
    t.start();
    // Placed once, outside the loop: this register placing is the baseline for both PDF kinds.
    const int pages = int(TGiftBookPrintLayout::RegisterPages(job.Entries).size());
    const qint64 placing = t.elapsed();
    out << "gift book of " << GiftCount << " gifts\n";
    out << "  placing on register pages (baseline): " << placing << " ms, " << pages << " pages\n";
    for (const TGiftBookPrintKind kind : { TGiftBookPrintKind::Register, TGiftBookPrintKind::Table }) {
        job.Kind = kind;
        qint64 bytes = 0;
        const qint64 ms = writePdf(job, &bytes);
        out << "  PDF " << (kind == TGiftBookPrintKind::Register ? "register" : "table   ") << ": " << ms << " ms, "
            << bytes / 1024 << " KiB\n";
    }
    return 0;
}

/*
 * Times a pinyin search for one friend in three ways over the same names: a bare text loop, the
 * filter model alone, and real key clicks in the record dialog. The typed text is derived from the
 * friend's name, and the bare loop's time is the baseline of both rows added to the table. The two
 * pinyin figures are the slowest keystroke of a round, then the lowest of these over the rounds.
 * The global friend list must be loaded beforehand, since its names are read first.
 */
#include "BenchPinyin.h"

#include "TBenchTable.h"

#include "core/giftbook/T006RedPacketFriend.h"
#include "core/giftbook/T006RedPacketFriendList.h"
#include "core/pinyin/TPinyinFilterModel.h"
#include "core/pinyin/TPinyinTable.h"
#include "giftbook/TDlgRedPacketInOut.h"
#include "giftbook/TRedPacketFriendCompleter.h"
#include "gui/views/TDBIDComboBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QElapsedTimer>
#include <QStandardItemModel>
#include <QTest>

#include <algorithm>

namespace {
constexpr int Rounds = 3;

// What a user types for a name: the whole first syllable, then the initials of the others
// ("wangxm" for 王小明).
QString typedFor(const QString &AName)
{
    // Going through UCS-4 makes a character outside the basic plane one item and not two
    // surrogates. Characters without a reading add nothing, and where there are several readings
    // the first one is used.
    QString typed;
    const QList<uint> chars = AName.toUcs4();
    for (int i = 0; i < chars.size(); ++i) {
        const QStringList readings = TPinyinTable::Readings(chars.at(i));
        if (readings.isEmpty())
            continue;
        // The test is on the place in the name: only the character at index 0 gives its whole
        // syllable, each later one a single letter.
        typed += i == 0 ? readings.first() : readings.first().left(1);
    }
    return typed;
}
} // namespace

void BenchPinyin::Measure(TBenchTable &ATable, const QString &AFriendName)
{
    const QString typed = typedFor(AFriendName);
    QStringList names;
    for (int i = 0; i < RedPacketFriendList->Count(); ++i)
        names << RedPacketFriendList->Items(i)->FriendName;

    // The baseline: the plain text filter a list would run on each keystroke.
    qint64 bareNs = -1;
    // Kept outside the rounds for the note of the last row. Using the hits also gives the loop a
    // result that is needed.
    int bareHits = 0;
    for (int round = 0; round < Rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        int hits = 0;
        for (const QString &name : std::as_const(names))
            hits += name.contains(AFriendName.left(1), Qt::CaseInsensitive) ? 1 : 0;
        // Nanoseconds, because a pass over the names can take less than the whole millisecond that
        // elapsed() counts in.
        const qint64 ns = timer.nsecsElapsed();
        // -1 stands for no round measured yet, so the first time is taken as it is and later ones
        // only if they are lower.
        bareNs = bareNs < 0 ? ns : std::min(bareNs, ns);
        bareHits = hits;
    }

    // The filter alone: every prefix of the typed text over the prepared names.
    QStandardItemModel source;
    for (const QString &name : std::as_const(names))
        source.appendRow(new QStandardItem(name));
    TPinyinFilterModel filter;
    filter.setSourceModel(&source);
    filter.SetText(QStringLiteral("x")); // the names prepared, as by the first keystroke
    filter.rowCount();
    // Back to the empty text, so the first timed prefix is a change of the filter like the later
    // ones.
    filter.SetText(QString());
    double filterMs = -1;
    int filteredNow = 0;
    for (int round = 0; round < Rounds; ++round) {
        // A user feels the slowest key, so the maximum is taken within a round, and the minimum
        // over rounds drops outside disturbance: worst keys of 4, 3 and 5 ms give 3 ms.
        double worst = 0;
        for (int n = 1; n <= typed.size(); ++n) {
            QElapsedTimer timer;
            timer.start();
            filter.SetText(typed.left(n));
            filteredNow = filter.rowCount(); // the proxy filters when asked
            worst = std::max(worst, timer.nsecsElapsed() / 1e6);
        }
        // Cleared outside the timed part, so each round starts from the unfiltered list.
        filter.SetText(QString());
        filterMs = filterMs < 0 ? worst : std::min(filterMs, worst);
    }
    TBenchRow alone = TBenchRow::Make(QStringLiteral("pinyin filter of %1 names, per keystroke").arg(names.size()),
        filterMs, QStringLiteral("ms"), QStringLiteral("bare QString::contains loop"), bareNs / 1e6,
        TBenchRow::TTarget::ValueBelow, 10.0);
    alone.Note = QStringLiteral("TPinyinFilterModel over the friend names, names prepared: the slowest prefix of "
                                "\"%1\" (%2 names found at the end); best of %3")
                     .arg(typed)
                     .arg(filteredNow)
                     .arg(Rounds);
    ATable.Add(alone);

    TDlgRedPacketInOut dlg;
    // The dialog is set up, shown and its pending events handled before any timer runs, so its
    // opening is not charged to the first key.
    dlg.Init_ForAdd(0, QString(), true);
    dlg.show();
    QApplication::processEvents();
    auto *completer = dlg.cboFriendName->findChild<TRedPacketFriendCompleter *>();
    double worstMs = -1; // the slowest keystroke, best of the rounds
    int listedAtLast = 0;
    bool found = false;
    // Without a completer the loop is skipped: worstMs stays -1 and the row is marked failed
    // below.
    for (int round = 0; round < Rounds && completer; ++round) {
        dlg.cboFriendName->setFocus();
        double worst = 0;
        for (const QChar c : typed) {
            QElapsedTimer timer;
            timer.start();
            QTest::keyClick(dlg.cboFriendName, c.toLatin1());
            QApplication::processEvents(); // the list laid out and painted
            worst = std::max(worst, timer.nsecsElapsed() / 1e6);
        }
        QAbstractItemView *popup = completer->Completer()->popup();
        // A hidden popup counts as no rows, even if its model still holds some from an earlier
        // key.
        listedAtLast = popup->isVisible() ? popup->model()->rowCount() : 0;
        // Reset in each round, so the verdict rests on the list shown after the last one.
        found = false;
        for (int r = 0; r < listedAtLast; ++r)
            found = found || popup->model()->index(r, 0).data().toString() == AFriendName;
        // Escape closes the popup, so the next round does not begin with the list already open.
        QTest::keyClick(popup, Qt::Key_Escape);
        QApplication::processEvents();
        worstMs = worstMs < 0 ? worst : std::min(worstMs, worst);
    }
    TBenchRow row
        = TBenchRow::Make(QStringLiteral("friend box pinyin filter, %1 friends, per keystroke").arg(names.size()),
            worstMs, QStringLiteral("ms"), QStringLiteral("bare QString::contains loop"), bareNs / 1e6,
            TBenchRow::TTarget::ValueBelow, 10.0);
    // A fast list that lacks the friend is no success: the name must be among the rows listed at
    // the end.
    row.Failed = !completer || !found;
    row.Note = QStringLiteral("the slowest keystroke of \"%1\" (for %2) typed into the record dialog's friend box: "
                              "the completer's pinyin filter over every friend, the first friend selected, the list "
                              "shown and painted (%3 listed at the end); the baseline filters the same names by "
                              "one character with QString::contains (%4 hits); best of %5")
                   .arg(typed, AFriendName)
                   .arg(listedAtLast)
                   .arg(bareHits)
                   .arg(Rounds);
    ATable.Add(row);
}

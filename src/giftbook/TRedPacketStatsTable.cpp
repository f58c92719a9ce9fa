/*
 * Shows the bars as rows of text with the totals as a bold last row. SetBars rebuilds the cells on
 * each call through textItem, and CellText reads them back.
 */
#include "giftbook/TRedPacketStatsTable.h"

#include "core/giftbook/T006StatsModel.h"

#include <QHeaderView>

namespace {
// The caller owns the new item until setItem hands it to the table, which deletes the item it
// replaces.
QTableWidgetItem *textItem(const QString &AText, bool ANumber, bool ABold)
{
    auto *item = new QTableWidgetItem(AText);
    // Without the editable flag a cell stays read only even if the table's edit triggers change.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment((ANumber ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    if (ABold) {
        QFont f = item->font();
        f.setBold(true);
        item->setFont(f);
    }
    return item;
}
} // namespace

TRedPacketStatsTable::TRedPacketStatsTable(QWidget *AParent)
    : QTableWidget(AParent)
{
    setObjectName(QStringLiteral("tblFigures"));
    setColumnCount(6);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAlternatingRowColors(true);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    horizontalHeader()->setStretchLastSection(false);
}

void TRedPacketStatsTable::SetBars(const QString &ACategoryName, const QList<T006StatsBar> &ABars)
{
    setHorizontalHeaderLabels({ ACategoryName, QStringLiteral("收红包次数"), QStringLiteral("收红包金额"),
        QStringLiteral("发红包次数"), QStringLiteral("发红包金额"), QStringLiteral("差额") });
    // The totals go into a copy, so the caller's list keeps just its categories. An empty list
    // still gives one row, the totals.
    QList<T006StatsBar> rows = ABars;
    rows.append(T006StatsModel::Totals(ABars));
    setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const T006StatsBar &b = rows.at(r);
        // The totals row is known by its place at the end, not by its caption.
        const bool total = r == rows.size() - 1;
        setItem(r, 0, textItem(b.Caption, false, total));
        setItem(r, 1, textItem(QString::number(b.InCount), true, total));
        setItem(r, 2, textItem(QString::number(b.InMoney), true, total));
        setItem(r, 3, textItem(QString::number(b.OutCount), true, total));
        setItem(r, 4, textItem(QString::number(b.OutMoney), true, total));
        setItem(r, 5, textItem(QString::number(b.Balance()), true, total));
    }
}

QString TRedPacketStatsTable::CellText(int ARow, int AColumn) const
{
    const QTableWidgetItem *i = item(ARow, AColumn);
    // A cell without an item, such as one outside the table, reads as empty text.
    return i ? i->text() : QString();
}

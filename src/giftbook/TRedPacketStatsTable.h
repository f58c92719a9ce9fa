#pragma once

#include "core/giftbook/T006StatsBar.h"

#include <QTableWidget>

// The figures of a chart as text beside it: per category the count and total received and
// given and the balance, with a last row of the totals. Read only.
class TRedPacketStatsTable : public QTableWidget
{
    Q_OBJECT
public:
    explicit TRedPacketStatsTable(QWidget *AParent = nullptr);

    // ACategoryName heads the first column ("年份", "月份", "事项", "分组").
    void SetBars(const QString &ACategoryName, const QList<T006StatsBar> &ABars);
    // The text of a cell as shown.
    QString CellText(int ARow, int AColumn) const;
};

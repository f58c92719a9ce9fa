#pragma once

#include "core/giftbook/T006StatsBar.h"

#include <QList>
#include <QString>

class TGroupList;

// The figures of the statistics charts, each read from the book by one grouped query (not
// from the rows of a grid): received against given per year, per month of a year, per reason
// and per first-level group. Records of a deleted friend, of no friend or of a friend of no
// known group count under the group "(无)". Records without a day count in no year or month.
class T006StatsModel
{
public:
    enum class TChart { ByYear, ByMonth, ByReason, ByGroup };

    // AGroups (the friends' groups) names the group bars and gives their order.
    explicit T006StatsModel(const TGroupList *AGroups);

    // Every year from the first to the last with records, the years between included (an
    // empty list for a book without records). A span of MaxFilledYears years or more (a
    // mistyped day far off) lists the years with records only.
    QList<T006StatsBar> ByYear() const;
    static constexpr int MaxFilledYears = 30;
    // The twelve months of the year.
    QList<T006StatsBar> ByMonth(int AYear) const;
    // The reasons of the year (AYear 0: of all years), largest total first, ties by caption.
    QList<T006StatsBar> ByReason(int AYear = 0) const;
    // The first-level groups in the order of the group tree, each with its second-level
    // groups' records, then "(无)"; groups without records of the year are left out.
    QList<T006StatsBar> ByGroup(int AYear = 0) const;
    QList<T006StatsBar> Load(TChart AChart, int AYear) const;

    // The condition that lists the records of a bar in one direction. AYear is the year the
    // bars were read for (the month chart's year; 0 for all years).
    T006StatsWhere RecordsWhere(TChart AChart, const T006StatsBar &ABar, bool AIsIn, int AYear) const;

    // The caption of the category without records of a known group or reason.
    static QString NoneCaption();
    // A chart's name as its list and its title show it.
    static QString ChartName(TChart AChart);

    // The sums of all bars.
    static T006StatsBar Totals(const QList<T006StatsBar> &ABars);

private:
    const TGroupList *FGroups;
};

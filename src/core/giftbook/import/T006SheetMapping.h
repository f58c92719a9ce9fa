#pragma once

#include "core/sheet/TSheetCell.h"

#include <QDate>
#include <QStringList>
#include <array>

// The fields of a gift-money record that a sheet's columns can fill.
enum T006ImportField { ifName, ifMoney, ifDirection, ifReason, ifDate, ifRemark, ifGroup, ifFieldCount };

// Which column fills which field (-1: none), and what stands for a field without a column.
struct T006SheetMapping
{
    std::array<int, ifFieldCount> Columns { -1, -1, -1, -1, -1, -1, -1 };
    // The first row holds the column titles, not a record.
    bool HasHeaderRow = true;
    // The direction of every row when no column gives it: received (true) or given.
    bool AllIn = true;
    // The day of every row when no column gives it.
    QDate AllDate;
    // The group of new friends whose row names no group of the book.
    int DefaultGroupID = 0;

    int Column(T006ImportField AField) const { return Columns[AField]; }

    // "姓名", "金额", "收/发", "事项", "日期", "备注", "分组".
    static QString FieldCaption(T006ImportField AField);
    // The guess from the titles of the first row: each field takes the first free column whose
    // title holds one of the field's words. HasHeaderRow is true when any column was taken.
    static T006SheetMapping Guess(const TSheetRow &AFirstRow);
};

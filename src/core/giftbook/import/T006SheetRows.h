#pragma once

#include "core/giftbook/import/T006SheetMapping.h"

#include <QList>

// Why a cell cannot be taken into the book.
struct T006CellIssue
{
    T006ImportField Field;
    QString Reason;
};

// One row of the sheet as a gift-money record, with the cells that were refused.
struct T006SheetRecord
{
    // The row's number in the sheet (from 1, as the spreadsheet programs count).
    int SheetRow = 0;
    QString Name;
    int Money = 0;
    bool IsIn = true;
    QString Reason;
    QDate Day;
    QString Remark;
    QString GroupName;
    QList<T006CellIssue> Issues;

    bool IsRefused() const { return !Issues.isEmpty(); }
    // The reason for the field, or empty when its cell was taken.
    QString IssueOf(T006ImportField AField) const;
};

// Turns the rows of a sheet into records by the mapping and checks every cell against what
// the book can hold. Rows without any mapped value are left out.
class T006SheetRows
{
public:
    static QList<T006SheetRecord> Check(const TSheetTable &ATable, const T006SheetMapping &AMapping);
    // One cell; false with the reason when it is refused.
    static bool ParseMoney(const TSheetCell &ACell, int &AMoney, QString &AReason);
    static bool ParseDirection(const TSheetCell &ACell, bool &AIsIn, QString &AReason);
    static bool ParseDay(const TSheetCell &ACell, QDate &ADay, QString &AReason);

    // Field sizes of the book's tables (characters).
    static constexpr int MaxNameChars = 50;
    static constexpr int MaxReasonChars = 50;
    static constexpr int MaxRemarkChars = 500;
    static constexpr int MaxGroupChars = 50;
    static constexpr int MaxMoney = 99999999;
};

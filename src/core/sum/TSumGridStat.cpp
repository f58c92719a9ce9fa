/*
 * Adds up the two kinds of grid and keeps a goods row's quantity, price and amount in step while
 * it is edited. Both sums read cells through readCell, collect the numbers of bad rows and close
 * with finish. An error does not stop a sum: the totals still cover the valid rows. Editing stores
 * the computed amount as text in the row, and DoSum_Goods later reads that text without
 * multiplying again.
 */
#include "core/sum/TSumGridStat.h"

#include "core/sum/TNumberText.h"
#include "core/sum/TSumFormat.h"

#include <QStringList>

namespace {
// Success means no bad rows, so a grid without any numbers also succeeds.
void finish(TMySumResult &AResult, const QStringList &AErrorRows)
{
    AResult.ErrorRows = AErrorRows.join(QStringLiteral("、"));
    AResult.IsSuccess = AErrorRows.isEmpty();
}

// An empty cell is no error; AHasNumber tells whether it held a number.
bool readCell(const QString &ACell, double &AValue, bool &AHasNumber)
{
    const QStringView text = QStringView(ACell).trimmed();
    AValue = 0;
    AHasNumber = false;
    if (text.isEmpty())
        return true;
    AHasNumber = TNumberText::TryToFloat(text, AValue);
    return AHasNumber;
}
} // namespace

TMySumResult TSumGridStat::DoSum_NameValues(const TSumGridCells &ACells)
{
    TMySumResult result;
    QStringList errors;
    // Rows are counted from 1, as Cell expects, so r can go straight into the error list.
    for (int r = 1; r <= ACells.Rows.size(); ++r) {
        double value = 0;
        bool hasNumber = false;
        if (!readCell(ACells.Cell(r, 1), value, hasNumber)) {
            errors.append(QString::number(r));
        } else if (hasNumber) {
            ++result.NumberCount;
            result.SumValue += value;
        }
    }
    finish(result, errors);
    return result;
}

TMySumResult TSumGridStat::DoSum_Goods(const TSumGridCells &ACells)
{
    TMySumResult result;
    QStringList errors;
    for (int r = 1; r <= ACells.Rows.size(); ++r) {
        double qty = 0, price = 0, money = 0;
        bool hasQty = false, hasPrice = false, hasMoney = false;
        const bool qtyValid = readCell(ACells.Cell(r, gcQty), qty, hasQty);
        const bool priceValid = readCell(ACells.Cell(r, gcPrice), price, hasPrice);
        const bool moneyValid = readCell(ACells.Cell(r, gcMoney), money, hasMoney);
        // One bad cell excludes the whole row: quantity "abc" with amount 10 adds nothing to
        // either total.
        const bool valid = qtyValid && priceValid && moneyValid;
        if (!valid) {
            // A row with quantity 3 and price 2 but no amount is valid yet adds nothing, not even
            // its quantity.
            errors.append(QString::number(r));
        } else if (hasMoney) {
            ++result.NumberCount;
            result.SumQty += qty;
            result.SumValue += money;
        }
    }
    finish(result, errors);
    return result;
}

void TSumGridStat::ApplyGoodsCellChange(QStringList &ARow, int AColumn)
{
    // Pads a short row so that the column indexes used below exist.
    while (ARow.size() <= gcMoney)
        ARow.append(QString());
    auto isEmpty = [&ARow](int AColumn) { return ARow.at(AColumn).trimmed().isEmpty(); };
    // Reads both factors from the row, so a missing one must be filled in before the call. 0.1 x 3
    // is stored as "0.3" because FormatG rounds away the binary remainder.
    auto product = [&ARow]() {
        double qty = 0, price = 0;
        if (TNumberText::TryToFloat(QStringView(ARow.at(gcQty)).trimmed(), qty)
            && TNumberText::TryToFloat(QStringView(ARow.at(gcPrice)).trimmed(), price))
            ARow[gcMoney] = TSumFormat::FormatG(qty * price);
        else
            ARow[gcMoney].clear();
    };
    switch (AColumn) {
    case gcQty:
        if (isEmpty(gcQty)) {
            ARow[gcQty].clear();
            ARow[gcPrice].clear();
            ARow[gcMoney].clear();
        } else {
            // Quantity "3" with no price gives price "0" and amount "0".
            if (isEmpty(gcPrice))
                ARow[gcPrice] = QStringLiteral("0");
            product();
        }
        break;
    case gcPrice:
        if (isEmpty(gcPrice)) {
            ARow[gcPrice].clear();
            ARow[gcQty].clear();
            ARow[gcMoney].clear();
        } else {
            // Price "2.5" with no quantity gives quantity "1" and amount "2.5".
            if (isEmpty(gcQty))
                ARow[gcQty] = QStringLiteral("1");
            product();
        }
        break;
    // A typed amount need not equal quantity x price, so both are cleared and the amount stays as
    // typed. Emptying the amount clears them as well.
    case gcMoney:
        ARow[gcQty].clear();
        ARow[gcPrice].clear();
        break;
    default:
        break;
    }
}

QString TSumGridStat::GoodsDisplayText(int AColumn, const QString &AText)
{
    if (AColumn != gcPrice && AColumn != gcMoney)
        return AText;
    // Blank or invalid text fails the read and is shown as it is.
    double value = 0;
    return TNumberText::TryToFloat(QStringView(AText).trimmed(), value) ? TSumFormat::Format2(value) : AText;
}

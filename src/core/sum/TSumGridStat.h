#pragma once

#include "core/sum/TMySumResult.h"
#include "core/sum/TSumInputText.h"

// The summation rules of the two sum grids, over the cells as typed.
class TSumGridStat
{
public:
    // Goods grid columns, in the order of TSumInputText::GoodsKeys.
    enum TGoodsColumn { gcGoodsName = 0, gcQty = 1, gcPrice = 2, gcMoney = 3 };

    // Names and values: each data row's trimmed value, when not empty, must be a number;
    // numbers are counted and added, other rows join the error numbers. A name without a
    // value counts nothing and is no error. IsSuccess: no invalid row.
    static TMySumResult DoSum_NameValues(const TSumGridCells &ACells);
    // Goods: a row with a non-empty quantity, price or amount that is not a number is an
    // error; otherwise a row with an amount counts: NumberCount + 1, SumQty + the quantity
    // (0 when empty), SumValue + the amount.
    static TMySumResult DoSum_Goods(const TSumGridCells &ACells);

    // Keeps a goods row consistent after the cell AColumn changed (ARow holds the four cells,
    // the changed one already with its new text):
    // A cell of blanks counts as emptied (and is emptied).
    //  - quantity set: an empty price becomes "0"; amount = quantity x price;
    //    quantity emptied: price and amount emptied;
    //  - price set: an empty quantity becomes "1"; amount = quantity x price;
    //    price emptied: quantity and amount emptied;
    //  - amount edited: quantity and price emptied.
    // The product is written by TSumFormat::FormatG; when the quantity or the price is not a
    // number the amount is emptied.
    static void ApplyGoodsCellChange(QStringList &ARow, int AColumn);
    // A cell of the price or amount column as the grid shows it: a number in "0.00", else the
    // text unchanged.
    static QString GoodsDisplayText(int AColumn, const QString &AText);
};

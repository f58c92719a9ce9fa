#pragma once

#include <QString>

// An amount in Chinese capital numerals, as written on invoices (壹佰元整, 壹元零伍分).
class TxMoney
{
public:
    // The amount rounded to fen; negative amounts get "负" in front. Up to 15 digits of fen
    // (9999亿 and more) have their place units; no text for an amount that is no number.
    static QString MoneyToBigChs(double AMoney);

    // Numerals 0 to 9, an unused place, then the place units from 万 (10^12) down to 分.
    static const QString BigChsTable;
};

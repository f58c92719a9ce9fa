#pragma once

#include "core/saymoney/TSayMoneyCurrency.h"

#include <QString>
#include <memory>
#include <vector>

// The currencies the English wording is given in, filled on creation; owns its entries.
class TSayMoneyCurrencyList
{
public:
    TSayMoneyCurrencyList();

    // 美元, 欧元, 日元, 港币, in this order.
    void InitList();
    // ALine: Chinese name, "/", English name. Adds an entry only when the line holds
    // exactly two names; the added entry, or none.
    TSayMoneyCurrency *AddOne(const QString &ALine);

    int Count() const { return int(FList.size()); }
    TSayMoneyCurrency *Items(int AIndex) const { return FList.at(size_t(AIndex)).get(); }

private:
    std::vector<std::unique_ptr<TSayMoneyCurrency>> FList;
};

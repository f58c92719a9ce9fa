/*
 * Fills a list of currencies from lines of the form "Chinese name/English name", which the
 * constructor loads once.
 */
#include "core/saymoney/TSayMoneyCurrencyList.h"

#include <QStringList>

TSayMoneyCurrencyList::TSayMoneyCurrencyList()
{
    InitList();
}

// Appends without clearing, so a second call would double the entries.
void TSayMoneyCurrencyList::InitList()
{
    AddOne(QStringLiteral("美元/US DOLLARS"));
    AddOne(QStringLiteral("欧元/EUROS"));
    AddOne(QStringLiteral("日元/JAPANESE YUAN"));
    AddOne(QStringLiteral("港币/HONG KONG DOLLARS"));
}

TSayMoneyCurrency *TSayMoneyCurrencyList::AddOne(const QString &ALine)
{
    QStringList parts;
    for (QString part : ALine.split(QLatin1Char('/'))) {
        part.remove(QLatin1Char('?'));
        part = part.trimmed();
        // Empty parts do not count, so "A//B" still yields two names.
        if (!part.isEmpty())
            parts.append(part);
    }
    if (parts.size() != 2)
        return nullptr;
    auto item = std::make_unique<TSayMoneyCurrency>();
    item->ChsName = parts.at(0);
    item->CurrencyName = parts.at(1);
    FList.push_back(std::move(item));
    // The list keeps ownership; the pointer stays valid when the vector grows, as only the
    // unique_ptr moves.
    return FList.back().get();
}

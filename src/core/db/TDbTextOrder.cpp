/*
 * Sorts texts by the collation rules for Chinese in China, using one shared collator built on
 * first use.
 */
#include "core/db/TDbTextOrder.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

const QCollator &TDbTextOrder::Collator()
{
    static const QCollator collator { QLocale(QLocale::Chinese, QLocale::China) };
    return collator;
}

void TDbTextOrder::Sort(QStringList &ATexts)
{
    const QCollator &collator = Collator();
    // The stable sort keeps texts that compare equal in their given order.
    std::stable_sort(ATexts.begin(), ATexts.end(),
        [&collator](const QString &A, const QString &B) { return collator.compare(A, B) < 0; });
}

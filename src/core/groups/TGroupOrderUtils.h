#pragma once

#include <QList>
#include <QString>

// The order users gave the groups by moving them: group keys joined by ",", kept as large
// text 1 "GroupOrderText" of the running mini-app.
class TGroupOrderUtils
{
public:
    static constexpr qint32 GroupOrderLargeID = 1;

    static QString ReadGroupOrderText();
    // The part's keys go to the end of the stored order, in the part's order (other places
    // of the same keys are dropped, as are repeated keys); false for an empty part.
    static bool SaveGroupOrderText_MergePart(const QString &APartOrderText);
    // The stored order with the part merged in, without saving.
    static QString MergePart(const QString &AOrderText, const QString &APartOrderText);

    // Keys of an order text: each entry read as a number (0 when it is none), blank entries
    // skipped, repeated keys dropped after their first place.
    static QList<qint32> SplitOrderText(const QString &AOrderText);
};

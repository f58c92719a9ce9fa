/*
 * Reads, merges and saves the order of group keys as comma-joined text. A save reads the stored
 * text, splits it into keys, moves the part's keys to the end and writes the whole text back.
 */
#include "core/groups/TGroupOrderUtils.h"

#include "core/db/TLargeTextUtils.h"

#include <QStringList>

QString TGroupOrderUtils::ReadGroupOrderText()
{
    return TLargeTextUtils::ReadFromDB(GroupOrderLargeID);
}

QList<qint32> TGroupOrderUtils::SplitOrderText(const QString &AOrderText)
{
    QList<qint32> ids;
    for (const QString &entry : AOrderText.split(QLatin1Char(','))) {
        const QString s = entry.trimmed();
        if (s.isEmpty())
            continue;
        const qint32 id = s.toInt();
        if (!ids.contains(id))
            ids.append(id);
    }
    return ids;
}

QString TGroupOrderUtils::MergePart(const QString &AOrderText, const QString &APartOrderText)
{
    QList<qint32> ids = SplitOrderText(AOrderText);
    // Example: "1,2,3,4" with the part "3,1" becomes 1,2,4,3 and then 2,4,3,1.
    for (const qint32 id : SplitOrderText(APartOrderText)) {
        ids.removeAll(id);
        ids.append(id);
    }
    QStringList out;
    for (const qint32 id : ids)
        out.append(QString::number(id));
    return out.join(QLatin1Char(','));
}

bool TGroupOrderUtils::SaveGroupOrderText_MergePart(const QString &APartOrderText)
{
    // A blank part stops here, before the stored text is read or written.
    if (APartOrderText.trimmed().isEmpty())
        return false;
    return TLargeTextUtils::SaveToDB(
        GroupOrderLargeID, QStringLiteral("GroupOrderText"), MergePart(ReadGroupOrderText(), APartOrderText));
}

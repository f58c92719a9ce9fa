/*
 * Collects rejected lines in the order they are added and turns their positions into text for the
 * user.
 */
#include "core/sum/TErrorList.h"

#include <QStringList>

void TErrorList::AddOne(qint32 ALineIndex, const QString &ALineString, const QString &ANumberString)
{
    FItems.append(TError(ALineIndex, ALineString, ANumberString));
}

QString TErrorList::GetLineIndexs() const
{
    QStringList numbers;
    numbers.reserve(FItems.size());
    // Stored indexes count from 0, so index 4 is listed as "5".
    for (const TError &e : FItems)
        numbers.append(QString::number(e.FLineIndex + 1));
    return numbers.join(QStringLiteral("、"));
}

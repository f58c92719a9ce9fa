/*
 * Keeps a list of name and value pairs, searched one by one without regard to case. SetValue
 * replaces in place, so the first spelling of a name stays.
 */
#include "core/db/TDbParams.h"

void TDbParams::SetValue(const QString &AName, const QVariant &AValue)
{
    for (TDbParam &p : FItems) {
        if (p.Name.compare(AName, Qt::CaseInsensitive) == 0) {
            p.Value = AValue;
            return;
        }
    }
    FItems.append({ AName, AValue });
}

QVariant TDbParams::Value(const QString &AName, bool *AFound) const
{
    for (qsizetype i = FItems.size() - 1; i >= 0; --i) {
        if (FItems.at(i).Name.compare(AName, Qt::CaseInsensitive) == 0) {
            // Tells a name bound to a null value from a missing one.
            if (AFound)
                *AFound = true;
            return FItems.at(i).Value;
        }
    }
    if (AFound)
        *AFound = false;
    return QVariant();
}

bool TDbParams::Contains(const QString &AName) const
{
    bool found = false;
    Value(AName, &found);
    return found;
}

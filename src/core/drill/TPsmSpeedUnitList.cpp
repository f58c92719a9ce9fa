/*
 * Builds the fixed choice of speed units and finds them by name. Each unit sets either Minutes or
 * Questions and leaves the other at 0, which decides the form of its caption.
 */
#include "core/drill/TPsmSpeedUnitList.h"

TPsmSpeedUnitList *PsmSpeedUnitList = nullptr;

QString TPsmSpeedUnit::MenuCaption() const
{
    if (IsMinutesUnit())
        return QStringLiteral("xx题 / %1分钟").arg(Minutes);
    return QStringLiteral("xx分钟xx秒 / %1题").arg(Questions);
}

void TPsmSpeedUnitList::Init_List()
{
    // Emptying first lets the method run again without duplicates, but ends pointers and
    // references handed out earlier.
    FItems.clear();
    for (int minutes : { 1, 5, 6, 8, 10 })
        FItems.append({ QStringLiteral("%1Minutes").arg(minutes), minutes, 0 });
    for (int questions : { 1, 10, 20, 50, 60, 80, 100, 120 })
        FItems.append({ QStringLiteral("%1Questions").arg(questions), 0, questions });
}

const TPsmSpeedUnit *TPsmSpeedUnitList::Find_ByName(const QString &AName) const
{
    for (const TPsmSpeedUnit &unit : FItems)
        if (unit.SpeedUnitName.compare(AName.trimmed(), Qt::CaseInsensitive) == 0)
            return &unit;
    return nullptr;
}

const TPsmSpeedUnit &TPsmSpeedUnitList::Find_OrDefault(const QString &AName) const
{
    const TPsmSpeedUnit *unit = Find_ByName(AName);
    // The second lookup is dereferenced unchecked, so Init_List must keep 5 among its minutes.
    return unit ? *unit : *Find_ByName(QLatin1String(DefaultUnitName));
}

#pragma once

#include <QList>
#include <QString>

// A unit of the speed display: questions per some minutes, or the time of some questions.
struct TPsmSpeedUnit
{
    QString SpeedUnitName;
    int Minutes = 0;
    int Questions = 0;
    bool IsMinutesUnit() const { return Minutes > 0; }
    // "xx题 / 5分钟" or "xx分钟xx秒 / 10题".
    QString MenuCaption() const;
};

class TPsmSpeedUnitList
{
public:
    TPsmSpeedUnitList() { Init_List(); }
    // The minutes units, then the questions units.
    void Init_List();
    int Count() const { return int(FItems.size()); }
    const TPsmSpeedUnit &Items(int AIndex) const { return FItems.at(AIndex); }
    // Without regard to case; null when unknown.
    const TPsmSpeedUnit *Find_ByName(const QString &AName) const;
    // The unit of the name, "5Minutes" when unknown.
    const TPsmSpeedUnit &Find_OrDefault(const QString &AName) const;

    static constexpr auto DefaultUnitName = "5Minutes";

private:
    QList<TPsmSpeedUnit> FItems;
};

extern TPsmSpeedUnitList *PsmSpeedUnitList;

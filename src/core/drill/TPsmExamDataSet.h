#pragma once

#include <QStringList>

class TDbDataSet;

// The calculated fields of the records grid over t_Psm_Exam: the end time, the rule and
// pupil names, the kind of exercise, the rate and the speed in the chosen unit.
class TPsmExamDataSet
{
public:
    static void DeclareCalcFields(TDbDataSet *ds);
    // ASpeedUnitName: the unit of the speed column (see TPsmSpeedUnitList).
    static void CalcFields(TDbDataSet *ds, const QString &ASpeedUnitName);
    // The texts of the calculated fields for the current row, in the order declared.
    static QStringList RowTexts(TDbDataSet *ds, const QString &ASpeedUnitName);
    // Whether one of those texts holds AKey.
    static bool RowHolds(TDbDataSet *ds, const QString &ASpeedUnitName, const QString &AKey);
};

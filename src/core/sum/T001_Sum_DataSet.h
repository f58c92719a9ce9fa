#pragma once

#include <QString>

class TDbDataSet;

// The display values of the history of saved sums, as calculated fields of a dataset over
// t_001_Sum ("select * from t_001_Sum").
class T001_Sum_DataSet
{
public:
    // Declares the four calculated fields (before the dataset is opened).
    static void DeclareCalcFields(TDbDataSet *ds);
    // Fills all four for the current row (an OnCalcFields handler).
    static void CalcFields(TDbDataSet *ds);

    // "Calc_InputValuesText": number lines as one line (TSumInputText::Desc_NumberLines), the
    // stored text of other kinds unchanged.
    static void Calc_InputValuesText(TDbDataSet *ds);
    // "Calc_CreationDateTime": "yyyy-MM-dd HH:mm".
    static void Calc_CreationDateTime(TDbDataSet *ds);
    // "Calc_NumberCount_SumQty": NumberCount as "%d", for goods SumQty as "%g".
    static void Calc_NumberCount_SumQty(TDbDataSet *ds);
    // "Calc_SumValue": SumValue as "%g", for goods "￥%.2f".
    static void Calc_SumValue(TDbDataSet *ds);

    // The same values from the columns' values.
    static QString InputValuesTextDisplay(qint32 AKind, const QString &AInputValuesText);
    static QString NumberCountSumQtyDisplay(qint32 AKind, qint32 ANumberCount, double ASumQty);
    static QString SumValueDisplay(qint32 AKind, double ASumValue);
};

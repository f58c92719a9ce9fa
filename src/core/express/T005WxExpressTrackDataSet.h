#pragma once

#include <QDateTime>
#include <QString>

class TDbDataSet;

// The calculated fields of the shipment grid over "select * from t_005_WxExpress_Track".
class T005WxExpressTrackDataSet
{
public:
    // Declares "Calc_CompanyName", "Calc_ReceiverAddress" and "Calc_CreationDateTime"
    // (before the dataset is opened).
    static void DeclareCalcFields(TDbDataSet *ds);
    // Fills all three for the current row (an OnCalcFields handler).
    static void CalcFields(TDbDataSet *ds);

    // The company's name by CompanyID, empty when the list does not know it.
    static void Calc_CompanyName(TDbDataSet *ds);
    // The receiver as one line (TMyUtil::GetLine_ReceiverAddress).
    static void Calc_ReceiverAddress(TDbDataSet *ds);
    // "yyyy-MM-dd", followed by "(今天)", "(昨天)" or "(前天)" for a day 0, 1 or 2 days back.
    static void Calc_CreationDateTime(TDbDataSet *ds);

    static QString CreationDateTimeDisplay(const QDateTime &ACreation, const QDateTime &ANow);
};

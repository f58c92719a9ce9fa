/*
 * Fills three display columns of the shipment grid from the stored columns of the current row.
 * DeclareCalcFields has to run before the dataset opens, and CalcFields then computes the texts
 * row by row. A missing source column gives empty text, and a missing target column is passed
 * over.
 */
#include "core/express/T005WxExpressTrackDataSet.h"

#include "core/db/TDbDataSet.h"
#include "core/express/T005ExpressCompanyList.h"
#include "core/express/TMyUtil.h"
#include "core/util/TClock.h"

namespace {
void setText(TDbDataSet *ds, const QString &AFieldName, const QString &AText)
{
    if (TDbField *f = ds->FindField(AFieldName))
        f->SetAsString(AText);
}
} // namespace

void T005WxExpressTrackDataSet::DeclareCalcFields(TDbDataSet *ds)
{
    // These sizes match the cuts made below: 200 characters for the address, 50 for the date text.
    // A change here needs the same change there.
    ds->AddCalcField(QStringLiteral("Calc_CompanyName"), TFieldType::ftString, 50);
    ds->AddCalcField(QStringLiteral("Calc_ReceiverAddress"), TFieldType::ftString, 200);
    ds->AddCalcField(QStringLiteral("Calc_CreationDateTime"), TFieldType::ftString, 50);
}

void T005WxExpressTrackDataSet::CalcFields(TDbDataSet *ds)
{
    Calc_CompanyName(ds);
    Calc_ReceiverAddress(ds);
    Calc_CreationDateTime(ds);
}

void T005WxExpressTrackDataSet::Calc_CompanyName(TDbDataSet *ds)
{
    const TDbField *id = ds->FindField(QStringLiteral("CompanyID"));
    setText(ds, QStringLiteral("Calc_CompanyName"),
        id ? ExpressCompanyList->GetCompanyName_ByCompanyID(id->AsInteger()) : QString());
}

void T005WxExpressTrackDataSet::Calc_ReceiverAddress(TDbDataSet *ds)
{
    const TDbField *address = ds->FindField(QStringLiteral("ReceiverAddress"));
    // The cut comes after the lines are joined, so it counts the commas that replaced the line
    // breaks.
    setText(ds, QStringLiteral("Calc_ReceiverAddress"),
        address ? TMyUtil::GetLine_ReceiverAddress(address->AsString()).left(200) : QString());
}

void T005WxExpressTrackDataSet::Calc_CreationDateTime(TDbDataSet *ds)
{
    const TDbField *creation = ds->FindField(QStringLiteral("CreationDateTime"));
    // The current time is passed in, so the display text depends on its two arguments alone.
    setText(ds, QStringLiteral("Calc_CreationDateTime"),
        creation ? CreationDateTimeDisplay(creation->AsDateTime(), TClock::Now()) : QString());
}

QString T005WxExpressTrackDataSet::CreationDateTimeDisplay(const QDateTime &ACreation, const QDateTime &ANow)
{
    if (!ACreation.isValid())
        return QString();
    QString text = ACreation.toString(QStringLiteral("yyyy-MM-dd"));
    // Calendar days count, not spans of 24 hours: a shipment made at 23:50 reads as yesterday at
    // 00:10. Days further back and days in the future (a negative count) get the bare date.
    switch (ACreation.date().daysTo(ANow.date())) {
    case 0:
        text += QStringLiteral("(今天)");
        break;
    case 1:
        text += QStringLiteral("(昨天)");
        break;
    case 2:
        text += QStringLiteral("(前天)");
        break;
    default:
        break;
    }
    return text.left(50);
}

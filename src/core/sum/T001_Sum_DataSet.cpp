/*
 * Turns the raw columns of a saved sum into display text. DeclareCalcFields adds the calculated
 * fields, and CalcFields later fills them for the current row through one method per field. Those
 * methods read columns by name, pass the values to the static display functions, which choose a
 * format by kind, and write the text back. Missing columns fall back to 0 or empty text.
 */
#include "core/sum/T001_Sum_DataSet.h"

#include "core/db/TDbDataSet.h"
#include "core/sum/T001_Sum.h"
#include "core/sum/TSumFormat.h"
#include "core/sum/TSumInputText.h"

namespace {
qint32 kindOf(const TDbDataSet *ds)
{
    // Without a Kind column the result is 0, which is then displayed as number lines.
    const TDbField *kind = ds->FindField(QStringLiteral("Kind"));
    return kind ? kind->AsInteger() : 0;
}

void setText(TDbDataSet *ds, const QString &AFieldName, const QString &AText)
{
    // A dataset that never declared the calculated field is left untouched.
    if (TDbField *f = ds->FindField(AFieldName))
        f->SetAsString(AText);
}

double floatOf(const TDbDataSet *ds, const QString &AFieldName)
{
    const TDbField *f = ds->FindField(AFieldName);
    return f ? f->AsFloat() : 0.0;
}
} // namespace

void T001_Sum_DataSet::DeclareCalcFields(TDbDataSet *ds)
{
    ds->AddCalcField(QStringLiteral("Calc_InputValuesText"), TFieldType::ftMemo);
    // The names must match those used by the Calc_ methods, or the texts are silently not set. The
    // date format yields 16 characters, which fit in 20.
    ds->AddCalcField(QStringLiteral("Calc_CreationDateTime"), TFieldType::ftString, 20);
    ds->AddCalcField(QStringLiteral("Calc_NumberCount_SumQty"), TFieldType::ftString, 30);
    ds->AddCalcField(QStringLiteral("Calc_SumValue"), TFieldType::ftString, 40);
}

void T001_Sum_DataSet::CalcFields(TDbDataSet *ds)
{
    Calc_InputValuesText(ds);
    Calc_CreationDateTime(ds);
    Calc_NumberCount_SumQty(ds);
    Calc_SumValue(ds);
}

void T001_Sum_DataSet::Calc_InputValuesText(TDbDataSet *ds)
{
    const TDbField *text = ds->FindField(QStringLiteral("InputValuesText"));
    setText(ds, QStringLiteral("Calc_InputValuesText"),
        InputValuesTextDisplay(kindOf(ds), text ? text->AsString() : QString()));
}

void T001_Sum_DataSet::Calc_CreationDateTime(TDbDataSet *ds)
{
    // A null timestamp becomes empty text instead of a formatted date.
    const TDbField *created = ds->FindField(QStringLiteral("CreationDateTime"));
    setText(ds, QStringLiteral("Calc_CreationDateTime"),
        created && !created->IsNull() ? created->AsDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QString());
}

void T001_Sum_DataSet::Calc_NumberCount_SumQty(TDbDataSet *ds)
{
    const TDbField *count = ds->FindField(QStringLiteral("NumberCount"));
    setText(ds, QStringLiteral("Calc_NumberCount_SumQty"),
        NumberCountSumQtyDisplay(kindOf(ds), count ? count->AsInteger() : 0, floatOf(ds, QStringLiteral("SumQty"))));
}

void T001_Sum_DataSet::Calc_SumValue(TDbDataSet *ds)
{
    setText(ds, QStringLiteral("Calc_SumValue"), SumValueDisplay(kindOf(ds), floatOf(ds, QStringLiteral("SumValue"))));
}

QString T001_Sum_DataSet::InputValuesTextDisplay(qint32 AKind, const QString &AInputValuesText)
{
    return T001_Sum::IsNumberLinesKind(AKind) ? TSumInputText::Desc_NumberLines(AInputValuesText) : AInputValuesText;
}

QString T001_Sum_DataSet::NumberCountSumQtyDisplay(qint32 AKind, qint32 ANumberCount, double ASumQty)
{
    // With a count of 3 and a quantity of 7.5, goods show the quantity and the other kinds show
    // "3".
    return AKind == T001_Sum::kGoods ? TSumFormat::FormatG(ASumQty) : QString::number(ANumberCount);
}

QString T001_Sum_DataSet::SumValueDisplay(qint32 AKind, double ASumValue)
{
    // Only goods are shown as money; number lines and name values share the general format.
    return AKind == T001_Sum::kGoods ? TSumFormat::FormatMoney(ASumValue) : TSumFormat::FormatG(ASumValue);
}

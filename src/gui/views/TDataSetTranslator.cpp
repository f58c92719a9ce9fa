/*
 * Lays out a dataset's fields from the text lines in LangStrings1. Each pass hides all fields,
 * then shows the ones its lines name and moves each to the end, so the order of the lines becomes
 * the order of the fields. The default section sets up the fields; a subsection, applied later,
 * can choose and order them anew without repeating their captions.
 */
#include "gui/views/TDataSetTranslator.h"

#include "core/db/TDbDataSet.h"

#include <QWidget>

TDataSetTranslator::TDataSetTranslator(QObject *AOwner)
    : QObject(AOwner)
{ }

void TDataSetTranslator::HideAllFields()
{
    for (TDbField *field : FDataSet->Fields())
        field->SetVisible(false);
}

void TDataSetTranslator::MoveToEnd(TDbField *AField)
{
    // For fields A, B, C and lines naming C, then A, the order goes from A, B, C to B, C, A: the
    // shown ones follow the lines, and hidden B stays in front.
    AField->SetIndex(FDataSet->FieldCount() - 1);
}

void TDataSetTranslator::Apply(TDbField *AField, const TLineParts &AParts)
{
    if (!AParts.DisplayLabel.isEmpty())
        AField->SetDisplayLabel(AParts.DisplayLabel);
    const TFieldType type = AField->DataType();
    if (!AParts.DisplayFormat.isEmpty() && (IsNumericFieldType(type) || IsDateTimeFieldType(type)))
        AField->SetDisplayFormat(AParts.DisplayFormat);
    AField->SetAlignment(AParts.Alignment);
    AField->SetDisplayWidth(AParts.Width);
}

void TDataSetTranslator::TranslateDataSet_Default()
{
    if (!FDataSet)
        return;
    const QStringList lines = TTranslatorLines::DefaultSection(LangStrings1);
    // A missing section leaves the dataset as it is; hiding first would blank it.
    if (lines.isEmpty())
        return;
    HideAllFields();
    for (const QString &line : lines) {
        TLineParts parts;
        if (!TTranslatorLines::ParseLine(line, parts))
            continue;
        TDbField *field = FDataSet->FindField(parts.FieldName);
        if (!field)
            continue;
        Apply(field, parts);
        if (parts.IsVisible) {
            field->SetVisible(true);
            MoveToEnd(field);
        }
    }
}

void TDataSetTranslator::TranslateDataSet_SubSection(const QString &ASectionName)
{
    if (!FDataSet)
        return;
    const QStringList lines = TTranslatorLines::Section(LangStrings1, ASectionName);
    if (lines.isEmpty())
        return;
    HideAllFields();
    for (const QString &line : lines) {
        // Subsection lines count only with a leading comma.
        if (!line.startsWith(QLatin1Char(',')))
            continue;
        const QString rest = line.mid(1).trimmed();
        // A bare name, as in ",FRIENDNAME", shows the field with the settings it already has; a
        // longer line is parsed and applied below.
        if (TDbField *field = FDataSet->FindField(rest)) {
            field->SetVisible(true);
            MoveToEnd(field);
            continue;
        }
        TLineParts parts;
        if (!TTranslatorLines::ParseLine(rest, parts))
            continue;
        TDbField *field = FDataSet->FindField(parts.FieldName);
        if (!field)
            continue;
        Apply(field, parts);
        field->SetVisible(true);
        MoveToEnd(field);
    }
}

void TDataSetTranslator::TranslateDataSet_Form(QWidget *AForm)
{
    if (!AForm)
        return;
    TranslateDataSet_SubSection(QString::fromLatin1(AForm->metaObject()->className()));
    // If both sections have lines, this one hides the fields again and decides which are shown;
    // captions and widths from the first remain unless set anew.
    TranslateDataSet_SubSection(AForm->objectName());
}

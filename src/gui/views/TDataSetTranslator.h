#pragma once

#include "gui/views/TTranslatorLines.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

class TDbDataSet;
class TDbField;
class QWidget;

// Gives the fields of a dataset their captions, widths, alignment, display formats,
// visibility and order from configuration lines, one line per field:
//   "FRIENDNAME,亲友姓名,25,left"   shown, in the order of the lines
//   "/REMARK,备注,40,left"          set up but hidden
//   "FRIENDID"                     (fewer than four parts) hidden
// Lines before the first "[Name]" header form the default section.
class TDataSetTranslator : public QObject
{
    Q_OBJECT
public:
    explicit TDataSetTranslator(QObject *AOwner = nullptr);

    TDbDataSet *DataSet() const { return FDataSet; }
    void SetDataSet(TDbDataSet *ADataSet) { FDataSet = ADataSet; }
    QStringList LangStrings1;
    QStringList LangStrings2; // kept, not read

    void TranslateDataSet() { TranslateDataSet_Default(); }
    void TranslateDataSet_Default();
    void TranslateDataSet_SubSection(const QString &ASectionName);
    // The section named after the form's class, then the one named after the form.
    void TranslateDataSet_Form(QWidget *AForm);

private:
    void HideAllFields();
    void MoveToEnd(TDbField *AField);
    void Apply(TDbField *AField, const TLineParts &AParts);

    QPointer<TDbDataSet> FDataSet;
};

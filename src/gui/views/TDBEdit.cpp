/*
 * Couples a one-line edit to a field through a TFieldDataLink. DataChange loads the field's limit,
 * read-only state and text; typing marks the link modified, and OnUpdateData writes the text to
 * the field when the link asks for it. Characters the field cannot take are stopped earlier, in
 * keyPressEvent.
 */
#include "gui/views/TDBEdit.h"

#include "core/db/TDbField.h"
#include "gui/views/TBoundControlUtils.h"
#include "gui/views/TFieldDataLink.h"

#include <QKeyEvent>

TDBEdit::TDBEdit(QWidget *AParent)
    : TLimitedLineEdit(AParent)
    , FDataLink(new TFieldDataLink(this))
{
    connect(FDataLink, &TFieldDataLink::DataChange, this, &TDBEdit::DataChange);
    FDataLink->OnUpdateData = [this] {
        TDbField *field = FDataLink->Field();
        // An emptied number or date is cleared, not converted from an empty string; a text field
        // takes the empty text itself.
        if (text().isEmpty() && !IsTextFieldType(field->DataType()))
            field->Clear();
        else
            TBoundControlUtils::SetFieldText(field, text());
    };
    // textEdited fires for the user's changes but not for setText, so DataChange needs no guard
    // flag.
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (TBoundControlUtils::EditOrBeep(FDataLink))
            FDataLink->Modified();
        else
            DataChange();
    });
    DataChange();
}

TDbDataSource *TDBEdit::DataSource() const
{
    return FDataLink->DataSource();
}
void TDBEdit::SetDataSource(TDbDataSource *ADataSource)
{
    FDataLink->SetDataSource(ADataSource);
}
QString TDBEdit::DataField() const
{
    return FDataLink->FieldName();
}
void TDBEdit::SetDataField(const QString &AFieldName)
{
    FDataLink->SetFieldName(AFieldName);
}
bool TDBEdit::DataReadOnly() const
{
    return FDataLink->ReadOnly();
}
TDbField *TDBEdit::Field() const
{
    return FDataLink->Field();
}

void TDBEdit::SetDataReadOnly(bool AValue)
{
    FDataLink->SetReadOnly(AValue);
    DataChange();
}

void TDBEdit::DataChange()
{
    const TDbField *field = FDataLink->Field();
    // The limit precedes the text: setText cuts to the limit in force, and a shorter one left from
    // another field would lose characters.
    setMaxLength(TBoundControlUtils::EditMaxLength(field));
    setReadOnly(TBoundControlUtils::IsReadOnly(FDataLink));
    setText(field ? field->AsString() : QString());
}

void TDBEdit::keyPressEvent(QKeyEvent *AEvent)
{
    const QString typed = AEvent->text();
    // Keys without a printable character, such as Backspace or the arrows, skip the test and keep
    // working for every field type.
    if (typed.size() == 1 && typed.at(0).isPrint()
        && !TBoundControlUtils::IsValidChar(FDataLink->Field(), typed.at(0))) {
        TBoundControlUtils::Beep();
        AEvent->accept();
        return;
    }
    TLimitedLineEdit::keyPressEvent(AEvent);
}

void TDBEdit::focusOutEvent(QFocusEvent *AEvent)
{
    TLimitedLineEdit::focusOutEvent(AEvent);
    TBoundControlUtils::WriteOnExit(this, FDataLink, [this] { selectAll(); });
}

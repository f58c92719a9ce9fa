/*
 * Couples an editable combo box to a dataset field through a TFieldDataLink. The link's DataChange
 * signal brings the field's text into the edit; typing or picking goes through UserChanged, which
 * marks the link modified, and the link's OnUpdateData callback later writes the text to the
 * field. FShowing tells the two directions apart, because editTextChanged fires for the program's
 * changes as well as the user's.
 */
#include "gui/views/TDBComboBox.h"

#include "core/db/TDbField.h"
#include "gui/views/TBoundControlUtils.h"
#include "gui/views/TFieldDataLink.h"
#include "gui/views/TLimitedLineEdit.h"

#include <QAbstractItemView>

TDBComboBox::TDBComboBox(QWidget *AParent)
    : QComboBox(AParent)
    , FDataLink(new TFieldDataLink(this))
{
    setEditable(true);
    setLineEdit(new TLimitedLineEdit(this));
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(20);
    connect(FDataLink, &TFieldDataLink::DataChange, this, &TDBComboBox::DataChange);
    FDataLink->OnUpdateData = [this] { TBoundControlUtils::SetFieldText(FDataLink->Field(), currentText()); };
    connect(this, &QComboBox::editTextChanged, this, &TDBComboBox::UserChanged);
    DataChange();
}

TDbDataSource *TDBComboBox::DataSource() const
{
    return FDataLink->DataSource();
}
void TDBComboBox::SetDataSource(TDbDataSource *ADataSource)
{
    FDataLink->SetDataSource(ADataSource);
}
QString TDBComboBox::DataField() const
{
    return FDataLink->FieldName();
}
void TDBComboBox::SetDataField(const QString &AFieldName)
{
    FDataLink->SetFieldName(AFieldName);
}
bool TDBComboBox::DataReadOnly() const
{
    return FDataLink->ReadOnly();
}
TDbField *TDBComboBox::Field() const
{
    return FDataLink->Field();
}

void TDBComboBox::SetDataReadOnly(bool AValue)
{
    FDataLink->SetReadOnly(AValue);
    DataChange();
}

void TDBComboBox::SetItems(const QStringList &AItems)
{
    // Emptying and refilling the list can change the edit's text, which UserChanged would
    // otherwise take for typing.
    FShowing = true;
    clear();
    addItems(AItems);
    FShowing = false;
    if (!FDataLink->IsModified())
        DataChange();
}

void TDBComboBox::DataChange()
{
    const TDbField *field = FDataLink->Field();
    lineEdit()->setMaxLength(TBoundControlUtils::EditMaxLength(field));
    lineEdit()->setReadOnly(TBoundControlUtils::IsReadOnly(FDataLink));
    FShowing = true;
    const QString text = field ? field->AsString() : QString();
    // The index comes before the text because setCurrentIndex rewrites the edit. A text that is
    // not in the list gives index -1, which blanks the edit, and setEditText then puts the text
    // back.
    setCurrentIndex(findText(text));
    setEditText(text);
    FShowing = false;
}

void TDBComboBox::UserChanged()
{
    if (FShowing)
        return;
    // The edit already holds the new text here, so a refusal has to reload the field's.
    if (!TBoundControlUtils::EditOrBeep(FDataLink)) {
        DataChange();
        return;
    }
    FDataLink->Modified();
}

void TDBComboBox::showPopup()
{
    // Nothing to pick while the record cannot be edited.
    if (!TBoundControlUtils::EditOrBeep(FDataLink))
        return;
    QComboBox::showPopup();
}

void TDBComboBox::focusOutEvent(QFocusEvent *AEvent)
{
    QComboBox::focusOutEvent(AEvent);
    // The list taking the focus is not leaving the control.
    if (view() && view()->isVisible())
        return;
    TBoundControlUtils::WriteOnExit(this, FDataLink, [this] { lineEdit()->selectAll(); });
}

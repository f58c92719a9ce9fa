/*
 * Couples a drop-down list to an integer field through a TFieldDataLink, using the key stored as
 * each item's data. DataChange selects the item whose key the field holds, and UserPicked sends
 * the picked item's key back through OnUpdateData. Because lists may be filled before or after the
 * field has a value, the handlers on the model's row signals also look for the field's key among
 * newly added items. Key presses, the wheel and opening the list are each checked first, so that a
 * record that cannot be edited keeps its selection.
 */
#include "gui/views/TDBIDComboBox.h"

#include "core/db/TDbField.h"
#include "gui/views/TBoundControlUtils.h"
#include "gui/views/TFieldDataLink.h"

#include <QAbstractItemView>
#include <QKeyEvent>

TDBIDComboBox::TDBIDComboBox(QWidget *AParent)
    : QComboBox(AParent)
    , FDataLink(new TFieldDataLink(this))
{
    setEditable(false);
    setMaxVisibleItems(20);
    connect(FDataLink, &TFieldDataLink::DataChange, this, &TDBIDComboBox::DataChange);
    FDataLink->OnUpdateData = [this] { FDataLink->Field()->SetAsInteger(SelectedKey()); };
    // activated fires for the user's picks but not for setCurrentIndex, so selecting from the
    // field is never mistaken for a pick.
    connect(this, &QComboBox::activated, this, &TDBIDComboBox::UserPicked);
    // Items added in any way (also by the database object's fillers) select from the field;
    // the first item the list picks by itself is not the field's choice.
    connect(model(), &QAbstractItemModel::rowsAboutToBeInserted, this, [this] { FIndexBeforeInsert = currentIndex(); });
    connect(model(), &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int AFirst, int ALast) {
        // With field key 7 and items keyed 3, 7, 9 added in turn: the combo selects 3 by itself,
        // which is undone here as nothing was selected before; 7 is then selected as it arrives,
        // and adding 9 leaves it selected.
        if (FIndexBeforeInsert < 0)
            setCurrentIndex(-1);
        SelectFieldKeyAmong(AFirst, ALast);
    });
}

TDbDataSource *TDBIDComboBox::DataSource() const
{
    return FDataLink->DataSource();
}
void TDBIDComboBox::SetDataSource(TDbDataSource *ADataSource)
{
    FDataLink->SetDataSource(ADataSource);
}
QString TDBIDComboBox::DataField() const
{
    return FDataLink->FieldName();
}
void TDBIDComboBox::SetDataField(const QString &AFieldName)
{
    FDataLink->SetFieldName(AFieldName);
}
bool TDBIDComboBox::DataReadOnly() const
{
    return FDataLink->ReadOnly();
}
void TDBIDComboBox::SetDataReadOnly(bool AValue)
{
    FDataLink->SetReadOnly(AValue);
}
TDbField *TDBIDComboBox::Field() const
{
    return FDataLink->Field();
}

void TDBIDComboBox::AddItem(const QString &AText, int AKey)
{
    addItem(AText, AKey);
}

void TDBIDComboBox::SetItems(const QList<QPair<QString, int>> &AItems)
{
    clear();
    for (const auto &item : AItems)
        addItem(item.first, item.second);
}

int TDBIDComboBox::KeyOfItem(int AIndex) const
{
    return itemData(AIndex).toInt();
}

int TDBIDComboBox::SelectedKey() const
{
    // An item stored without a key also reads as 0, the same as no selection.
    return currentIndex() >= 0 ? KeyOfItem(currentIndex()) : 0;
}

bool TDBIDComboBox::SelectKey(int AKey)
{
    for (int i = 0; i < count(); ++i)
        if (KeyOfItem(i) == AKey) {
            setCurrentIndex(i);
            return true;
        }
    return false;
}

// Only the new items can hold the field's key when it was not among the old ones: a list filled
// item by item stays linear (a book has thousands of friends).
void TDBIDComboBox::SelectFieldKeyAmong(int AFirst, int ALast)
{
    // An open list is left alone, so the user's place in it does not jump.
    if (view() && view()->isVisible())
        return;
    const int key = FieldKey();
    if (currentIndex() >= 0 && KeyOfItem(currentIndex()) == key)
        return;
    // Another item is selected although the field's key differs, so the right one may be among the
    // old items and the whole list is searched.
    if (currentIndex() >= 0) {
        DataChange();
        return;
    }
    // For 3000 items added singly without a match this makes 3000 comparisons, where searching the
    // whole list each time would make about 4.5 million.
    for (int i = AFirst; i <= ALast; ++i)
        if (KeyOfItem(i) == key) {
            setCurrentIndex(i);
            return;
        }
}

void TDBIDComboBox::DataChange()
{
    if (view() && view()->isVisible())
        return;
    SelectKey(FieldKey());
}

int TDBIDComboBox::FieldKey() const
{
    const TDbField *field = FDataLink->Field();
    // An item with key 0 therefore stands for an empty field and is selected for it.
    return field && !field->IsNull() ? field->AsInteger() : 0;
}

void TDBIDComboBox::UserPicked()
{
    if (!TBoundControlUtils::EditOrBeep(FDataLink)) {
        DataChange();
        return;
    }
    FDataLink->Modified();
    // A pick is written at once, not on leaving the control; the callback is empty because a list
    // has no text to select.
    TBoundControlUtils::WriteOnExit(this, FDataLink, [] {});
}

void TDBIDComboBox::showPopup()
{
    if (!TBoundControlUtils::EditOrBeep(FDataLink))
        return;
    QComboBox::showPopup();
}

void TDBIDComboBox::keyPressEvent(QKeyEvent *AEvent)
{
    // Keys that would pick another item are refused while the record cannot be edited.
    const bool navigation = AEvent->key() == Qt::Key_Tab || AEvent->key() == Qt::Key_Backtab
        || AEvent->key() == Qt::Key_Escape || AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter;
    if (!navigation && !FDataLink->CanModify()) {
        TBoundControlUtils::Beep();
        AEvent->accept();
        return;
    }
    QComboBox::keyPressEvent(AEvent);
}

void TDBIDComboBox::wheelEvent(QWheelEvent *AEvent)
{
    // Turning the wheel over the closed combo would pick another item, so the event is dropped
    // before the selection moves.
    if (!FDataLink->CanModify())
        return;
    QComboBox::wheelEvent(AEvent);
}

void TDBIDComboBox::focusOutEvent(QFocusEvent *AEvent)
{
    QComboBox::focusOutEvent(AEvent);
    if (view() && view()->isVisible())
        return;
    TBoundControlUtils::WriteOnExit(this, FDataLink, [] {});
}

/*
 * Couples a date edit to a date-time field through a TFieldDataLink. Field changes reach the
 * picker through DataChange, and a new day goes straight into the field in PickerChange, without
 * waiting for the focus to leave. Two flags keep these paths from feeding each other: FShowing
 * while the field is being shown, FAllowChange while the picker is writing. Losing the focus then
 * asks the link to update the record.
 */
#include "gui/views/TDBDateTimePicker.h"

#include "core/db/EDbError.h"
#include "core/db/TDbField.h"
#include "gui/views/TBoundControlUtils.h"
#include "gui/views/TFieldDataLink.h"
#include "gui/views/TxDateTime.h"

#include <QPointer>
#include <QTimer>

TDBDateTimePicker::TDBDateTimePicker(QWidget *AParent)
    : QDateEdit(AParent)
    , FDataLink(new TFieldDataLink(this))
{
    setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    setCalendarPopup(true);
    // The zero date is what DataChange shows for a null value or no field, so the range must reach
    // down to it; setDate would clip an earlier date to the minimum.
    setMinimumDate(TxDateTime::ZeroDateTime().date());
    connect(FDataLink, &TFieldDataLink::DataChange, this, &TDBDateTimePicker::DataChange);
    FDataLink->OnUpdateData = [this] { FDataLink->Field()->SetAsDateTime(TxDateTime::DayStart(date())); };
    connect(this, &QDateEdit::dateChanged, this, &TDBDateTimePicker::PickerChange);
    DataChange();
}

TDbDataSource *TDBDateTimePicker::DataSource() const
{
    return FDataLink->DataSource();
}
void TDBDateTimePicker::SetDataSource(TDbDataSource *ADataSource)
{
    FDataLink->SetDataSource(ADataSource);
}
QString TDBDateTimePicker::DataField() const
{
    return FDataLink->FieldName();
}
void TDBDateTimePicker::SetDataField(const QString &AFieldName)
{
    FDataLink->SetFieldName(AFieldName);
}
TDbField *TDBDateTimePicker::Field() const
{
    return FDataLink->Field();
}

void TDBDateTimePicker::DataChange()
{
    const TDbField *field = FDataLink->Field();
    // While PickerChange writes, the picker already shows the new day and is not reloaded from the
    // field.
    if (field && !FAllowChange)
        return;
    QDate shown = TxDateTime::ZeroDateTime().date();
    if (field && !field->IsNull())
        shown = field->AsDateTime().date();
    FShowing = true;
    setDate(shown);
    FShowing = false;
}

void TDBDateTimePicker::PickerChange(const QDate &ADate)
{
    if (FShowing)
        return;
    if (!TBoundControlUtils::EditOrBeep(FDataLink)) {
        DataChange();
        return;
    }
    FAllowChange = false;
    try {
        FDataLink->Field()->SetAsDateTime(TxDateTime::DayStart(ADate));
    } catch (const EDbError &) {
        // A refused day leaves the field as it was; the picker keeps the focus.
        QPointer<TDBDateTimePicker> self(this);
        // Taking the focus waits for the event loop, after the event that changed the date has
        // been handled.
        QTimer::singleShot(0, this, [self] {
            if (self)
                self->setFocus();
        });
    }
    FAllowChange = true;
}

void TDBDateTimePicker::focusOutEvent(QFocusEvent *AEvent)
{
    QDateEdit::focusOutEvent(AEvent);
    QString error;
    // A failure without a message lets the focus go; one with a message brings it back.
    if (!FDataLink->UpdateRecord(&error) && !error.isEmpty())
        setFocus();
}

bool TDBDateTimePicker::focusNextPrevChild(bool ANext)
{
    // Not from part to part of the date, as the date edit does.
    return QWidget::focusNextPrevChild(ANext);
}

/*
 * Keeps a plain-text edit and a data field in step through a TFieldDataLink. DataChange carries
 * the field's text into the edit. UserChanged answers typing by asking the link for edit mode,
 * applying the field's length limit and marking the link modified, and leaving the control hands
 * the text over for writing. FShowing is true while code sets the text, so that such changes
 * aren't taken for typing.
 */
#include "views/TDBMemo.h"

#include "db/TDbField.h"
#include "views/TBoundControlUtils.h"
#include "views/TFieldDataLink.h"

TDBMemo::TDBMemo(QWidget *AParent)
    : QPlainTextEdit(AParent), FDataLink(new TFieldDataLink(this))
{
    connect(FDataLink, &TFieldDataLink::DataChange, this, &TDBMemo::DataChange);
    FDataLink->OnUpdateData = [this] { FDataLink->Field()->SetAsString(toPlainText()); };
    connect(this, &QPlainTextEdit::textChanged, this, &TDBMemo::UserChanged);
    DataChange();
}

TDbDataSource *TDBMemo::DataSource() const { return FDataLink->DataSource(); }
void TDBMemo::SetDataSource(TDbDataSource *ADataSource) { FDataLink->SetDataSource(ADataSource); }
QString TDBMemo::DataField() const { return FDataLink->FieldName(); }
void TDBMemo::SetDataField(const QString &AFieldName) { FDataLink->SetFieldName(AFieldName); }
bool TDBMemo::DataReadOnly() const { return FDataLink->ReadOnly(); }
TDbField *TDBMemo::Field() const { return FDataLink->Field(); }

void TDBMemo::SetDataReadOnly(bool AValue)
{
    FDataLink->SetReadOnly(AValue);
    DataChange();
}

void TDBMemo::DataChange()
{
    const TDbField *field = FDataLink->Field();
    setReadOnly(TBoundControlUtils::IsReadOnly(FDataLink));
    FShowing = true;
    setPlainText(field ? field->AsString() : QString());
    FShowing = false;
}

void TDBMemo::UserChanged()
{
    if (FShowing)
        return;
    if (!TBoundControlUtils::EditOrBeep(FDataLink)) {
        // The typed text is already in the edit by now, so a refused edit is undone by showing the
        // field's text again.
        DataChange();
        return;
    }
    const int maxLength = TBoundControlUtils::MaxLengthOf(FDataLink->Field());
    const QString text = toPlainText();
    if (maxLength > 0 && text.size() > maxLength) {
        TBoundControlUtils::Beep();
        QTextCursor cursor = textCursor();
        const int position = cursor.position();
        FShowing = true;
        setPlainText(text.left(maxLength));
        FShowing = false;
        // setPlainText resets the cursor, so it is fetched anew and put back: with a limit of 10,
        // position 12 becomes 10 and position 4 stays.
        cursor = textCursor();
        cursor.setPosition(qMin(position, maxLength));
        setTextCursor(cursor);
    }
    FDataLink->Modified();
}

void TDBMemo::focusOutEvent(QFocusEvent *AEvent)
{
    QPlainTextEdit::focusOutEvent(AEvent);
    TBoundControlUtils::WriteOnExit(this, FDataLink, [this] { selectAll(); });
}

/*
 * Couples a multi-line edit to a text or memo field through a TFieldDataLink, and holds its text
 * to the field's length. Typing, input methods and pasting each ask TakesOrHints before anything
 * is inserted. UserChanged is the second barrier: it compares the finished text with the limit and
 * restores FTakenText, the last accepted text, when it is too long. ShowText is the one way the
 * program sets the text, so that FShowing and FTakenText stay in step with it.
 */
#include "gui/views/TDBMemo.h"

#include "core/db/TDbField.h"
#include "gui/views/TBoundControlUtils.h"
#include "gui/views/TFieldDataLink.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

TDBMemo::TDBMemo(QWidget *AParent)
    : QPlainTextEdit(AParent)
    , FDataLink(new TFieldDataLink(this))
{
    setTabChangesFocus(true);
    connect(FDataLink, &TFieldDataLink::DataChange, this, &TDBMemo::DataChange);
    FDataLink->OnUpdateData = [this] { FDataLink->Field()->SetAsString(toPlainText()); };
    connect(this, &QPlainTextEdit::textChanged, this, &TDBMemo::UserChanged);
    DataChange();
}

TDbDataSource *TDBMemo::DataSource() const
{
    return FDataLink->DataSource();
}
void TDBMemo::SetDataSource(TDbDataSource *ADataSource)
{
    FDataLink->SetDataSource(ADataSource);
}
QString TDBMemo::DataField() const
{
    return FDataLink->FieldName();
}
void TDBMemo::SetDataField(const QString &AFieldName)
{
    FDataLink->SetFieldName(AFieldName);
}
bool TDBMemo::DataReadOnly() const
{
    return FDataLink->ReadOnly();
}
TDbField *TDBMemo::Field() const
{
    return FDataLink->Field();
}

int TDBMemo::MaxLength() const
{
    return TBoundControlUtils::MaxLengthOf(FDataLink->Field());
}

void TDBMemo::SetDataReadOnly(bool AValue)
{
    FDataLink->SetReadOnly(AValue);
    DataChange();
}

void TDBMemo::ShowText(const QString &AText)
{
    // setPlainText emits textChanged; without the flag, showing a record would count as editing
    // it.
    FShowing = true;
    setPlainText(AText);
    FShowing = false;
    FTakenText = AText;
}

void TDBMemo::DataChange()
{
    const TDbField *field = FDataLink->Field();
    setReadOnly(TBoundControlUtils::IsReadOnly(FDataLink));
    ShowText(field ? field->AsString() : QString());
}

bool TDBMemo::TakesOrHints(qsizetype ACount)
{
    const int maxLength = MaxLength();
    // Deleting is always allowed, and a read-only memo leaves the refusal to the base class,
    // without a hint.
    if (ACount <= 0 || maxLength <= 0 || isReadOnly())
        return true;
    // The selection is replaced, so it does not count. With a limit of 50, 48 characters and 3 of
    // them selected, 5 new ones give 48 - 3 + 5 = 50 and fit; 6 are refused.
    const qsizetype after = toPlainText().size() - textCursor().selectedText().size() + ACount;
    if (after <= maxLength)
        return true;
    TBoundControlUtils::ShowLengthLimitHint(this, maxLength);
    return false;
}

void TDBMemo::keyPressEvent(QKeyEvent *AEvent)
{
    const QString typed = AEvent->text();
    // Backspace and Delete do not count as inserting, so a full memo can still be shortened.
    const bool inserts = !typed.isEmpty()
        && (typed.at(0).isPrint() || AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter);
    if (inserts && !(AEvent->modifiers() & Qt::ControlModifier) && !TakesOrHints(typed.size())) {
        AEvent->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(AEvent);
}

void TDBMemo::inputMethodEvent(QInputMethodEvent *AEvent)
{
    if (!TakesOrHints(AEvent->commitString().size())) {
        // The composition ends without its text.
        QInputMethodEvent refused(AEvent->preeditString(), AEvent->attributes());
        QPlainTextEdit::inputMethodEvent(&refused);
        return;
    }
    QPlainTextEdit::inputMethodEvent(AEvent);
}

void TDBMemo::insertFromMimeData(const QMimeData *ASource)
{
    // Pasted by key or menu, dropped, or the selection pasted by the middle button.
    if (ASource && ASource->hasText()) {
        QString text = ASource->text();
        // The memo keeps a line break as one character, so "a\r\nb" must count as 3, not 4.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (!TakesOrHints(text.size()))
            return;
    }
    QPlainTextEdit::insertFromMimeData(ASource);
}

void TDBMemo::UserChanged()
{
    if (FShowing)
        return;
    if (!TBoundControlUtils::EditOrBeep(FDataLink)) {
        DataChange();
        return;
    }
    const int maxLength = MaxLength();
    if (maxLength > 0 && toPlainText().size() > maxLength) {
        // Whatever way it came in, a change beyond the limit is taken back whole.
        const int position = qMin(textCursor().position(), int(FTakenText.size()));
        // setPlainText moves the cursor to the start, so its position was read beforehand and
        // capped: at 60 in a refused text, it returns to 50 if the restored text has 50
        // characters.
        ShowText(FTakenText);
        QTextCursor cursor = textCursor();
        cursor.setPosition(position);
        setTextCursor(cursor);
        TBoundControlUtils::ShowLengthLimitHint(this, maxLength);
        return;
    }
    FTakenText = toPlainText();
    FDataLink->Modified();
}

void TDBMemo::focusOutEvent(QFocusEvent *AEvent)
{
    QPlainTextEdit::focusOutEvent(AEvent);
    TBoundControlUtils::WriteOnExit(this, FDataLink, [this] { selectAll(); });
}

#include "gui/views/TLimitedLineEdit.h"

#include "gui/views/TBoundControlUtils.h"

TLimitedLineEdit::TLimitedLineEdit(QWidget *AParent)
    : QLineEdit(AParent)
{
    // Emitted when the maximum length cut or refused what came in.
    connect(this, &QLineEdit::inputRejected, this, [this] { FRejected = true; });
}

bool TLimitedLineEdit::event(QEvent *AEvent)
{
    // Every input reaches the edit through an event (keys, input method, the clipboard by key,
    // context menu or middle button, drops); a context menu runs its own events inside.
    if (FDepth > 0)
        return QLineEdit::event(AEvent);
    const QString before = text();
    const int cursor = cursorPosition();
    FRejected = false;
    ++FDepth;
    const bool result = QLineEdit::event(AEvent);
    --FDepth;
    if (!FRejected)
        return result;
    FRejected = false;
    if (text() != before) {
        setText(before);
        setCursorPosition(cursor);
    }
    TBoundControlUtils::ShowLengthLimitHint(this, maxLength());
    return result;
}

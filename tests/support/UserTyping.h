#pragma once

#include <QString>

class QWidget;

// Typing as a user does, into a line edit, an editable combo box, a text edit or any other
// control taking keys: its window is activated and the control focused first; ASCII text goes
// key by key (QTest::keyClicks), other text (Chinese) the way an input method commits it.
// A control that cannot be focused fails the running test.
namespace UserTyping {

// Types at the caret, keeping what the control holds.
void Type(QWidget *AControl, const QString &AText);
// Selects everything (Ctrl+A), erases it (Backspace), then types the text.
void Replace(QWidget *AControl, const QString &AText);

} // namespace UserTyping

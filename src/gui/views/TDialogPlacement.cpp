/*
 * Moves a form to a place computed from the free area of a screen and the form's size, and sets
 * the caret in text controls. Both placing methods share the two helpers below, so they agree on
 * screen and size.
 */
#include "gui/views/TDialogPlacement.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>
#include <QWidget>

namespace {
QRect workArea(QWidget *AForm)
{
    // The parent's screen comes first so that a dialog opens on the monitor its owner is on; the
    // form's own screen and the primary one are fallbacks.
    QScreen *screen = nullptr;
    if (QWidget *parent = AForm->parentWidget())
        screen = parent->screen();
    if (!screen)
        screen = AForm->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QSize outerSize(QWidget *AForm)
{
    // Before the first show the window system has not given the frame yet.
    const QRect frame = AForm->frameGeometry();
    return AForm->isVisible() && frame.isValid() ? frame.size() : AForm->size();
}
} // namespace

void TDialogPlacement::PlaceInUpperMiddle(QWidget *AForm)
{
    const QRect area = workArea(AForm);
    const QSize size = outerSize(AForm);
    const int left = qMax(0, (area.width() - size.width()) / 2);
    // With an area 1000 high and a form 500 high, the top is 500 * 2 / 5 = 200. A form larger than
    // the area would give a negative offset, which qMax turns into 0.
    const int top = qMax(0, qRound((area.height() - size.height()) * 2.0 / 5.0));
    AForm->move(area.x() + left, area.y() + top);
}

void TDialogPlacement::PlaceInCentre(QWidget *AForm)
{
    const QRect area = workArea(AForm);
    const QSize size = outerSize(AForm);
    AForm->move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

void TDialogPlacement::PutCaretAtEnd(QWidget *AControl)
{
    if (auto *edit = qobject_cast<QLineEdit *>(AControl)) {
        edit->deselect();
        edit->setCursorPosition(int(edit->text().size()));
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(AControl)) {
        memo->moveCursor(QTextCursor::End);
    } else if (auto *memo = qobject_cast<QTextEdit *>(AControl)) {
        memo->moveCursor(QTextCursor::End);
    } else if (auto *combo = qobject_cast<QComboBox *>(AControl)) {
        // The selection starts behind the last character, so it stays empty and just moves the
        // caret. A combobox that is not editable has no line edit and is left alone.
        if (QLineEdit *line = combo->lineEdit())
            line->setSelection(int(line->text().size()), 1);
    }
}

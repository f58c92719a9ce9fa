#include "UserTyping.h"

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QtTest>

namespace {
// The widget that takes the keys: an editable combo box types into its line edit.
QWidget *keyTarget(QWidget *AControl)
{
    if (auto *combo = qobject_cast<QComboBox *>(AControl); combo && combo->lineEdit())
        return combo->lineEdit();
    return AControl;
}

bool hasFocusWithin(QWidget *AControl)
{
    QWidget *focused = QApplication::focusWidget();
    return focused && (focused == AControl || AControl->isAncestorOf(focused));
}

// False (the test failed) when the control does not get the focus.
bool focus(QWidget *AControl)
{
    QWidget *window = AControl->window();
    if (!window->isVisible()) {
        // A window not shown gets no focus events; the keys still reach the control.
        AControl->setFocus();
        return true;
    }
    if (!window->isActiveWindow()) {
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window)) {
            QTest::qFail("the control's window did not become active", __FILE__, __LINE__);
            return false;
        }
    }
    if (!hasFocusWithin(AControl))
        AControl->setFocus();
    if (!QTest::qWaitFor([AControl] { return hasFocusWithin(AControl); })) {
        QTest::qFail("the control did not take the focus", __FILE__, __LINE__);
        return false;
    }
    return true;
}

void typeKeys(QWidget *ATarget, const QString &AText)
{
    // Runs of ASCII as keys, other runs as one input-method commit each.
    qsizetype i = 0;
    while (i < AText.size()) {
        const bool ascii = AText.at(i).unicode() < 0x80;
        qsizetype j = i;
        while (j < AText.size() && (AText.at(j).unicode() < 0x80) == ascii)
            ++j;
        const QString run = AText.mid(i, j - i);
        if (ascii) {
            QTest::keyClicks(ATarget, run);
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(run);
            QApplication::sendEvent(ATarget, &commit);
        }
        i = j;
    }
}
} // namespace

void UserTyping::Type(QWidget *AControl, const QString &AText)
{
    QVERIFY(AControl);
    if (!focus(AControl))
        return;
    typeKeys(keyTarget(AControl), AText);
}

void UserTyping::Replace(QWidget *AControl, const QString &AText)
{
    QVERIFY(AControl);
    if (!focus(AControl))
        return;
    QWidget *target = keyTarget(AControl);
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_Backspace);
    typeKeys(target, AText);
}

/*
 * Shows a message box described by a numeric flag, or passes the request to an installed handler.
 * MsgBox converts line-break markers first, so the handler and the real box get the same text, and
 * the caller gets ID_YES, ID_NO or ID_OK from the real box.
 */
#include "util/TProcedure.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {
TProcedure::MsgBoxHandler &msgBoxHandler()
{
    static TProcedure::MsgBoxHandler handler;
    return handler;
}

int showRealBox(QWidget *owner, const QString &text, int flag, const QString &caption)
{
    QMessageBox box(owner ? owner : QApplication::activeWindow());
    box.setWindowTitle(caption);
    box.setText(text);
    // The high four bits choose the icon and the low four the buttons: 36 is 32 + 4, a question
    // icon with Yes and No.
    switch (flag & 0xF0) {
    case 16: box.setIcon(QMessageBox::Critical); break;
    case 32: box.setIcon(QMessageBox::Question); break;
    case 48: box.setIcon(QMessageBox::Warning); break;
    case 64: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    const bool yesNo = (flag & 0x0F) == 4;
    if (yesNo) {
        box.addButton(QStringLiteral("是(&Y)"), QMessageBox::YesRole);
        QAbstractButton *no = box.addButton(QStringLiteral("否(&N)"), QMessageBox::NoRole);
        // Escape or closing the window counts as No.
        box.setEscapeButton(no);
        box.exec();
        return box.buttonRole(box.clickedButton()) == QMessageBox::YesRole ? ID_YES : ID_NO;
    }
    // Every other button code gets a single OK button, and closing the box also returns ID_OK.
    box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    box.exec();
    return ID_OK;
}
} // namespace

QString TProcedure::MsgBoxText(const QString &AText)
{
    QString text = AText;
    // The marker is the six literal characters "#13#10", not a real CR LF pair.
    text.replace(QStringLiteral("#13#10"), QStringLiteral("\n"));
    return text;
}

int TProcedure::MsgBox(QWidget *Handle, const QString &AText, int AFlag, const QString &ACaption)
{
    const QString text = MsgBoxText(AText);
    if (msgBoxHandler())
        return msgBoxHandler()(Handle, text, AFlag, ACaption);
    return showRealBox(Handle, text, AFlag, ACaption);
}

void TProcedure::SetMsgBoxHandler(MsgBoxHandler handler)
{
    msgBoxHandler() = std::move(handler);
}

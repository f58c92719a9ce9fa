// The real message box behind TProcedure::MsgBox, installed when the window layer is loaded.
#include "core/util/TProcedure.h"

#include "gui/views/TMainFormInstance.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {
int showRealBox(QWidget *owner, const QString &text, int flag, const QString &caption)
{
    // Without an owner the box stands over the active window, or else over the main window.
    if (!owner)
        owner = QApplication::activeWindow();
    if (!owner && MainFormInstance)
        owner = MainFormInstance->Form;
    QMessageBox box(owner);
    // No title stays blank, rather than the window system putting the executable's name there.
    box.setWindowTitle(caption.isEmpty() ? QStringLiteral(" ") : caption);
    box.setText(text);
    switch (flag & 0xF0) {
    case 16:
        box.setIcon(QMessageBox::Critical);
        break;
    case 32:
        box.setIcon(QMessageBox::Question);
        break;
    case 48:
        box.setIcon(QMessageBox::Warning);
        break;
    case 64:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    const bool yesNo = (flag & 0x0F) == 4;
    if (yesNo) {
        box.addButton(QStringLiteral("是(&Y)"), QMessageBox::YesRole);
        QAbstractButton *no = box.addButton(QStringLiteral("否(&N)"), QMessageBox::NoRole);
        box.setEscapeButton(no);
        box.exec();
        return box.buttonRole(box.clickedButton()) == QMessageBox::YesRole ? ID_YES : ID_NO;
    }
    box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    box.exec();
    return ID_OK;
}

const bool g_installed = (TProcedure::SetMsgBoxPresenter(&showRealBox), true);
} // namespace

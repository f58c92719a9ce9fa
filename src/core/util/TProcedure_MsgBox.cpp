/*
 * Routes each message box to the first target available: the replaceable handler, then the
 * presenter, then the error output. MsgBox converts the line breaks beforehand, so all three
 * receive the same text.
 */
#include "core/util/TProcedure.h"

#include <cstdio>

namespace {
// A static inside the function is built on first use, so a setter may be called even while other
// files' globals are being initialised.
TProcedure::MsgBoxHandler &msgBoxHandler()
{
    static TProcedure::MsgBoxHandler handler;
    return handler;
}

TProcedure::MsgBoxHandler &msgBoxPresenter()
{
    static TProcedure::MsgBoxHandler presenter;
    return presenter;
}

int reportWithoutWindows(const QString &AText, int AFlag, const QString &ACaption)
{
    const QString line = ACaption.isEmpty() ? AText : ACaption + QStringLiteral(": ") + AText;
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    // The low four bits select the buttons: 36 (32 + 4) and 52 (48 + 4) leave 4 and give ID_NO,
    // while 16, 48 and 64 leave 0 and give ID_OK.
    return (AFlag & 0x0F) == 4 ? ID_NO : ID_OK;
}
} // namespace

QString TProcedure::MsgBoxText(const QString &AText)
{
    QString text = AText;
    text.replace(QStringLiteral("#13#10"), QStringLiteral("\n"));
    return text;
}

int TProcedure::MsgBox(QWidget *Handle, const QString &AText, int AFlag, const QString &ACaption)
{
    const QString text = MsgBoxText(AText);
    // Checked before the presenter, so a handler takes over even when the real box is installed.
    if (msgBoxHandler())
        return msgBoxHandler()(Handle, text, AFlag, ACaption);
    if (msgBoxPresenter())
        return msgBoxPresenter()(Handle, text, AFlag, ACaption);
    return reportWithoutWindows(text, AFlag, ACaption);
}

void TProcedure::SetMsgBoxHandler(MsgBoxHandler handler)
{
    msgBoxHandler() = std::move(handler);
}

void TProcedure::SetMsgBoxPresenter(MsgBoxHandler APresenter)
{
    msgBoxPresenter() = std::move(APresenter);
}

/*
 * Opens the replacement dialog for a given program name and registers that function with
 * TStartupCode during static initialisation, so startup code can reach it through the registered
 * pointer. The dialog is shown without blocking, so its timer needs a running event loop
 * afterwards.
 */
#include "update/TxFlashUpdateForMain.h"

#include "app/TStartupCode.h"
#include "update/TDlgReplaceMaster.h"
#include "util/TProcedure.h"

#include <QApplication>
#include <QPointer>

bool TxFlashUpdateForMain::Show_DlgReplaceMaste(const QString &AMasterExeName)
{
    if (AMasterExeName.isEmpty())
        return false;
    // A name with a folder in it did not come from the program that started the update.
    if (!TDlgReplaceMaster::IsPlainFileName(AMasterExeName)) {
        TProcedure::MsgBox(nullptr, QStringLiteral("升级包已损坏，已保留原程序。"), MB_ERROR, QStringLiteral("升级失败"));
        return false;
    }
    auto *dialog = new TDlgReplaceMaster(QCoreApplication::applicationDirPath(), AMasterExeName);
    // The dialog has no parent, so it is deleted when the application is about to quit. QPointer
    // turns null if it was destroyed earlier, which makes this delete harmless.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit,
                     [guard = QPointer<TDlgReplaceMaster>(dialog)] { delete guard.data(); });
    dialog->show();
    return true;
}

namespace {
[[maybe_unused]] const bool g_registered = [] {
    TStartupCode::SetReplacementRunner(&TxFlashUpdateForMain::Show_DlgReplaceMaste);
    return true;
}();
} // namespace

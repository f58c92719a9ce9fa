#include "update/TxFlashUpdateForMain.h"

#include "app/TStartupCode.h"
#include "update/TDlgReplaceMaster.h"

#include <QApplication>
#include <QPointer>

bool TxFlashUpdateForMain::Show_DlgReplaceMaste(const QString &AMasterExeName)
{
    if (!TDlgReplaceMaster::IsPlainFileName(AMasterExeName))
        return false;
    auto *dialog = new TDlgReplaceMaster(QCoreApplication::applicationDirPath(), AMasterExeName);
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

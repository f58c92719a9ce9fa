// Qt's own opening of addresses, for a desktop without xdg-open.
#include "core/util/TxProgramLauncher.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
const bool g_installed = (TxProgramLauncher::SetUrlOpenFallback(&QDesktopServices::openUrl), true);
} // namespace

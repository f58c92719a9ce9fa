// The gift-money book started as its own main() starts it, watched for the first paint of
// its main window. Copied into a program folder with a book under the program's name.
#include "TFirstPaintWatch.h"

#include "core/config/TMiniAppUtils.h"
#include "core/db/TDbConnection.h"
#include "core/util/TChineseLocale.h"
#include "gui/app/TStartupCode.h"
#include "gui/app/TWebEngineStart.h"

#include <QApplication>
#include <QFileInfo>

#include <cstdio>
#include <unistd.h>

int main(int argc, char *argv[])
{
    // The steps of TStartupCode::RunProgram before its message loop.
    TDbConnection::UseUtf8FileNames();
    TMiniAppUtils::SetCompiledAppID(6);
    TWebEngineStart::PrepareBeforeApplication();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("LanCheng"));
    QApplication::setApplicationName(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    TChineseLocale::Install();
    TFirstPaintWatch watch("TMainForm");
    if (!TStartupCode::Sub_Run()) {
        std::printf("no main window\n");
        std::fflush(stdout);
        _exit(1);
    }
    return app.exec();
}

/*
 * Builds a main window on the shared configuration, shows it and waits until activation has
 * started its update check timer, and closes it before deleting it.
 */
#include "MainWindowFixture.h"

#include "core/config/TMiniAppConfig.h"
#include "core/config/TVendorSettings.h"

#include <QtTest>

MainWindowFixture::MainWindowFixture(
    const QStringList &ATabs, std::function<void(TMiniAppConfig *)> ATweak, bool AUseFdb)
{
    // Both settings are made before ATweak runs, so ATweak can override them, and all are in place
    // before the window is constructed.
    CurrentAppConfig->UseFdb = AUseFdb;
    CurrentAppConfig->FTabStrings = ATabs;
    if (ATweak)
        ATweak(CurrentAppConfig);
    FForm = std::make_unique<TMainForm>();
    // The update check two seconds after activation, and the home page, ask nobody outside.
    if (VendorSettings) {
        VendorSettings->FilesRootUrl = QStringLiteral("http://127.0.0.1:9");
        VendorSettings->ClientRootUrl = QStringLiteral("http://127.0.0.1:9");
    }
}

MainWindowFixture::~MainWindowFixture()
{
    Destroy();
}

void MainWindowFixture::Destroy()
{
    // After an early call from a test, the destructor's own call ends here.
    if (!FForm)
        return;
    if (FForm->isVisible())
        FForm->close();
    FForm.reset();
}

bool MainWindowFixture::ShowAndActivate()
{
    FForm->show();
    FForm->activateWindow();
    if (!QTest::qWaitForWindowActive(FForm.get()))
        return false;
    return QTest::qWaitFor([this] { return FForm->UpdateCheckTimer()->isActive(); }, 2000);
}

/*
 * Sets up the application's configuration and builds a main window from it for a test. The
 * configuration is global and has to be complete before the window is created; the fixture closes
 * and frees the window but doesn't restore the configuration.
 */
#include "MainWindowFixture.h"

#include "app/TMiniAppConfig.h"

#include <QtTest>

MainWindowFixture::MainWindowFixture(const QStringList &ATabs, std::function<void(TMiniAppConfig *)> ATweak,
                                     bool AUseFdb)
{
    CurrentAppConfig->UseFdb = AUseFdb;
    CurrentAppConfig->FTabStrings = ATabs;
    // Runs after the settings above, so a test may override them.
    if (ATweak)
        ATweak(CurrentAppConfig);
    FForm = std::make_unique<TMainForm>();
}

MainWindowFixture::~MainWindowFixture()
{
    Destroy();
}

void MainWindowFixture::Destroy()
{
    if (!FForm)
        return;
    // A visible window is closed first so that its close handling runs; one never shown is just
    // destroyed.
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
    // An active update check timer is the sign that the start work got that far; false means a
    // timeout.
    return QTest::qWaitFor([this] { return FForm->UpdateCheckTimer()->isActive(); }, 2000);
}

#pragma once

#include "gui/app/TMainForm.h"

#include "TestProgramFolder.h"

#include <QStringList>
#include <functional>
#include <memory>

class TMiniAppConfig;

// A main window over a temporary program folder. Unless the test needs the database, the
// configuration runs without one; the Tabs lines and other settings are the test's own.
class MainWindowFixture
{
public:
    explicit MainWindowFixture(
        const QStringList &ATabs, std::function<void(TMiniAppConfig *)> ATweak = {}, bool AUseFdb = false);
    ~MainWindowFixture();

    TMainForm *Form() const { return FForm.get(); }
    // Shows the window and waits for its first activation to have chosen a module.
    bool ShowAndActivate();
    void Destroy();
    QString FilePath(const QString &AName) const { return FFolder.FilePath(AName); }

private:
    TestProgramFolder FFolder;
    std::unique_ptr<TMainForm> FForm;
};

#pragma once

#include <QString>

// The program's launcher on the user's desktop: "<name>.desktop" in the desktop folder,
// executable and marked trusted so the desktop starts it without asking.
class TDesktopLauncher
{
public:
    // Replaces an existing launcher of that name; false with the reason in *AError.
    static bool Create(
        const QString &ADesktopDir, const QString &AName, const QString &AExePath, QString *AError = nullptr);
    static QString DesktopDir();
    static QString LauncherFilePath(const QString &ADesktopDir, const QString &AName);
    // The desktop entry text that starts AExePath in its folder.
    static QString EntryText(const QString &AName, const QString &AExePath);
    // AArg quoted for the Exec key of a desktop entry.
    static QString QuoteExecArg(const QString &AArg);
};

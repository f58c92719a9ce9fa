/*
 * Writes a freedesktop desktop entry for the program and makes it startable from the desktop.
 * Create runs the whole path: it ensures the folder, writes the text from EntryText, sets the
 * executable bits and then asks gio to mark the file. EntryText depends on QuoteExecArg for the
 * program path, since the Exec key has quoting rules of its own.
 */
#include "gui/menu/TDesktopLauncher.h"

#include "core/util/TxAtomicFile.h"
#include "core/util/TxProgramLauncher.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString TDesktopLauncher::DesktopDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

QString TDesktopLauncher::LauncherFilePath(const QString &ADesktopDir, const QString &AName)
{
    return QDir(ADesktopDir).filePath(AName + QStringLiteral(".desktop"));
}

// Two layers of escaping, and their order matters: the loop escapes for the quoted argument, then
// the replacements escape for the key's value. A "$" becomes "\$" and then "\\$"; a single
// backslash ends up as four. The enclosing quotes come last so that they are not escaped
// themselves.
QString TDesktopLauncher::QuoteExecArg(const QString &AArg)
{
    QString s;
    for (const QChar c : AArg) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            s += QLatin1Char('\\');
        s += c;
    }
    // In the key's value itself a backslash is written twice and a field code "%" as "%%".
    s.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    s.replace(QLatin1Char('%'), QLatin1String("%%"));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

QString TDesktopLauncher::EntryText(const QString &AName, const QString &AExePath)
{
    // A line break inside a value would end it and start a new line of the entry, so breaks become
    // spaces.
    const auto oneLine = [](QString s) {
        s.replace(QLatin1Char('\n'), QLatin1Char(' '));
        s.replace(QLatin1Char('\r'), QLatin1Char(' '));
        return s;
    };
    QString text;
    text += QStringLiteral("[Desktop Entry]\n");
    text += QStringLiteral("Type=Application\n");
    text += QStringLiteral("Version=1.0\n");
    text += QStringLiteral("Name=") + oneLine(AName) + QLatin1Char('\n');
    text += QStringLiteral("Exec=") + QuoteExecArg(oneLine(AExePath)) + QLatin1Char('\n');
    text += QStringLiteral("Path=") + oneLine(QFileInfo(AExePath).absolutePath()) + QLatin1Char('\n');
    text += QStringLiteral("Terminal=false\n");
    return text;
}

bool TDesktopLauncher::Create(
    const QString &ADesktopDir, const QString &AName, const QString &AExePath, QString *AError)
{
    const auto fail = [AError](const QString &AReason) {
        if (AError)
            *AError = AReason;
        return false;
    };
    if (ADesktopDir.isEmpty())
        return fail(QStringLiteral("找不到桌面文件夹"));
    if (!QDir().mkpath(ADesktopDir))
        return fail(QStringLiteral("无法创建桌面文件夹 %1").arg(ADesktopDir));
    const QString path = LauncherFilePath(ADesktopDir, AName);
    QString why;
    if (!TxAtomicFile::WriteAll(path, EntryText(AName, AExePath).toUtf8(), &why))
        return fail(why);
    // Adds the execute bits to the permissions the file has, leaving the others as they are.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeUser);
    // GNOME's desktop starts a launcher without asking only when it is marked trusted;
    // without gio (another desktop) the executable bit is what counts.
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    // The result is ignored: once the file is written, Create succeeds whether or not the mark
    // could be set.
    if (!gio.isEmpty())
        TxProgramLauncher::Execute(
            gio, { QStringLiteral("set"), path, QStringLiteral("metadata::trusted"), QStringLiteral("true") }, 3000);
    return true;
}

/*
 * Finds an installed desktop program for a tool and starts it. Run asks FindProgram for a path,
 * which tries the names from Candidates in order; the path then goes to the replaceable starter
 * or, when that is empty, to a detached launch.
 */
#include "gui/menu/TToolPrograms.h"

#include "core/util/TProcedure.h"
#include "core/util/TxProgramLauncher.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>

namespace {
TToolPrograms::TStarter &starter()
{
    static TToolPrograms::TStarter s;
    return s;
}
} // namespace

void TToolPrograms::SetStarter(TStarter AStarter)
{
    starter() = std::move(AStarter);
}

QStringList TToolPrograms::Candidates(TTool ATool)
{
    switch (ATool) {
    case toolCalculator:
        // Order is preference: with both kcalc and xcalc installed, kcalc is started because it
        // comes earlier.
        return { QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("mate-calc"),
            QStringLiteral("galculator"), QStringLiteral("qalculate-gtk"), QStringLiteral("xcalc") };
    case toolEditor:
        return { QStringLiteral("gnome-text-editor"), QStringLiteral("gedit"), QStringLiteral("kate"),
            QStringLiteral("kwrite"), QStringLiteral("mousepad"), QStringLiteral("pluma"), QStringLiteral("xed"),
            QStringLiteral("featherpad"), QStringLiteral("leafpad") };
    case toolTerminal:
        return { QStringLiteral("x-terminal-emulator"), QStringLiteral("gnome-terminal"), QStringLiteral("konsole"),
            QStringLiteral("xfce4-terminal"), QStringLiteral("mate-terminal"), QStringLiteral("lxterminal"),
            QStringLiteral("xterm") };
    }
    return {};
}

QString TToolPrograms::ToolName(TTool ATool)
{
    switch (ATool) {
    case toolCalculator:
        return QStringLiteral("计算器");
    case toolEditor:
        return QStringLiteral("记事本");
    case toolTerminal:
        return QStringLiteral("命令行");
    }
    return QString();
}

QString TToolPrograms::FindProgram(TTool ATool)
{
    for (const QString &name : Candidates(ATool)) {
        // findExecutable searches the PATH directories and returns an empty string for a missing
        // or non-executable program, so the loop moves on to the next name.
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty())
            return path;
    }
    return QString();
}

bool TToolPrograms::Run(TTool ATool)
{
    const QString program = FindProgram(ATool);
    // Checked before the starter, so a replaced starter is not called when no candidate is
    // installed.
    if (program.isEmpty()) {
        TProcedure::MsgBox(QApplication::activeWindow(),
            QStringLiteral("本机没有找到可用的%1程序。").arg(ToolName(ATool)), MB_WARNING);
        return false;
    }
    if (starter())
        return starter()(program);
    // The program gets no arguments and inherits the current directory as its working directory.
    return TxProgramLauncher::StartDetached(program, {}, QDir::currentPath());
}

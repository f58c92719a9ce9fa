#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The desktop's own calculator, text editor and terminal: the first installed of a short list.
class TToolPrograms
{
public:
    enum TTool { toolCalculator, toolEditor, toolTerminal };

    static QStringList Candidates(TTool ATool);
    // The full path of the first candidate found on the search path; empty when none is.
    static QString FindProgram(TTool ATool);
    // Starts the tool; when none is installed a box says so. False when nothing was started.
    static bool Run(TTool ATool);
    static QString ToolName(TTool ATool);

    // Replaces the start of the program (tests record it instead); empty restores it.
    using TStarter = std::function<bool(const QString &AProgram)>;
    static void SetStarter(TStarter AStarter);
};

#pragma once

#include <QString>
#include <functional>

class QWidget;

struct TSaveDialogRequest
{
    QWidget *Owner = nullptr;
    QString Title;
    // "description|pattern|description|pattern…", as the classic dialogs take it.
    QString Filter;
    int FilterIndex = 1; // 1-based
    QString DefaultExt; // without the dot
    QString FileName; // proposed name, may hold a folder
    QString InitialDir;
    bool OverwritePrompt = true;
};

struct TSaveDialogResult
{
    bool Accepted = false;
    QString FileName;
    int FilterIndex = 1;
};

// The one save dialog of the program. A test replaces it with a handler that reads the
// request and answers it.
class TxSaveDialog
{
public:
    using Handler = std::function<TSaveDialogResult(const TSaveDialogRequest &)>;

    static TSaveDialogResult Execute(const TSaveDialogRequest &ARequest);
    // An empty handler restores the real dialog.
    static void SetHandler(Handler AHandler);
};

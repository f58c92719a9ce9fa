#pragma once

#include <QString>

class TUpFileList;

// Puts the new files of an update in place of the program files so that at every moment a
// complete program, the old one or the new one, stands under the program's own names. Each
// new file is first copied beside its target ("x_new") and forced to the disk, each old file
// gets its backup name ("x_bak") as a second name; then the new files are renamed over the
// old ones, each in one step. A journal in the update folder says how far this went, so that
// a later start finishes or undoes a replacement that was cut off by a crash or a power cut.
class TUpReplacement
{
public:
    enum class TResult {
        Replaced,
        FileFailed, // a file could not be staged, backed up or renamed into place
        JournalFailed, // the journal could not be written
        Damaged, // a staged or backup name of one file is the name of another
    };
    // Every entry's UpdateFilePath in place of its MasterFilePath (all in AMasterDir). Any
    // failure undoes what was done; AFailedPath then names the program file concerned.
    static TResult Run(const TUpFileList &AList, const QString &AJournalPath, QString *AFailedPath);

    enum class TRecovery {
        Nothing, // no journal
        Done, // an interrupted replacement was finished or undone
        Failed, // files could not be restored; the journal stays for a later try
    };
    // Finishes a replacement whose new files were all staged, and undoes any other.
    static TRecovery Recover(const QString &AJournalPath, QString *AFailedPath);

    static QString JournalPath(const QString &AUpdateDir);
    static QString StagedFilePath(const QString &AMasterFilePath);
};

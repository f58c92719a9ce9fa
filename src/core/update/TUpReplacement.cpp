#include "core/update/TUpReplacement.h"

#include "core/config/TApp.h"
#include "core/update/TUpFileList.h"
#include "core/update/TxSyncedFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <unistd.h>

namespace {
// The journal: its first line is the state, each further line one file, "R name" for a file
// that existed and is replaced, "C name" for one the update creates.
//   prepare      new files are being staged and backups made; the program files are untouched
//   commit       everything staged and on the disk; the new files are being renamed into place
//   rollback N   the Nth rename failed; the files before it are being put back
const QString kPrepare = QStringLiteral("prepare");
const QString kCommit = QStringLiteral("commit");
const QString kRollback = QStringLiteral("rollback");

struct TJournalEntry
{
    QString Name;
    bool Existed = false;
};

struct TJournal
{
    QString State;
    int Replaced = 0;
    QList<TJournalEntry> Entries;

    QByteArray ToText() const
    {
        QString text
            = State == kRollback ? QStringLiteral("%1 %2\n").arg(State).arg(Replaced) : State + QLatin1Char('\n');
        for (const TJournalEntry &e : Entries)
            text += (e.Existed ? QStringLiteral("R ") : QStringLiteral("C ")) + e.Name + QLatin1Char('\n');
        return text.toUtf8();
    }

    bool Parse(const QByteArray &AText)
    {
        const QStringList lines = QString::fromUtf8(AText).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (lines.isEmpty())
            return false;
        const QStringList head = lines.first().split(QLatin1Char(' '));
        State = head.first();
        bool ok = (State == kPrepare || State == kCommit) && head.size() == 1;
        if (State == kRollback && head.size() == 2)
            Replaced = head.at(1).toInt(&ok);
        for (qsizetype i = 1; ok && i < lines.size(); ++i) {
            const QString &line = lines.at(i);
            const QString name = line.mid(2);
            ok = (line.startsWith(QLatin1String("R ")) || line.startsWith(QLatin1String("C ")))
                && TUpFileList::IsPlainFileName(name);
            Entries.append({ name, line.startsWith(QLatin1Char('R')) });
        }
        return ok && Replaced >= 0 && Replaced <= Entries.size();
    }
};

bool exists(const QString &APath)
{
    return ::access(QFile::encodeName(APath).constData(), F_OK) == 0;
}

// One replacement, or the recovery of one, in the program's folder.
class TReplacement
{
public:
    TReplacement(const QString &AJournalPath)
        : FJournalPath(AJournalPath)
        , FMasterDir(TApp::EnsureSlash(QFileInfo(QFileInfo(AJournalPath).absolutePath()).absolutePath()))
    { }

    TJournal Journal;
    QString FailedPath;

    QString MasterDir() const { return FMasterDir; }
    QString Master(const TJournalEntry &AEntry) const { return FMasterDir + AEntry.Name; }
    QString Staged(const TJournalEntry &AEntry) const { return TUpReplacement::StagedFilePath(Master(AEntry)); }
    QString Bak(const TJournalEntry &AEntry) const { return TUpFileList::BakFilePath(Master(AEntry)); }

    bool WriteJournal(const QString &AState, int AReplaced = 0)
    {
        Journal.State = AState;
        Journal.Replaced = AReplaced;
        return TxSyncedFile::WriteWhole(FJournalPath, Journal.ToText());
    }
    bool ReadJournal()
    {
        QFile file(FJournalPath);
        return file.open(QIODevice::ReadOnly) && Journal.Parse(file.readAll());
    }
    void RemoveJournal()
    {
        TxSyncedFile::SyncFolder(FMasterDir);
        TxSyncedFile::Remove(FJournalPath);
    }

    // The program files were not touched: the staged files and the backups go.
    void UndoPrepared()
    {
        for (const TJournalEntry &e : std::as_const(Journal.Entries)) {
            TxSyncedFile::Remove(Staged(e));
            if (!e.Existed)
                continue;
            if (exists(Master(e)))
                TxSyncedFile::Remove(Bak(e));
            else if (exists(Bak(e)))
                TxSyncedFile::Replace(Bak(e), Master(e));
        }
        RemoveJournal();
    }

    // Every new file is on the disk: whatever is still staged is renamed into place.
    bool FinishCommitted()
    {
        for (const TJournalEntry &e : std::as_const(Journal.Entries)) {
            if (exists(Staged(e)) && !TxSyncedFile::Replace(Staged(e), Master(e))) {
                FailedPath = Master(e);
                return false;
            }
        }
        TxSyncedFile::SyncFolder(FMasterDir);
        for (const TJournalEntry &e : std::as_const(Journal.Entries))
            TxSyncedFile::Remove(Bak(e));
        RemoveJournal();
        return true;
    }

    // The first Journal.Replaced files are new: the old ones come back from their backups
    // (a created file goes); the others were never touched.
    bool UndoCommitted()
    {
        bool ok = true;
        for (int i = 0; i < Journal.Entries.size(); ++i) {
            const TJournalEntry &e = Journal.Entries.at(i);
            bool restored = true;
            if (i >= Journal.Replaced)
                TxSyncedFile::Remove(Bak(e));
            else if (!e.Existed)
                restored = TxSyncedFile::Remove(Master(e));
            else if (exists(Bak(e)))
                restored = TxSyncedFile::Replace(Bak(e), Master(e));
            TxSyncedFile::Remove(Staged(e));
            if (!restored && ok) {
                FailedPath = Master(e);
                ok = false;
            }
        }
        if (ok)
            RemoveJournal();
        return ok;
    }

private:
    QString FJournalPath;
    QString FMasterDir;
};

// A second name for the old file; where the file system has none, a copy on the disk.
bool makeBackup(const QString &AMaster, const QString &ABak)
{
    TxSyncedFile::Remove(ABak);
    if (::link(QFile::encodeName(AMaster).constData(), QFile::encodeName(ABak).constData()) == 0)
        return true;
    return TxSyncedFile::CopyTo(AMaster, ABak);
}
} // namespace

QString TUpReplacement::JournalPath(const QString &AUpdateDir)
{
    return TApp::EnsureSlash(AUpdateDir) + QStringLiteral("replace.journal");
}

QString TUpReplacement::StagedFilePath(const QString &AMasterFilePath)
{
    return AMasterFilePath + QStringLiteral("_new");
}

TUpReplacement::TResult TUpReplacement::Run(const TUpFileList &AList, const QString &AJournalPath, QString *AFailedPath)
{
    TReplacement r(AJournalPath);
    QSet<QString> names;
    for (int i = 0; i < AList.Count(); ++i) {
        const QString master = AList.Items(i)->MasterFilePath;
        const QString name = QFileInfo(master).fileName();
        r.Journal.Entries.append({ name, exists(master) });
        names.insert(name);
        if (QFileInfo(master).absolutePath() + QLatin1Char('/') != r.MasterDir()) {
            if (AFailedPath)
                *AFailedPath = master;
            return TResult::Damaged;
        }
    }
    // The names the replacement gives its own files may not be those of files it replaces.
    for (const TJournalEntry &e : std::as_const(r.Journal.Entries)) {
        if (names.contains(QFileInfo(r.Staged(e)).fileName()) || names.contains(QFileInfo(r.Bak(e)).fileName())) {
            if (AFailedPath)
                *AFailedPath = r.Master(e);
            return TResult::Damaged;
        }
    }

    if (!r.WriteJournal(kPrepare))
        return TResult::JournalFailed;
    auto failFile = [&](const QString &AMaster) {
        r.UndoPrepared();
        if (AFailedPath)
            *AFailedPath = AMaster;
        return TResult::FileFailed;
    };
    for (int i = 0; i < AList.Count(); ++i) {
        const TJournalEntry &e = r.Journal.Entries.at(i);
        if (!TxSyncedFile::CopyTo(AList.Items(i)->UpdateFilePath, r.Staged(e)))
            return failFile(r.Master(e));
    }
    for (const TJournalEntry &e : std::as_const(r.Journal.Entries)) {
        if (e.Existed && !makeBackup(r.Master(e), r.Bak(e)))
            return failFile(r.Master(e));
    }
    if (!TxSyncedFile::SyncFolder(r.MasterDir()))
        return failFile(r.Master(r.Journal.Entries.first()));
    if (!r.WriteJournal(kCommit)) {
        r.UndoPrepared();
        return TResult::JournalFailed;
    }

    for (int i = 0; i < r.Journal.Entries.size(); ++i) {
        const TJournalEntry &e = r.Journal.Entries.at(i);
        if (TxSyncedFile::Replace(r.Staged(e), r.Master(e)))
            continue;
        if (AFailedPath)
            *AFailedPath = r.Master(e);
        r.WriteJournal(kRollback, i);
        r.UndoCommitted();
        return TResult::FileFailed;
    }
    r.FinishCommitted();
    return TResult::Replaced;
}

TUpReplacement::TRecovery TUpReplacement::Recover(const QString &AJournalPath, QString *AFailedPath)
{
    if (!exists(AJournalPath))
        return TRecovery::Nothing;
    TReplacement r(AJournalPath);
    if (!r.ReadJournal()) {
        // Not a journal this program wrote (it writes each one whole): nothing to go by.
        TxSyncedFile::Remove(AJournalPath);
        return TRecovery::Nothing;
    }
    bool ok = true;
    if (r.Journal.State == kPrepare)
        r.UndoPrepared();
    else if (r.Journal.State == kCommit)
        ok = r.FinishCommitted();
    else
        ok = r.UndoCommitted();
    if (!ok && AFailedPath)
        *AFailedPath = r.FailedPath;
    return ok ? TRecovery::Done : TRecovery::Failed;
}

#pragma once

#include <QMap>
#include <QString>

// A consistent copy of a database file that the engine has open and may be writing.
// The copy is taken under the engine's backup lock (the main file stays frozen while the
// engine writes into its delta file), written under a hidden temporary name beside the
// destination and synced, made a normal database again, then opened and its row counts
// compared with the source. Only then does it take the destination's name (replacing an
// earlier file of that name in one step). On any failure the destination is untouched and
// the temporary file is gone; so is a delta file that a failed attempt to lock made. A lock
// left behind by an interrupted run is merged before the copy locks afresh.
class TFdbBackupCopy
{
public:
    using TTableCounts = QMap<QString, qint64>; // user table name -> rows

    // The destination's folder must exist. *AError gets the reason of a failure as the user
    // is shown it: the engine's own message, or what this copy could not do with the
    // system's reason.
    static bool CopyTo(const QString &ASourceFdb, const QString &ADestFilePath, const QString &AUser,
        const QString &APassword, QString *AError = nullptr);

    // Rows of every user table, read in one snapshot through an attachment of its own.
    static bool ReadTableCounts(const QString &AFdbFilePath, const QString &AUser, const QString &APassword,
        TTableCounts *ACounts, QString *AError = nullptr);

    // The hidden name a copy to ADestFilePath is written under ("." + name + ".part-" + tag).
    static bool IsTemporaryCopyName(const QString &AFileName);
};

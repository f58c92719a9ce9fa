#include "core/backup/TServerBackupDay.h"

#include "core/backup/TFbServerAttachment.h"

#include <firebird/Interface.h>

#include <QThread>

using namespace Firebird;

namespace {

QString dayLiteral(const QDate &ADay)
{
    return QStringLiteral("DATE '%1'").arg(ADay.toString(QStringLiteral("yyyy-MM-dd")));
}

QString textLiteral(QString AText)
{
    AText.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + AText + QLatin1Char('\'');
}

bool hasAny(const QList<qint64> &ACodes, std::initializer_list<qint64> AWanted)
{
    for (qint64 code : AWanted) {
        if (ACodes.contains(code))
            return true;
    }
    return false;
}

QString insertSql(const QDate &ADay, const QString &AComputerName)
{
    return QStringLiteral("INSERT INTO %1 (BACKUP_DAY, COMPUTER_NAME, CLAIMED_AT) VALUES (%2, %3, CURRENT_TIMESTAMP)")
        .arg(TServerBackupDay::TableName, dayLiteral(ADay), textLiteral(AComputerName.left(128)));
}

// The table is made on first use: books made before it, and embedded books, have none.
void createTable(TFbServerAttachment &ADb)
{
    try {
        ADb.ExecuteAndCommit(QStringLiteral("CREATE TABLE %1 (BACKUP_DAY DATE NOT NULL PRIMARY KEY,"
                                            " COMPUTER_NAME VARCHAR(128) CHARACTER SET UTF8,"
                                            " CLAIMED_AT TIMESTAMP)")
                                 .arg(TServerBackupDay::TableName));
    } catch (const FbException &) {
        // Another computer made it at the same moment, or it cannot be made: the insert
        // that follows says which.
    }
}

} // namespace

TServerBackupDay::TClaim TServerBackupDay::TryClaim(
    const TFirebirdConnectionParams &AParams, const QDate &ADay, const QString &AComputerName, QString *AError)
{
    try {
        // A table another computer is making at this moment is not there for a while yet.
        constexpr int kAttempts = 10;
        for (int attempt = 1;; ++attempt) {
            TFbServerAttachment db(AParams, AParams.AliasName);
            try {
                db.ExecuteAndCommit(insertSql(ADay, AComputerName));
                return claimOurs;
            } catch (const FbException &e) {
                const QList<qint64> codes = TFbServerAttachment::ErrorCodes(e);
                // The day's row exists, or another computer is inserting it right now.
                if (hasAny(codes, { isc_unique_key_violation, isc_no_dup, isc_lock_conflict, isc_update_conflict }))
                    return claimTaken;
                if (attempt == kAttempts || !codes.contains(isc_dsql_relation_err))
                    throw;
            }
            createTable(db);
            QThread::msleep(50 * attempt);
        }
    } catch (const FbException &e) {
        if (AError)
            *AError = TFbServerAttachment::ErrorText(e);
    } catch (const TFbServerAttachment::TFailure &e) {
        if (AError)
            *AError = e.Text;
    }
    return claimFailed;
}

bool TServerBackupDay::Release(const TFirebirdConnectionParams &AParams, const QDate &ADay, QString *AError)
{
    try {
        TFbServerAttachment db(AParams, AParams.AliasName);
        db.ExecuteAndCommit(QStringLiteral("DELETE FROM %1 WHERE BACKUP_DAY = %2").arg(TableName, dayLiteral(ADay)));
        return true;
    } catch (const FbException &e) {
        if (AError)
            *AError = TFbServerAttachment::ErrorText(e);
    }
    return false;
}

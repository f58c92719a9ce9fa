/*
 * Runs the statements collected in TAnyDB on a single TDbConnection, which is either adopted from
 * outside or created and owned here. The executing methods take the pending SQL text and
 * parameters, keep the text as LastSqlText and clear the pending state afterwards, optionally in
 * some of them. A database error is caught and its message stored in LastExceptionMessage, so
 * callers have to look at the return value or the dataset state. FreshScalar is the separate path
 * for side queries such as key numbers: it has its own statement and leaves the pending one
 * untouched.
 */
#include "core/db/TAnyDB_QtSql.h"

#include "core/db/EDbError.h"
#include "core/db/TDbConnection.h"
#include "core/db/TDbDataSet.h"
#include "core/db/TDbParams.h"
#include "core/db/TDbStatement.h"
#include "core/db/TDmDB.h"
#include "core/db/TServerKeys.h"
#include "core/util/TProcedure.h"

#include <QCoreApplication>

#include <memory>

namespace {
const QString HyphenLine = QString(49, QLatin1Char('-'));

QString RunningNumber(const QString &AHead, int ALast)
{
    // Four digits is a minimum width, not a limit: after head "AB" and last number 6 comes
    // "AB0007", while a last number of 9999 gives five digits.
    return AHead + QStringLiteral("%1").arg(ALast + 1, 4, 10, QLatin1Char('0'));
}

// The pending statement of ADb with its parameters, prepared on the connection and kept as
// LastSqlText. Raises EDbError, also for a missing or closed connection.
std::unique_ptr<TDbStatement> PreparePending(TAnyDB &ADb, TDbConnection *AConnection)
{
    if (!AConnection)
        throw EDbError(QStringLiteral("Connection is not open"));
    TDbParams params;
    ADb.AssignParamValues(params);
    // Stored before Prepare, so that after an error LastSqlText already names the statement that
    // failed.
    ADb.LastSqlText = ADb.SqlText();
    auto st = std::make_unique<TDbStatement>(AConnection);
    st->Prepare(ADb.LastSqlText);
    st->Bind(params);
    return st;
}

// Commits or rolls back the open transaction, if any; a failure's message goes to AMessage.
void EndTransaction(TDbConnection *AConnection, bool ACommit, QString &AMessage)
{
    if (!AConnection || !AConnection->InTransaction())
        return;
    try {
        if (ACommit)
            AConnection->Commit();
        else
            AConnection->Rollback();
    } catch (const EDbError &e) {
        // Nothing is rethrown, and CommitTrans and RollbackTrans return nothing, so this message
        // is the only sign of a failure.
        AMessage = e.Message();
    }
}
}

TAnyDB_QtSql::TAnyDB_QtSql()
{
    FDatabaseKind = dbFireBird;
}

TAnyDB_QtSql::~TAnyDB_QtSql()
{
    // This closes an adopted connection as well, though it is not deleted, so a bound connection
    // has to live at least as long as this object.
    if (FConnection)
        FConnection->Close();
    DestroyConnectionAndTransaction();
}

void TAnyDB_QtSql::BindConnection(TDbConnection *AFdConnection)
{
    // An owned connection is deleted here, so AFdConnection must not be that same one. A
    // connection adopted earlier is merely let go, neither closed nor deleted.
    DestroyConnectionAndTransaction();
    FConnection = AFdConnection;
    FOwnsConnection = false;
    if (FConnection)
        FConnection->LoginPrompt = false;
}

void TAnyDB_QtSql::BindConnection(TDmDB *ADmDB)
{
    // A null data module leaves this object without a connection.
    BindConnection(ADmDB ? ADmDB->FDConnection1 : nullptr);
}

void TAnyDB_QtSql::CreateFdConnectionAndTransaction()
{
    DestroyConnectionAndTransaction();
    FConnection = new TDbConnection;
    FConnection->LoginPrompt = false;
    FOwnsConnection = true;
}

void TAnyDB_QtSql::DestroyConnectionAndTransaction()
{
    if (FOwnsConnection)
        delete FConnection;
    // Only an owned pointer is reset. An adopted connection stays bound after this call, until
    // another one replaces it.
    if (FOwnsConnection)
        FConnection = nullptr;
    FOwnsConnection = false;
}

// ---- statements ----

int TAnyDB_QtSql::ExecuteSql(bool AClearAfter)
{
    ResetResults();
    // A refused statement returns the same -1 as a database error, and it returns before the
    // clearing step below, even with AClearAfter set.
    if (!CheckSQL_UpdateDeleteExistWhere(true))
        return -1;
    int result = -1;
    try {
        result = PreparePending(*this, FConnection)->Execute();
    } catch (const EDbError &e) {
        LastExceptionMessage = e.Message();
        result = -1;
    }
    if (AClearAfter)
        ClearSqlTextAndParams();
    return result;
}

QVariant TAnyDB_QtSql::SelectScalar(bool AClearAfter)
{
    ResetResults();
    // The result when there is no row or the query fails is a numeric 0, not a null QVariant. The
    // value of a found row replaces it, whatever it is.
    QVariant result = QVariant::fromValue<quint8>(0);
    try {
        const std::unique_ptr<TDbStatement> st = PreparePending(*this, FConnection);
        st->Open();
        if (st->Next())
            result = st->Value(0);
    } catch (const EDbError &e) {
        LastExceptionMessage = e.Message();
    }
    if (AClearAfter)
        ClearSqlTextAndParams();
    return result;
}

TDbDataSet *TAnyDB_QtSql::SelectDataSet(bool AClearAfter)
{
    ResetResults();
    // The caller owns the dataset and has to delete it. It is returned even when opening failed,
    // so test Active() rather than the pointer.
    auto *ds = new TDbDataSet;
    ds->SetConnection(FConnection);
    LastSqlText = SqlText();
    ds->SetSQLText(LastSqlText);
    AssignParamValues(ds->Params());
    try {
        ds->Open();
    } catch (const EDbError &e) {
        LastExceptionMessage = e.Message();
    }
    if (AClearAfter)
        ClearSqlTextAndParams();
    return ds;
}

bool TAnyDB_QtSql::OpenDataSet(TDbDataSet *ADataSet)
{
    bool ok = false;
    if (ADataSet) {
        try {
            // The dataset belongs to the caller and may still be open on an earlier query, so it
            // is closed before it gets a new connection and text.
            ADataSet->Close();
            ADataSet->SetConnection(FConnection);
            // The where clause is completed here because callers come straight to this method; for
            // SelectDataSet, DoSelect_DataSet does it beforehand.
            CompleteWhereClause();
            LastSqlText = SqlText();
            ADataSet->SetSQLText(LastSqlText);
            // Parameters left from the dataset's former query are removed, so only those of the
            // pending statement are bound.
            ADataSet->Params().Clear();
            AssignParamValues(ADataSet->Params());
            ADataSet->Open();
            ok = true;
        } catch (const EDbError &e) {
            LastExceptionMessage = e.Message();
        }
    }
    // Runs after a failure and for a null dataset too, so the next statement never starts with
    // leftovers of this one.
    ClearSqlTextAndParams();
    return ok;
}

// False means no connection or a database error, and AValue then keeps its content. True with a
// null value means that there was no row or that the column was NULL. The error message isn't
// kept, so LastExceptionMessage says nothing about a failure here. AValue must point to a
// variable.
bool TAnyDB_QtSql::FreshScalar(const QString &ASQL, const TDbParams &AParams, QVariant *AValue)
{
    try {
        if (!FConnection)
            return false;
        TDbStatement st(FConnection);
        st.Prepare(ASQL);
        st.Bind(AParams);
        st.Open();
        *AValue = st.Next() ? st.Value(0) : QVariant();
        return true;
    } catch (const EDbError &) {
        return false;
    }
}

// ---- connection and transactions ----

bool TAnyDB_QtSql::GetIsConnected()
{
    return FConnection && FConnection->Connected();
}

QString TAnyDB_QtSql::ConnectionFailureText(const QString &AExceptionClassName, const QString &AMessage) const
{
    const QString server = FConnection ? FConnection->Param(QStringLiteral("Server")) : QString();
    const QString database = FConnection ? FConnection->Param(QStringLiteral("Database")) : QString();
    QStringList lines;
    // With a server the third line reads server@database; without one it is the database alone.
    lines << QStringLiteral("数据库连接失败！") << HyphenLine
          << (server.isEmpty() ? database : server + QLatin1Char('@') + database) << HyphenLine << AMessage;
    // The long guidance needs both the native error class, in whatever letter case, and this exact
    // wording in the message. The text for an unbound connection passes an empty class name and
    // stays short.
    if (AExceptionClassName.compare(EDbError::NativeClassName(), Qt::CaseInsensitive) == 0
        && AMessage.contains(QLatin1String("Cannot transliterate character between character sets"))) {
        lines << HyphenLine << QStringLiteral("解决方法：") << QString() << QStringLiteral("方法一、")
              << QStringLiteral("重装软件，将软件安装到全英文的目录中，目录路径中不能有中文汉字") << QString()
              << QString() << QStringLiteral("方法二：")
              << QStringLiteral(
                     "第1步、打开【控制面板\\区域和语言\\管理\\非Unicode程序的语言】，点击【更改系统区域设置】，"
                     "将【当前系统区域设置】改为 英文(美国) ，点击确定，然后重新启动计算机")
              << QString()
              << QStringLiteral(
                     "第2步、重新打开【控制面板\\区域和语言\\管理\\非Unicode程序的语言】，点击【更改系统区域设置】，"
                     "将【当前系统区域设置】改为 中文(简体,中国)，点击确定，然后重新启动计算机")
              << QString() << QStringLiteral("如果还不能解决，请联系软件客服人员");
    }
    return lines.join(QLatin1Char('\n'));
}

bool TAnyDB_QtSql::OpenConnection(bool AShowError)
{
    QString message;
    if (!FConnection) {
        message = ConnectionFailureText(QString(), QStringLiteral("Connection is not bound"));
    } else if (!FConnection->Connected()) {
        try {
            FConnection->Open();
        } catch (const EDbError &e) {
            LastExceptionMessage = e.Message();
            // The region settings page of the classic guidance has no counterpart here; the
            // guidance text stays.
            message = ConnectionFailureText(e.ClassName(), e.Message());
        }
    }
    // Asked anew instead of concluded from a missing exception; this also covers a connection that
    // was open from the start.
    const bool connected = GetIsConnected();
    // Queued events are handled here, so their handlers can call back into this object. The result
    // reports the state from before they ran.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    if (!connected && AShowError)
        TProcedure::MsgBox(nullptr, message, MB_ERROR, QStringLiteral("数据库连接失败"));
    return connected;
}

bool TAnyDB_QtSql::CloseConnection()
{
    if (FConnection)
        FConnection->Close();
    return true;
}

bool TAnyDB_QtSql::ReOpenDatabase()
{
    if (!FConnection)
        return false;
    try {
        FConnection->Close();
        FConnection->Open();
    } catch (const EDbError &e) {
        LastExceptionMessage = e.Message();
        return false;
    }
    return FConnection->Connected();
}

bool TAnyDB_QtSql::ReopenConnection()
{
    // Unlike ReOpenDatabase this goes through OpenConnection, which handles queued events, and an
    // EDbError raised while closing would pass on to the caller.
    CloseConnection();
    return OpenConnection(false);
}

void TAnyDB_QtSql::BeginTrans()
{
    if (!FConnection)
        return;
    try {
        // Transactions aren't nested: work still open is committed, so a later RollbackTrans can't
        // undo it. If that commit fails, no new transaction is started.
        if (FConnection->InTransaction())
            FConnection->Commit();
        FConnection->StartTransaction();
    } catch (const EDbError &e) {
        LastExceptionMessage = e.Message();
    }
}

void TAnyDB_QtSql::CommitTrans()
{
    EndTransaction(FConnection, true, LastExceptionMessage);
}

void TAnyDB_QtSql::RollbackTrans()
{
    EndTransaction(FConnection, false, LastExceptionMessage);
}

// ---- key numbers ----

int TAnyDB_QtSql::GetNextKeyID(const QString &ATableNames, const QString &AKeyFieldName)
{
    // One above the highest stored key is enough for a local book. On a server two clients could
    // read the same maximum before either inserts, so the number comes from TServerKeys there.
    if (!IsServerBook())
        return GetMaxKeyID(ATableNames, AKeyFieldName) + 1;
    try {
        // These are the separators of GetMaxKeyID, so a table list splits the same way in both
        // branches.
        return TServerKeys::Next(FConnection, SplitTableNames(ATableNames, QStringLiteral(",;\\/-")), AKeyFieldName);
    } catch (const EDbError &e) {
        LastExceptionMessage = e.Message();
        // No key at all: the insert that follows fails with the message of the database.
        return 0;
    }
}

bool TAnyDB_QtSql::IsServerBook() const
{
    return FConnection && FConnection->IsRemote();
}

int TAnyDB_QtSql::GetNextKeyID(
    const QString &ATableNames, const QString &AKeyFieldName, const QString &AWhereName, qint32 AWhereValue)
{
    // This overload also accepts the full-width comma and semicolon, but doesn't split at a
    // hyphen.
    const QStringList tables = SplitTableNames(ATableNames, QStringLiteral(",;/\\，；"));
    int best = 0;
    for (int i = 0; i < tables.size(); ++i) {
        QString sql = QStringLiteral("Select Max(%1) from %2").arg(AKeyFieldName, tables.at(i));
        // The condition applies to the first table only; the others count with their overall
        // maximum. If the first has 4 under the condition and the second has 9, the result is 10.
        if (i == 0)
            sql += QStringLiteral(" where %1=%2").arg(AWhereName).arg(AWhereValue);
        QVariant v;
        if (!FreshScalar(sql, TDbParams(), &v))
            continue;
        const int n = v.isNull() ? 0 : v.toInt();
        if (n >= best)
            best = n;
    }
    return best + 1;
}

QString TAnyDB_QtSql::GetNextKeyNo(
    const QString &ATableName, const QString &AKeyFieldName, const QDateTime &ADateTime, const QString &APre)
{
    const QString head = APre + ADateTime.date().toString(QStringLiteral("yyyyMMdd"));
    TDbParams p;
    p.SetValue(QStringLiteral("ALeft"), head);
    QVariant v;
    int last = 0;
    // Only numbers that begin with this head are considered, so each prefix starts its own series
    // every day. The length given to Left has to equal that of the bound text, hence head.size().
    const QString sql = QStringLiteral("select max(%1) from %2\r\nwhere Left(%1,%3)=:ALeft\r\n")
                            .arg(AKeyFieldName, ATableName)
                            .arg(head.size());
    if (FreshScalar(sql, p, &v) && !v.isNull()) {
        const QString s = v.toString();
        if (!s.isEmpty()) {
            bool ok = false;
            // The part after the head is the counter: "0006" gives 6 and so "0007" next. A part
            // that isn't a number counts as 0, as do a failed query and an empty result, and the
            // series starts at "0001".
            const int n = s.mid(head.size()).toInt(&ok);
            last = ok ? n : 0;
        }
    }
    return RunningNumber(head, last);
}

QString TAnyDB_QtSql::GetNextNo(
    const QString &ATableName, const QString &ADateFieldName, const QString &AIDFieldName, const QDateTime &ADateTime)
{
    const QString day = ADateTime.date().toString(QStringLiteral("yyyyMMdd"));
    TDbParams p;
    p.SetValue(QStringLiteral("ADate"), day);
    QVariant v;
    int last = 0;
    const QString sql
        = QStringLiteral("select max(%1) from %2\r\nwhere %3=:ADate\r\n").arg(AIDFieldName, ATableName, ADateFieldName);
    // Here the day and the counter sit in two columns, so there is no head to cut off. A highest
    // counter of 12 gives the day followed by "0013"; no usable value gives "0001".
    if (FreshScalar(sql, p, &v) && !v.isNull()) {
        bool ok = false;
        const int n = v.toString().trimmed().toInt(&ok);
        last = ok ? n : 0;
    }
    return RunningNumber(day, last);
}

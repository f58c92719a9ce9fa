/*
 * Copies the rows of the local book into a server database and compares the row counts. Run first
 * requires each local table to exist on the server, then checks that nobody's data is at stake,
 * and only then replaces the tables' contents within one transaction. After the commit it moves
 * the key generators forward. The helpers raise EDbError, which Run turns into Error and a false
 * result.
 */
#include "core/dbserver/TBookUpload.h"

#include "core/db/EDbError.h"
#include "core/db/TDbConnection.h"
#include "core/db/TDbStatement.h"
#include "core/db/TServerKeys.h"
#include "core/dbserver/TServerBook.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace {
QString Quoted(const QString &AName)
{
    // A quoted name keeps its case, so it must be spelled as stored. Inner quotes are doubled to
    // stay part of the name.
    return QLatin1Char('"') + QString(AName).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QStringList Strings(TDbConnection *AConnection, const QString &ASql, const TDbParams &AParams = TDbParams())
{
    QStringList list;
    TDbStatement st(AConnection);
    st.Prepare(ASql);
    st.Bind(AParams);
    st.Open();
    // Firebird pads the names in its system tables with blanks; untrimmed, they would not match
    // names from elsewhere.
    while (st.Next())
        list.append(st.Value(0).toString().trimmed());
    return list;
}
} // namespace

QStringList TBookUpload::Tables(TDbConnection *AConnection)
{
    // A null system flag counts as 0, a user table. Views are left out, as their rows belong to
    // other tables.
    return Strings(AConnection,
        QStringLiteral("select RDB$RELATION_NAME from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
                       "and RDB$VIEW_BLR is null order by 1"));
}

QStringList TBookUpload::Columns(TDbConnection *AConnection, const QString &ATable)
{
    TDbParams p;
    p.SetValue(QStringLiteral("T"), ATable);
    // Computed columns hold no data of their own.
    return Strings(AConnection,
        QStringLiteral("select f.RDB$FIELD_NAME from RDB$RELATION_FIELDS f join RDB$FIELDS d "
                       "on d.RDB$FIELD_NAME = f.RDB$FIELD_SOURCE where f.RDB$RELATION_NAME = :T "
                       "and d.RDB$COMPUTED_BLR is null order by f.RDB$FIELD_POSITION"),
        p);
}

qint64 TBookUpload::CountRows(TDbConnection *AConnection, const QString &ATable)
{
    return TDbStatement::Scalar(AConnection, QStringLiteral("select count(*) from %1").arg(Quoted(ATable)))
        .toLongLong();
}

qint64 TBookUpload::TotalRows() const
{
    qint64 n = 0;
    for (const auto &c : Counts)
        n += c.second;
    return n;
}

QString TBookUpload::ServerInUse(TDbConnection *AServer, const QStringList &ATables, TDbConnection *ALocal)
{
    // Rows the program adds on a server take their keys from the generators: a generator
    // that moved means someone has worked in this book.
    for (const auto &table : TServerBook::TablesWithKey(AServer)) {
        const QString generator = TServerKeys::GeneratorName(table.first);
        const QStringList found = Strings(AServer,
            QStringLiteral("select RDB$GENERATOR_NAME from RDB$GENERATORS where trim(RDB$GENERATOR_NAME) = '%1'")
                .arg(generator));
        // The generator is looked up first because gen_id on a missing one raises an error. A step
        // of 0 reads the value without moving it.
        if (!found.isEmpty()
            && TDbStatement::Scalar(
                   AServer, QStringLiteral("select gen_id(\"%1\", 0) from RDB$DATABASE").arg(generator))
                    .toLongLong()
                > 0)
            return QStringLiteral("服务器上的数据库已经有人使用过（表 %1 中已经添加过数据）。\n"
                                  "为了不覆盖别人的数据，只能上传到一个新建的空数据库。")
                .arg(table.first);
    }
    for (const QString &table : ATables) {
        // Tables filled on both sides pass, since CopyTable replaces the server's rows. Rows
        // facing an empty local table stop the upload: they would be deleted with nothing put in
        // their place.
        if (CountRows(AServer, table) > 0 && CountRows(ALocal, table) == 0)
            return QStringLiteral("服务器上的数据库已经有数据（表 %1），本机的这张表却是空的。\n"
                                  "为了不覆盖别人的数据，只能上传到一个新建的空数据库。")
                .arg(table);
    }
    return QString();
}

namespace {
// Bytes a row of these columns takes in a message to the server (a blob travels by its id).
int RowBytes(TDbConnection *AConnection, const QString &ATable, const QStringList &AColumns)
{
    TDbParams p;
    p.SetValue(QStringLiteral("T"), ATable);
    TDbStatement st(AConnection);
    st.Prepare(QStringLiteral("select trim(f.RDB$FIELD_NAME), d.RDB$FIELD_LENGTH, d.RDB$FIELD_TYPE "
                              "from RDB$RELATION_FIELDS f join RDB$FIELDS d on d.RDB$FIELD_NAME = f.RDB$FIELD_SOURCE "
                              "where f.RDB$RELATION_NAME = :T"));
    st.Bind(p);
    st.Open();
    int bytes = 0;
    while (st.Next()) {
        // Type 261 is a blob, counted as its 8-byte id; other types count their stored length.
        // Each value adds 8 more: a 4-byte integer and a blob give 12 + 16 = 28.
        if (AColumns.contains(st.Value(0).toString()))
            bytes += (st.Value(2).toInt() == 261 ? 8 : st.Value(1).toInt()) + 8;
    }
    // The lower bound keeps the caller's division away from zero when no column matched.
    return std::max(bytes, 8);
}

// Never returns: both paths throw, so callers need no error branch after it.
void RaiseFrom(TDbConnection *AConnection, const QSqlQuery &AQuery)
{
    QString s = AQuery.lastError().databaseText().trimmed();
    if (s.isEmpty())
        s = AQuery.lastError().text().trimmed();
    // The loss is marked on the connection before the throw, so it is recorded there and not only
    // in the message.
    if (TDbConnection::IsLostConnectionMessage(s)) {
        AConnection->MarkLost();
        throw EDbError(TDbConnection::LostConnectionText(s), EDbError::NativeClassName());
    }
    throw EDbError(s, EDbError::NativeClassName());
}

// Inserts of many rows in one statement: a block with one parameter per value, so that the
// rows of a large book travel in few round trips.
QString BlockSql(const QString &ATable, const QStringList &AColumns, int ARows)
{
    QStringList declarations, inserts, quoted;
    for (const QString &c : AColumns)
        quoted.append(Quoted(c));
    const QString head
        = QStringLiteral("insert into %1 (%2) values (").arg(Quoted(ATable), quoted.join(QLatin1Char(',')));
    // Two rows of two columns give P0_0, P0_1, P1_0, P1_1, with the question marks in that same
    // order. CopyTable binds by position and depends on it.
    for (int r = 0; r < ARows; ++r) {
        QStringList values;
        for (int c = 0; c < AColumns.size(); ++c) {
            const QString name = QStringLiteral("P%1_%2").arg(r).arg(c);
            // Each parameter borrows the type of its target column, so no type has to be spelled
            // out here.
            declarations.append(
                QStringLiteral("%1 type of column %2.%3 = ?").arg(name, Quoted(ATable), Quoted(AColumns.at(c))));
            // ": name" with a blank: the driver takes ":name" for a placeholder of its own.
            values.append(QStringLiteral(": ") + name);
        }
        inserts.append(head + values.join(QLatin1Char(',')) + QStringLiteral(");"));
    }
    return QStringLiteral("execute block (%1) as begin %2 end")
        .arg(declarations.join(QLatin1Char(',')), inserts.join(QLatin1Char(' ')));
}
} // namespace

void TBookUpload::CopyTable(TDbConnection *ALocal, TDbConnection *AServer, const QString &ATable)
{
    const QStringList serverColumns = Columns(AServer, ATable);
    QStringList columns;
    // Only columns known to both sides are copied, in the local order; the insert does not mention
    // the others.
    for (const QString &c : Columns(ALocal, ATable)) {
        if (serverColumns.contains(c))
            columns.append(c);
    }
    // What the structure update wrote into a new book (the first groups) gives way to the
    // user's own rows.
    TDbStatement::ExecSql(AServer, QStringLiteral("delete from %1").arg(Quoted(ATable)));
    qint64 copied = 0;
    if (!columns.isEmpty()) {
        QStringList quoted;
        for (const QString &c : columns)
            quoted.append(Quoted(c));
        TDbStatement read(ALocal);
        read.Prepare(QStringLiteral("select %1 from %2").arg(quoted.join(QStringLiteral(", ")), Quoted(ATable)));
        read.Open();
        // A statement's text and its message each stay well below the engine's 64 KB.
        const int textPerRow = 60 * int(columns.size()) + 40 * int(columns.size()) + 60;
        // The tighter of the two limits decides. Ten columns make 600 + 400 + 60 = 1060 characters
        // a row, so 48000 / 1060 allows 45 rows; at 200 bytes a row the other limit allows 200,
        // and 45 is taken. A very wide row still gets a block of 1.
        const int blockRows
            = std::clamp(std::min(40000 / RowBytes(AServer, ATable, columns), 48000 / textPerRow), 1, 200);
        // The number of placeholders is fixed by a statement's text, so two are prepared and
        // reused: one for full blocks, one for the rows left at the end.
        QSqlQuery block(AServer->Database());
        QSqlQuery single(AServer->Database());
        if (!block.prepare(BlockSql(ATable, columns, blockRows)))
            RaiseFrom(AServer, block);
        if (!single.prepare(BlockSql(ATable, columns, 1)))
            RaiseFrom(AServer, single);
        QList<QVariant> pending;
        pending.reserve(blockRows * columns.size());
        // Values lie in pending row after row, so value i belongs to placeholder i. Rows are
        // removed and counted only after the server has accepted them.
        const auto flush = [&](QSqlQuery &AQuery, int ARows) {
            for (int i = 0; i < ARows * int(columns.size()); ++i)
                AQuery.bindValue(i, pending.at(i));
            if (!AQuery.exec())
                RaiseFrom(AServer, AQuery);
            pending.remove(0, ARows * columns.size());
            copied += ARows;
        };
        while (read.Next()) {
            for (int i = 0; i < columns.size(); ++i)
                pending.append(read.Value(i));
            // Values arrive in whole rows, so the size meets the block size exactly and cannot
            // jump past it.
            if (pending.size() == blockRows * columns.size())
                flush(block, blockRows);
        }
        // With 100 rows and blocks of 45, two blocks carry 90 rows and the last 10 go one by one.
        while (!pending.isEmpty())
            flush(single, 1);
    }
    const qint64 expected = CountRows(ALocal, ATable);
    const qint64 onServer = CountRows(AServer, ATable);
    // Raised before Run commits, so one table with differing counts undoes the whole upload. A
    // table with rows but no shared column also ends here, as nothing was copied.
    if (copied != expected || onServer != expected)
        throw EDbError(
            QStringLiteral("表 %1 的记录数不一致：本机 %2 条，服务器 %3 条").arg(ATable).arg(expected).arg(onServer));
    Counts.append({ ATable, copied });
}

bool TBookUpload::Run(TDbConnection *ALocal, TDbConnection *AServer)
{
    Counts.clear();
    Error.clear();
    if (!ALocal || !AServer || !ALocal->Connected() || !AServer->Connected()) {
        Error = QStringLiteral("本机数据库或服务器上的数据库没有打开");
        return false;
    }
    try {
        const QStringList local = Tables(ALocal);
        const QStringList server = Tables(AServer);
        QStringList missing;
        for (const QString &t : local) {
            if (!server.contains(t))
                missing.append(t);
        }
        if (!missing.isEmpty()) {
            Error = QStringLiteral(
                "服务器上的数据库缺少这些数据表：%1\n请先用本软件连接一次服务器（会自动建立数据表），再上传。")
                        .arg(missing.join(QStringLiteral("、")));
            return false;
        }
        // Asked before the transaction starts, and so before the first row is deleted.
        Error = ServerInUse(AServer, local, ALocal);
        if (!Error.isEmpty())
            return false;
        // One transaction spans all tables: an error in the last one also brings back the rows
        // deleted from the first.
        AServer->StartTransaction();
        for (const QString &t : local)
            CopyTable(ALocal, AServer, t);
        AServer->Commit();
        // Generators past the largest keys, so that the next rows follow the uploaded ones
        // and a second upload into this book is refused.
        for (const auto &table : TServerBook::TablesWithKey(AServer)) {
            // Generators work outside transactions and a rollback would not take their steps back,
            // so they are moved only once the rows are committed. Ensure comes first because
            // gen_id needs an existing generator.
            TServerKeys::Ensure(AServer, table.first);
            const qint64 largest = TDbStatement::Scalar(AServer,
                QStringLiteral("select coalesce(max(%1), 0) from %2").arg(Quoted(table.second), Quoted(table.first)))
                                       .toLongLong();
            const QString generator = TServerKeys::GeneratorName(table.first);
            const qint64 now = TDbStatement::Scalar(
                AServer, QStringLiteral("select gen_id(\"%1\", 0) from RDB$DATABASE").arg(generator))
                                   .toLongLong();
            // Only the difference is added: with a largest key of 120 and a generator at 100 the
            // step is 20, and the next key is 121. A generator already that far stays, as does
            // that of an empty table.
            if (largest > now)
                TDbStatement::Scalar(AServer,
                    QStringLiteral("select gen_id(\"%1\", %2) from RDB$DATABASE").arg(generator).arg(largest - now))
                    .toLongLong();
        }
    } catch (const EDbError &e) {
        // The error may arrive with no transaction open. A failing rollback is swallowed so that
        // the first error is the one reported.
        if (AServer->InTransaction()) {
            try {
                AServer->Rollback();
            } catch (const EDbError &) { }
        }
        Counts.clear();
        Error = QStringLiteral("上传没有完成，服务器上的数据库没有任何改动。\n\n%1").arg(e.Message());
        return false;
    }
    return true;
}

/*
 * Keeps rows of the book as JSON text in one table, where the lines sharing an ITEMID form one
 * entry. Write gives a deletion one line per row and an import one line per block of rows; Read
 * tells the two forms apart by their first character and hands back plain rows either way, so the
 * lookup and the writer must agree on the format. Writing an entry and deleting one by its number
 * run on the caller's transaction and let EDbError through, while DeleteWhere opens and ends its
 * own and reports failure as -1.
 */
#include "core/recycle/TRecycleStore.h"

#include "core/db/EDbError.h"
#include "core/db/TDbConnection.h"
#include "core/db/TDbParams.h"
#include "core/db/TDbStatement.h"
#include "core/db/TServerKeys.h"
#include "core/recycle/TRecycleRows.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

const QString TRecycleStore::Table = QStringLiteral("T_006_RECYCLE");

namespace {
// A book on a server takes its keys from the table's generator, so that two computers deleting
// at once never take the same one; a book file takes the largest + 1.
int NextRecycleID(TDbConnection *AConnection)
{
    if (AConnection->IsRemote())
        return TServerKeys::Next(AConnection, { TRecycleStore::Table }, QStringLiteral("RECYCLEID"));
    TDbStatement st(AConnection);
    // On an empty table max() is NULL, so coalesce turns it into 0 and the first key is 1.
    st.Prepare(QStringLiteral("select coalesce(max(RECYCLEID), 0) + 1 from %1").arg(TRecycleStore::Table));
    st.Open();
    return st.Next() ? st.Value(0).toInt() : 1;
}

// Write stores ROWTEXT as UTF-8 bytes, so a byte array is decoded the same way; a value of another
// type goes through QVariant's own conversion.
QString Text(const QVariant &AValue)
{
    return AValue.metaType().id() == QMetaType::QByteArray ? QString::fromUtf8(AValue.toByteArray())
                                                           : AValue.toString();
}
} // namespace

// With no rows nothing is written and the result is 0, the same number FindDeleted gives for no
// entry. An error part way leaves the earlier lines for the caller to roll back.
int TRecycleStore::Write(TDbConnection *AConnection, TRecycleKind AKind, const QString &ALabel, const QDateTime &AWhen,
    const QList<TRow> &ARows)
{
    // An item is named by the key of its first row: unique, and growing with every new item.
    int item = 0;
    // Lives outside the lambda, so that each line can count on from the one before.
    int id = 0;
    TDbStatement st(AConnection);
    st.Prepare(QStringLiteral("insert into %1 (RECYCLEID, ITEMID, ITEMKIND, ITEMLABEL, ACTIONDATETIME, TABLENAME, "
                              "KEYNAME, KEYVALUE, ROWTEXT, ROWCOUNT) values (:ID, :ITEM, :KIND, :LABEL, :WHEN, :TAB, "
                              ":KEYNAME, :KEYVALUE, :ROWTEXT, :ROWCOUNT)")
                   .arg(Table));
    auto write = [&](const QString &ATable, qint32 AKey, const QString &AText, int ACount) {
        // In a book file only the first line asks for a key and the rest count up: with 41 as the
        // largest, three lines get 42, 43 and 44, all with ITEMID 42. On a server each line asks
        // the generator, since another computer may have taken the next number.
        id = (item == 0 || AConnection->IsRemote()) ? NextRecycleID(AConnection) : id + 1;
        if (item == 0)
            item = id;
        TDbParams p;
        p.SetValue(QStringLiteral("ID"), id);
        p.SetValue(QStringLiteral("ITEM"), item);
        p.SetValue(QStringLiteral("KIND"), int(AKind));
        p.SetValue(QStringLiteral("LABEL"), ALabel.left(200));
        p.SetValue(QStringLiteral("WHEN"), AWhen);
        p.SetValue(QStringLiteral("TAB"), ATable);
        // Raises EDbError for a table without a primary key, which stops the whole entry.
        p.SetValue(QStringLiteral("KEYNAME"), TRecycleRows::KeyColumn(AConnection, ATable));
        p.SetValue(QStringLiteral("KEYVALUE"), AKey);
        p.SetValue(QStringLiteral("ROWTEXT"), AText.toUtf8());
        p.SetValue(QStringLiteral("ROWCOUNT"), ACount);
        st.Bind(p);
        st.Run();
    };
    // One line per row puts every deleted row's own key in KEYVALUE, which FindDeleted searches.
    if (AKind == TRecycleKind::Deleted) {
        for (const TRow &r : ARows)
            write(r.TableName, r.Key, TRecycleRows::ToText(r.Row), 1);
        return item;
    }
    // The rows an import added can be many thousands: they are kept a block of rows of one
    // table to a line ([{"K": key, "R": row}, ...]), as one text each is slow to write.
    constexpr int BlockRows = 1000;
    // The inner loop advances i. It takes at least one row each time, as the block starts empty
    // and the table name is that row's own, so the outer loop ends. 2500 adjacent rows of one
    // table give blocks of 1000, 1000 and 500; a change of table starts a new block, which keeps
    // the order of the rows.
    for (int i = 0; i < ARows.size();) {
        const QString table = ARows.at(i).TableName;
        // KEYVALUE of a block holds just this first key; the others are found only as "K" inside
        // the text.
        const qint32 first = ARows.at(i).Key;
        QJsonArray block;
        for (; i < ARows.size() && ARows.at(i).TableName == table && block.size() < BlockRows; ++i)
            block.append(
                QJsonObject { { QStringLiteral("K"), ARows.at(i).Key }, { QStringLiteral("R"), ARows.at(i).Row } });
        const int count = int(block.size());
        write(table, first, QString::fromUtf8(QJsonDocument(block).toJson(QJsonDocument::Compact)), count);
    }
    return item;
}

// For an unknown entry the list is empty, and AKind and ALabel keep what the caller put there.
QList<TRecycleStore::TRow> TRecycleStore::Read(
    TDbConnection *AConnection, int AItemID, TRecycleKind *AKind, QString *ALabel)
{
    TDbStatement st(AConnection);
    st.Prepare(QStringLiteral("select RECYCLEID, TABLENAME, KEYVALUE, ROWTEXT, ITEMKIND, ITEMLABEL from %1 "
                              "where ITEMID=:ITEM order by RECYCLEID")
                   .arg(Table));
    TDbParams p;
    p.SetValue(QStringLiteral("ITEM"), AItemID);
    st.Bind(p);
    st.Open();
    QList<TRow> rows;
    while (st.Next()) {
        const QString text = Text(st.Value(3));
        const QString table = st.Value(1).toString().trimmed();
        // A single row is stored as a JSON object, so a leading bracket can only mean a block.
        if (text.startsWith(QLatin1Char('['))) {
            // A block of rows an import added.
            for (const QJsonValue &v : QJsonDocument::fromJson(text.toUtf8()).array()) {
                const QJsonObject o = v.toObject();
                // All rows of a block carry the RecycleID of their shared line, so that number
                // does not identify a row here.
                rows.append({ st.Value(0).toInt(), table, o.value(QStringLiteral("K")).toInt(),
                    o.value(QStringLiteral("R")).toObject() });
            }
        } else {
            rows.append({ st.Value(0).toInt(), table, st.Value(2).toInt(), TRecycleRows::FromText(text) });
        }
        // Write puts the same kind and label on each line, so setting them again per line changes
        // nothing. A stored kind other than Inserted reads as Deleted.
        if (AKind)
            *AKind
                = st.Value(4).toInt() == int(TRecycleKind::Inserted) ? TRecycleKind::Inserted : TRecycleKind::Deleted;
        if (ALabel)
            *ALabel = st.Value(5).toString();
    }
    return rows;
}

int TRecycleStore::FindDeleted(TDbConnection *AConnection, const QString &AStoredTable, qint32 AKey)
{
    TDbStatement st(AConnection);
    // A key may have been deleted more than once; max picks the entry with the highest number.
    // Without a match max still returns one row holding NULL, which toInt makes 0.
    st.Prepare(QStringLiteral("select max(ITEMID) from %1 where TABLENAME=:TAB and KEYVALUE=:K and ITEMKIND=%2")
                   .arg(Table)
                   .arg(int(TRecycleKind::Deleted)));
    TDbParams p;
    p.SetValue(QStringLiteral("TAB"), AStoredTable);
    p.SetValue(QStringLiteral("K"), AKey);
    st.Bind(p);
    st.Open();
    return st.Next() ? st.Value(0).toInt() : 0;
}

// ACondition becomes part of the SQL text and only AValue is bound, so the condition has to name
// the value as :V.
int TRecycleStore::DeleteWhere(TDbConnection *AConnection, const QString &ACondition, const QVariant &AValue)
{
    if (!AConnection || !AConnection->Connected())
        return -1;
    try {
        TDbParams p;
        p.SetValue(QStringLiteral("V"), AValue);
        AConnection->StartTransaction();
        const int n
            = TDbStatement::ExecSql(AConnection, QStringLiteral("delete from %1 where %2").arg(Table, ACondition), p);
        AConnection->Commit();
        return n;
    } catch (const EDbError &) {
        // The rollback can fail as well, for instance on a lost connection; its error is swallowed
        // so that the caller still gets -1.
        try {
            AConnection->Rollback();
        } catch (const EDbError &) { }
        return -1;
    }
}

void TRecycleStore::DeleteItem(TDbConnection *AConnection, int AItemID)
{
    TDbParams p;
    p.SetValue(QStringLiteral("V"), AItemID);
    TDbStatement::ExecSql(AConnection, QStringLiteral("delete from %1 where ITEMID=:V").arg(Table), p);
}

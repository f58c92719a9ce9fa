// SQL texts built without a database: parameter lists, member expressions, LIKE conditions,
// script splitting, placeholders and the VARCHAR length table.
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TAnyFieldParamList.h"
#include "core/db/TDatabaseUpdateUtils.h"
#include "core/db/TDbSqlPlaceholders.h"
#include "core/db/TEntity_006_RedPacketInOut.h"
#include "core/db/TEntity_Group.h"
#include "core/db/TMemberExpression.h"
#include "core/db/TVarcharFieldList.h"

#include <QtTest>

namespace {
// A working class derived from an entity class, as the group list's items are.
class TGroupForTest : public TEntity_Group
{
public:
    QString NotAColumn = QStringLiteral("x");
};

// A record class without an entity prefix anywhere up its ancestry.
class TPlainRecord : public TKorBaseEntityInfo
{
    // Registers the class with the entity system, which KOR_ENTITY_DEFINE below completes with its
    // ancestor and member list.
    KOR_ENTITY_CLASS(TPlainRecord)
public:
    // The non-zero start value shows whether a clearing took place:
    // entityParametersFollowTheExpression expects 7 to survive a refused ClearEntityInfo.
    qint32 GroupID = 7;
};
// GroupID is registered here, so the empty parameter list expected for this class cannot be put
// down to a missing member list.
KOR_ENTITY_DEFINE(TPlainRecord, TKorBaseEntityInfo, KOR_MEMBER(GroupID))

QStringList SelectedGroupMembers(const QString &AExpression)
{
    QStringList out;
    // Walks the members in the order the class registers them, so the result follows that order
    // and not the order of names in the expression. Expected lists must therefore be written as
    // GroupID, GroupName, CategoryID, ParentGroupID.
    for (const TEntityMember &m : TEntity_Group::StaticClassInfo().Members()) {
        if (TMemberExpression::IsSelected(m.Name, AExpression))
            out << m.Name;
    }
    return out;
}
}

// No slot opens a connection, and each one makes its own objects, so they can run alone or in any
// order. A slot ending in _data supplies the rows for the slot of the same name, and its column
// names must match the QFETCH names there.
class TestSqlTextBuilding : public QObject
{
    Q_OBJECT

private slots:
    void insertAndUpdateTexts()
    {
        TAnyFieldParamList list;
        auto *a = list.Add();
        a->FieldName = a->ParamName = QStringLiteral("GroupName");
        auto *b = list.Add();
        b->FieldName = b->ParamName = QStringLiteral("CategoryID");
        auto *w = list.Add();
        w->FieldName = w->ParamName = QStringLiteral("GroupID");
        // Makes GroupID a condition: it must stay out of the insert columns and the Set list and
        // turn up only in the where text. The two parameters above keep the default direction,
        // which counts as a column to write.
        w->ParamDirection = pdWhere;
        QCOMPARE(list.GetInsertSqlText(QStringLiteral("t_006_Group")),
            QStringLiteral("Insert Into t_006_Group(GroupName,CategoryID) Values(:GroupName,:CategoryID)"));
        // The comparison is exact, blanks included: the update text ends with a space and the
        // where text begins with one.
        QCOMPARE(list.GetUpdateSqlText(QStringLiteral("t_006_Group")),
            QStringLiteral("Update t_006_Group Set GroupName=:GroupName,CategoryID=:CategoryID "));
        QCOMPARE(list.GetWhereSqlText(), QStringLiteral(" where GroupID=:GroupID"));
    }

    void onlyWhereParametersGiveNoWriteText()
    {
        TAnyFieldParamList list;
        for (const char *name : { "GroupID", "CategoryID" }) {
            auto *p = list.Add();
            p->FieldName = p->ParamName = QString::fromLatin1(name);
            p->ParamDirection = pdWhere;
        }
        // With no column to write, the result must be an empty text and not a broken statement
        // such as "Insert Into t() Values()".
        QCOMPARE(list.GetInsertSqlText(QStringLiteral("t")), QString());
        QCOMPARE(list.GetUpdateSqlText(QStringLiteral("t")), QString());
        QCOMPARE(list.GetWhereSqlText(), QStringLiteral(" where GroupID=:GroupID and CategoryID=:CategoryID"));
    }

    void parameterReuseAndDeletion()
    {
        TAnyDB_Firedac_Firebird db;
        db.AddInParam(QStringLiteral("GroupName"), QStringLiteral("a"));
        // In parameters are matched by name without regard to case, so this call replaces the
        // value of the first one: the count stays 1 and the value becomes "b".
        db.AddInParam(QStringLiteral("groupname"), QStringLiteral("b"));
        QCOMPARE(db.Params()->Count(), 1);
        QCOMPARE(db.Params()->Items(0)->VariantValue.toString(), QStringLiteral("b"));
        db.AddWhereParam(QStringLiteral("GroupID"), 1);
        // Where parameters are not merged by name. The same name twice gives two entries, so the
        // count is 1 + 2 = 3.
        db.AddWhereParam(QStringLiteral("GroupID"), 2);
        QCOMPARE(db.Params()->Count(), 3);
        // Deletion ignores case too and removes one entry per call, starting from the end of the
        // list: the GroupID with value 2 goes and the one with value 1 stays at index 1.
        QVERIFY(db.DeleteParam(QStringLiteral("GROUPID")));
        QCOMPARE(db.Params()->Count(), 2);
        QCOMPARE(db.Params()->Items(1)->VariantValue.toInt(), 1); // the later one went first
        // The third argument limits the length of the text: "abcdef" with 3 is kept as "abc".
        db.AddInParam(QStringLiteral("Name"), QStringLiteral("abcdef"), 3);
        QCOMPARE(db.Params()->FindInParam(QStringLiteral("Name"))->VariantValue.toString(), QStringLiteral("abc"));
        // GroupName and Name are counted; the remaining GroupID is a where parameter and is not.
        QCOMPARE(db.InParamsCount(), 2);
        QVERIFY(!db.DeleteParam(QStringLiteral("Nope")));
    }

    void memberExpressions_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QStringList>("selected");
        const QStringList all = { QStringLiteral("GroupID"), QStringLiteral("GroupName"), QStringLiteral("CategoryID"),
            QStringLiteral("ParentGroupID") };
        // Dropping the first entry works only while GroupID stands first in the list above.
        const QStringList allButKey = all.mid(1);
        // An expression without any name means every member, and one made only of blanks is
        // treated the same way.
        QTest::newRow("empty") << QString() << all;
        QTest::newRow("blank") << QStringLiteral("   ") << all;
        QTest::newRow("all,-GroupID") << QStringLiteral("all,-GroupID") << allButKey;
        QTest::newRow("all -GroupID") << QStringLiteral("all -GroupID") << allButKey;
        // Full-width punctuation, as Chinese input methods produce it, must work like the ASCII
        // comma and minus; the next row does the same for the full-width space.
        QTest::newRow("full-width comma and minus") << QStringLiteral("all，－GroupID") << allButKey;
        QTest::newRow("ideographic space") << QStringLiteral("all　-GroupID") << allButKey;
        QTest::newRow("upper-case") << QStringLiteral("ALL,-groupid") << allButKey;
        QTest::newRow("one member") << QStringLiteral("GroupName") << QStringList { QStringLiteral("GroupName") };
        // A name given beside "all" neither narrows the selection nor lists the member twice.
        QTest::newRow("all,GroupID") << QStringLiteral("all,GroupID") << all;
        QTest::newRow("list with spaces") << QStringLiteral("GroupName CategoryID")
                                          << QStringList { QStringLiteral("GroupName"), QStringLiteral("CategoryID") };
        // Names must match whole. A search for part of the text would pick GroupID, GroupName and
        // ParentGroupID here.
        QTest::newRow("prefix is not a name") << QStringLiteral("Group") << QStringList();
    }

    void memberExpressions()
    {
        QFETCH(QString, expression);
        QFETCH(QStringList, selected);
        QCOMPARE(SelectedGroupMembers(expression), selected);
    }

    void bookkeepingMembersAreNeverSelected()
    {
        // Each name is tried twice: with the empty expression, which otherwise selects everything,
        // and with an expression that names it outright. The exclusion must win in both cases.
        for (const char *n : { "FTableName", "FKeyIDName", "FKeyIDValue", "TableName", "KeyIDName", "KeyIDValue" }) {
            QVERIFY(!TMemberExpression::IsSelected(QString::fromLatin1(n), QString()));
            QVERIFY(!TMemberExpression::IsSelected(QString::fromLatin1(n), QString::fromLatin1(n)));
        }
    }

    void entityParametersFollowTheExpression()
    {
        TAnyDB_Firedac_Firebird db;
        TGroupForTest g;
        g.GroupID = 5;
        g.GroupName = QStringLiteral("男方亲戚");
        // The returned text lists the members that became parameters, joined by commas in member
        // order. NotAColumn is missing from it because TGroupForTest does not register it.
        QCOMPARE(db.AddInParams_FromEntifyInfo(&g, QStringLiteral("all,-GroupID")),
            QStringLiteral("GroupName,CategoryID,ParentGroupID"));
        QCOMPARE(db.AddWhereParams_FromEntityInfo(&g, QStringLiteral("GroupID")), QStringLiteral("GroupID"));
        // The list now holds three in parameters and one where parameter, and the insert text must
        // use only the first three.
        QCOMPARE(db.Params()->GetInsertSqlText(QStringLiteral("t_006_Group")),
            QStringLiteral("Insert Into t_006_Group(GroupName,CategoryID,ParentGroupID) "
                           "Values(:GroupName,:CategoryID,:ParentGroupID)"));
        QCOMPARE(db.Params()->FindWhereParam(QStringLiteral("GroupID"))->VariantValue.toInt(), 5);

        TPlainRecord plain;
        // Without an entity class among its ancestors the record has no table columns to offer:
        // adding parameters returns no names, and clearing returns false and leaves the members
        // alone.
        QCOMPARE(plain.GetEntityInfoClass(), nullptr);
        QCOMPARE(db.AddInParams_FromEntifyInfo(&plain), QString());
        QVERIFY(!plain.ClearEntityInfo());
        QCOMPARE(plain.GroupID, 7);
    }

    void copyBetweenEntityClasses()
    {
        TGroupForTest a;
        a.GroupID = 3;
        a.GroupName = QStringLiteral("同学");
        a.CategoryID = 1;
        TEntity_Group b;
        QCOMPARE(b.CopyFromOtherInfo(&a, QStringLiteral("all,-GroupID")),
            QStringLiteral("GroupName,CategoryID,ParentGroupID"));
        // The excluded key keeps the target's own start value, so a copy does not take over the
        // identity of the source row.
        QCOMPARE(b.GroupID, 0);
        QCOMPARE(b.GroupName, QStringLiteral("同学"));
        TEntity_006_RedPacketInOut r;
        // Only the members both classes have: GroupID is not a column of the records table.
        QCOMPARE(r.CopyFromOtherInfo(&a), QString());
        TEntity_Group c;
        // With a single name in the expression only that member is written, and the target's other
        // members keep their values.
        QCOMPARE(a.CopyToOtherInfo(&c, QStringLiteral("GroupID")), QStringLiteral("GroupID"));
        QCOMPARE(c.GroupID, 3);
        QCOMPARE(c.GroupName, QString());
        // A null source is accepted and counts as nothing copied.
        QCOMPARE(c.CopyFromOtherInfo(nullptr), QString());
        QVERIFY(a.ClearEntityInfo());
        QCOMPARE(a.GroupName, QString());
        // Clearing resets registered members only, so the working class's extra field keeps its
        // value.
        QCOMPARE(a.NotAColumn, QStringLiteral("x"));
    }

    void likeTexts_data()
    {
        QTest::addColumn<QString>("pre");
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("values");
        // The key already carries its percent signs, and they must not be doubled. It is put in
        // upper case because the condition compares it with Upper(field).
        QTest::newRow("where") << QStringLiteral("where") << QStringLiteral("Name,Phone") << QStringLiteral("%ab%")
                               << QStringLiteral(" where ((Upper(Name) Like :Key0) or (Upper(Phone) Like :Key1))")
                               << QStringList { QStringLiteral("%AB%"), QStringLiteral("%AB%") };
        // A percent sign on one side only is completed to both sides: "ab%" becomes "%AB%".
        QTest::newRow("trailing percent")
            << QStringLiteral("where") << QStringLiteral("Name") << QStringLiteral("ab%")
            << QStringLiteral(" where ((Upper(Name) Like :Key0))") << QStringList { QStringLiteral("%AB%") };
        // Blanks around the key are removed before the percent signs are looked at, otherwise "
        // %ab " would keep its blanks inside the pattern.
        QTest::newRow("leading percent") << QStringLiteral("and") << QStringLiteral("Name") << QStringLiteral(" %ab ")
                                         << QStringLiteral(" and ((Upper(Name) Like :Key0))")
                                         << QStringList { QStringLiteral("%AB%") };
        // The two commas at the end produce empty names, which are skipped: four fields, four
        // parameters, Key0 to Key3.
        QTest::newRow("friend fields")
            << QStringLiteral("and") << QStringLiteral("FriendName,FriendAddress,FriendPhoneNumbers,Remark,,")
            << QStringLiteral("张三")
            << QStringLiteral(" and ((Upper(FriendName) Like :Key0) or (Upper(FriendAddress) Like :Key1)"
                              " or (Upper(FriendPhoneNumbers) Like :Key2) or (Upper(Remark) Like :Key3))")
            << QStringList(4, QStringLiteral("%张三%"));
        // Bars and commas both separate fields, and names are trimmed before duplicates are
        // dropped, so " A | B ,A," leaves A and B. An empty leading word also leaves no blank
        // before the bracket.
        QTest::newRow("bars, blanks and duplicates")
            << QString() << QStringLiteral(" A | B ,A,") << QStringLiteral("x")
            << QStringLiteral("((Upper(A) Like :Key0) or (Upper(B) Like :Key1))")
            << QStringList { QStringLiteral("%X%"), QStringLiteral("%X%") };
    }

    void likeTexts()
    {
        QFETCH(QString, pre);
        QFETCH(QString, fields);
        QFETCH(QString, key);
        QFETCH(QString, line);
        QFETCH(QStringList, values);
        TAnyDB_Firedac_Firebird db;
        db.AddSQLText_Likes(pre, fields, key);
        QCOMPARE(db.SqlLines(), QStringList { line });
        QStringList got;
        // Every field has a parameter of its own, numbered from 0 in field order. Names and
        // placeholders must stay in step, or a condition would be left without a value.
        for (int i = 0; i < db.Params()->Count(); ++i) {
            QCOMPARE(db.Params()->Items(i)->ParamDirection, pdWhere);
            QCOMPARE(db.Params()->Items(i)->ParamName, QStringLiteral("Key%1").arg(i));
            got << db.Params()->Items(i)->VariantValue.toString();
        }
        QCOMPARE(got, values);
    }

    void likeWithoutFieldsAddsNothing()
    {
        TAnyDB_Firedac_Firebird db;
        // Only separators, hence no field: neither a lone "where" nor an unused parameter may be
        // left behind.
        db.AddSQLText_Where_Likes(QStringLiteral(" , | "), QStringLiteral("x"));
        QVERIFY(db.SqlLines().isEmpty());
        QCOMPARE(db.Params()->Count(), 0);
    }

    void likeKeyShortenedToKnownLength()
    {
        TAnyDB_Firedac_Firebird db;
        // The known length includes the two percent signs: with 6, four characters of the key
        // remain, so "abcdefgh" becomes "%ABCD%". Other has no entry in the table and keeps the
        // full key.
        db.VarcharFieldList()->LoadFromText(QStringLiteral("[t_a]\nName=6\n"));
        db.AddSQLText_Where_Likes(QStringLiteral("Name,Other"), QStringLiteral("abcdefgh"));
        QCOMPARE(db.Params()->Items(0)->VariantValue.toString(), QStringLiteral("%ABCD%"));
        QCOMPARE(db.Params()->Items(1)->VariantValue.toString(), QStringLiteral("%ABCDEFGH%"));
    }

    void varcharLengths()
    {
        TVarcharFieldList list;
        // Lookup is by field name alone, across the table sections. Name stands in both, and the
        // expected 30 is the later and the smaller of the two. Blanks around " name " and its case
        // do not matter, and a length that is not a number reads as 0.
        list.LoadFromText(QStringLiteral("[t_a]\nName=50\nZero=0\nBad=abc\n[t_b]\n name =30\nZero=0\n"));
        QCOMPARE(list.GetFieldLength(QStringLiteral("NAME")), 30);
        QCOMPARE(list.GetFieldLength(QStringLiteral("Zero")), 0);
        QCOMPARE(list.GetFieldLength(QStringLiteral("Bad")), 0);
        QVERIFY(list.IsExistField(QStringLiteral(" name ")));
        QVERIFY(!list.IsExistField(QStringLiteral("Missing")));
        // Loading replaces the entries read before instead of adding to them, hence the count of 0
        // below.
        QVERIFY(list.LoadFromRES()); // no such resource: still true, table empty
        QCOMPARE(list.Count(), 0);
    }

    void sqlTextLinesAndChecks()
    {
        TAnyDB_Firedac_Firebird db;
        // The list fills %s and %d in order, as in a format text.
        db.AddSqlText(QStringLiteral("select * from %s where A=%d"), { QStringLiteral("t"), 5 });
        // The sequence #39 stands for a single quote, so this line becomes and B='x'.
        db.SetSqlNewLine(QStringLiteral("and B=#39x#39"));
        // An empty text adds no line at all, not even an empty pair of brackets; the expected text
        // below goes straight from B to (C=1).
        db.SetNewSqlLineWithBracket(QString());
        db.SetNewSqlLineWithBracket(QStringLiteral("C=1"));
        QCOMPARE(db.SqlText(), QStringLiteral("select * from t where A=5\r\nand B='x'\r\n(C=1)\r\n"));
        QVERIFY(db.ExistWhereSQL());
        // From here on the word where is tried at the start of a line, after a bare line feed and
        // between tabs, since each of these can separate words in SQL.
        db.SetSqlText(QStringLiteral("update t set a=1\r\nwhere b=2"));
        QVERIFY(db.ExistUpdateSQL());
        QVERIFY(db.ExistWhereSQL());
        db.SetSqlText(QStringLiteral("select a from t\nwhere b=2"));
        QVERIFY(db.ExistWhereSQL());
        db.SetSqlText(QStringLiteral("select a from t\twhere\tb=2"));
        QVERIFY(db.ExistWhereSQL());
        // The letters "where" inside a longer word must not count as a condition.
        db.SetSqlText(QStringLiteral("select somewhere from t"));
        QVERIFY(!db.ExistWhereSQL());
        db.SetSqlText(QStringLiteral("DELETE from t"));
        QVERIFY(db.ExistDeleteSQL());
        QVERIFY(!db.ExistWhereSQL());
        // Gives ClearAll a parameter to remove besides the text line, so both checks below mean
        // something.
        db.AddWhereParam(QStringLiteral("x"), 1);
        db.ClearAll();
        QVERIFY(db.SqlLines().isEmpty());
        QCOMPARE(db.Params()->Count(), 0);
    }

    void scriptSplitting_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QStringList>("statements");
        const QStringList ab = { QStringLiteral("A"), QStringLiteral("B") };
        // Nothing is left between the semicolon and the --- after it, and that empty piece must
        // not become a statement.
        QTest::newRow("semicolon then ---") << QStringLiteral("A;\r\n---\r\nB") << QStringLiteral("---") << ab;
        // The script holds no --- at all: the semicolon on a line of its own separates A from B.
        // The heading line and the note after A are both dropped.
        QTest::newRow("comment line and note")
            << QStringLiteral("// heading\r\nA // note\r\n;\r\nB") << QStringLiteral("---") << ab;
        QTest::newRow("repeated --- and blank lines")
            << QStringLiteral("A\r\n---\r\n---\r\n\r\n---\r\nB\r\n---\r\n") << QStringLiteral("---") << ab;
        // The comment itself contains the separator, so it must be removed before the split;
        // otherwise "y" would come out as a statement.
        QTest::newRow("indented comment") << QStringLiteral("  // x;y\nA;B;") << QStringLiteral(";") << ab;
        // Line breaks inside a statement stay as they are; only its ends are trimmed.
        QTest::newRow("multi-line statement")
            << QStringLiteral("create table t (\r\n  a int\r\n);\r\nB") << QStringLiteral(";")
            << QStringList { QStringLiteral("create table t (\r\n  a int\r\n)"), QStringLiteral("B") };
    }

    void scriptSplitting()
    {
        QFETCH(QString, script);
        QFETCH(QString, separator);
        QFETCH(QStringList, statements);
        QCOMPARE(TDatabaseUpdateUtils::SplitSqlScript(script, separator), statements);
    }

    void placeholders_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("positional");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("plain") << QStringLiteral("select * from t where A=:A and B=:b1")
                               << QStringLiteral("select * from t where A=? and B=?")
                               << QStringList { QStringLiteral("A"), QStringLiteral("b1") };
        // A name is listed once for each place it occurs, because every question mark needs a
        // value of its own: two marks, two entries.
        QTest::newRow("shared name") << QStringLiteral("x=:Key1 or y=:Key1") << QStringLiteral("x=? or y=?")
                                     << QStringList { QStringLiteral("Key1"), QStringLiteral("Key1") };
        // Colons inside string literals, quoted identifiers, line comments and block comments are
        // plain text and stay unchanged; only :c is a placeholder.
        QTest::newRow("quoted") << QStringLiteral("select ':a', \":b\" from t where c=:c -- :d\n/* :e */")
                                << QStringLiteral("select ':a', \":b\" from t where c=? -- :d\n/* :e */")
                                << QStringList { QStringLiteral("c") };
        // A doubled quote does not end the literal, so :x still lies inside it and only :y is
        // replaced.
        QTest::newRow("doubled quote") << QStringLiteral("'it''s :x' || :y") << QStringLiteral("'it''s :x' || ?")
                                       << QStringList { QStringLiteral("y") };
    }

    void placeholders()
    {
        QFETCH(QString, sql);
        QFETCH(QString, positional);
        QFETCH(QStringList, names);
        const TDbSqlPlaceholders p = TDbSqlPlaceholders::Parse(sql);
        QCOMPARE(p.PositionalSql, positional);
        QCOMPARE(p.Names, names);
    }
};

QTEST_GUILESS_MAIN(TestSqlTextBuilding)
#include "TestSqlTextBuilding.moc"

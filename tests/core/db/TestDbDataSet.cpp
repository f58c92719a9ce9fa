// The in-memory dataset over a real database file: typed fields, calculated fields,
// navigation, writes back by key, filtering, ordering and events.
#include "MsgBoxRecorder.h"
#include "TestDatabase.h"

#include "core/db/EDbError.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbConnection.h"
#include "core/db/TDbDataSet.h"
#include "core/db/TEntity_Group.h"

#include <QSignalSpy>
#include <QtTest>
#include <memory>

// Each slot works on a freshly built TestDatabase that init() fills with three records and
// cleanup() drops. A slot opens a TDbDataSet through db(), moves or changes it, and compares what
// the dataset holds in memory with what a separate select finds in the table. The seeded rows (600
// in, 200 out, 800 in) give the sums, positions and orders expected further down, so changing them
// in init() means reworking those numbers. RecordsDataSet() supplies the variant with calculated
// columns, which must be declared before the dataset is opened.
class TestDbDataSet : public QObject
{
    Q_OBJECT

private:
    // Replaced in init() and released in cleanup(). Datasets are locals of the slots, so they are
    // gone before the database they were opened on is destroyed.
    std::unique_ptr<TestDatabase> FDb;
    TAnyDB_Firedac_Firebird *db() { return FDb->Db(); }

    // AReason is pasted into the SQL text, so it must hold no apostrophe and no marker such as %5,
    // which the next arg() call would replace. A failing QVERIFY here marks the test as failed but
    // only leaves this helper; the caller goes on.
    void AddRecord(int AId, int AFriend, int AIsIn, const QString &AReason, int AMoney, const QDate &ADay)
    {
        // The statement names no columns, so the seven values must stand in the table's own order:
        // InOutID, FriendID, IsIn, Reason, Money, BusinessDateTime, Remark.
        QVERIFY(FDb->Exec(QStringLiteral("insert into t_006_RedPacket_InOut values (%1, %2, %3, '%4', %5, '%6', '')")
                              .arg(AId)
                              .arg(AFriend)
                              .arg(AIsIn)
                              .arg(AReason)
                              .arg(AMoney)
                              .arg(ADay.toString(QStringLiteral("yyyy-MM-dd")))));
    }

    // The records grid's dataset: the calculated columns declared before opening.
    std::unique_ptr<TDbDataSet> RecordsDataSet()
    {
        // Being added before the open, the two calculated fields take indexes 0 and 1, and the
        // seven table columns follow them. calculatedFieldsPerRow() relies on this when it checks
        // Field(0) and the total of 9.
        auto ds = std::make_unique<TDbDataSet>();
        ds->AddCalcField(QStringLiteral("Calc_InMoney"), TFieldType::ftInteger);
        ds->AddCalcField(QStringLiteral("Calc_OutMoney"), TFieldType::ftInteger);
        // One of the two columns is set per row and the other is left untouched, which the tests
        // expect to read as null. Record 2 has IsIn 0 and Money 200, so Calc_OutMoney becomes 200
        // and Calc_InMoney stays null. The lambda captures nothing and works on the dataset passed
        // in, so handing the unique_ptr to the caller does not disturb it.
        ds->OnCalcFields = [](TDbDataSet *d) {
            const bool in = d->FieldByName(QStringLiteral("IsIn"))->AsInteger() == 1;
            d->FieldByName(in ? QStringLiteral("Calc_InMoney") : QStringLiteral("Calc_OutMoney"))
                ->SetValue(d->FieldByName(QStringLiteral("Money"))->AsInteger());
        };
        return ds;
    }

    // AWhere is appended as it stands and must bring its own "where". The count comes from a
    // select of its own, so it shows what reached the table and not what a dataset still holds in
    // memory.
    int StoredCount(const QString &AWhere = QString())
    {
        return db()->DoSelect_ScalarInt(QStringLiteral("select count(*) from t_006_RedPacket_InOut ") + AWhere);
    }

private slots:
    // Qt Test calls this before each test slot and skips the slot if a check in here fails. Friend
    // 1 gets both incoming records and friend 2 the outgoing one.
    void init()
    {
        FDb = std::make_unique<TestDatabase>();
        QVERIFY(FDb->IsOpen());
        AddRecord(1, 1, 1, QStringLiteral("结婚"), 600, QDate(2024, 3, 5));
        AddRecord(2, 2, 0, QStringLiteral("乔迁"), 200, QDate(2024, 4, 1));
        AddRecord(3, 1, 1, QStringLiteral("满月"), 800, QDate(2024, 5, 1));
    }
    void cleanup() { FDb.reset(); }

    void typedFieldsFromTheTable()
    {
        TDbDataSet ds;
        QVERIFY(db()->OpenDataSet(&ds, QStringLiteral("select * from t_006_RedPacket_InOut order by InOutID")));
        QCOMPARE(ds.FieldCount(), 7);
        // Names are expected in upper case, as Firebird stores unquoted identifiers, while the
        // lookups by "reason" and "BusinessDateTime" show that finding a field ignores case. Size
        // is filled for text columns and 0 for the others, and only the key column is required.
        const struct
        {
            const char *name;
            TFieldType type;
            int size;
            bool required;
        } expected[] = { { "INOUTID", TFieldType::ftInteger, 0, true }, { "FRIENDID", TFieldType::ftInteger, 0, false },
            { "ISIN", TFieldType::ftSmallint, 0, false }, { "REASON", TFieldType::ftString, 50, false },
            { "MONEY", TFieldType::ftInteger, 0, false }, { "BUSINESSDATETIME", TFieldType::ftDateTime, 0, false },
            { "REMARK", TFieldType::ftString, 500, false } };
        for (int i = 0; i < 7; ++i) {
            QCOMPARE(ds.Field(i)->FieldName(), QString::fromLatin1(expected[i].name));
            QCOMPARE(ds.Field(i)->DataType(), expected[i].type);
            QCOMPARE(ds.Field(i)->Size(), expected[i].size);
            QCOMPARE(ds.Field(i)->Required(), expected[i].required);
        }
        QCOMPARE(ds.RecordCount(), 3);
        QCOMPARE(ds.FieldByName(QStringLiteral("reason"))->AsString(), QStringLiteral("结婚"));
        QCOMPARE(ds.FieldByName(QStringLiteral("BusinessDateTime"))->AsDateTime(),
            QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
        ds.FieldByName(QStringLiteral("BusinessDateTime"))->SetDisplayFormat(QStringLiteral("yyyy-mm-dd"));
        QCOMPARE(ds.FieldByName(QStringLiteral("BusinessDateTime"))->DisplayText(), QStringLiteral("2024-03-05"));
        ds.FieldByName(QStringLiteral("Money"))->SetDisplayFormat(QStringLiteral("#,##0.00"));
        // Rows are indexed from 0 while RecNo counts from 1, so row 2 is the third record with
        // 800. The text is fetched without moving the cursor, which is still on the first record.
        QCOMPARE(ds.RowDisplayText(2, ds.FieldByName(QStringLiteral("Money"))), QStringLiteral("800.00"));
        QVERIFY(ds.FieldByName(QStringLiteral("Remark"))->AsString().isEmpty());
        // The two lookups differ on an unknown name: FieldByName() throws, FindField() returns
        // nullptr and leaves the check to the caller.
        QVERIFY_THROWS_EXCEPTION(EDbError, ds.FieldByName(QStringLiteral("Nope")));
        QCOMPARE(ds.FindField(QStringLiteral("Nope")), nullptr);
    }

    void calculatedFieldsPerRow()
    {
        auto ds = RecordsDataSet();
        QVERIFY(db()->OpenDataSet(ds.get(), QStringLiteral("select * from t_006_RedPacket_InOut order by InOutID")));
        QCOMPARE(ds->FieldCount(), 9);
        QVERIFY(ds->Field(0)->IsCalculated());
        // Null cells add nothing: 600 + 800 = 1400 for the incoming column and 200 for the
        // outgoing one. Summing leaves the cursor where it was, as the next check still reads 600
        // from the first record.
        QCOMPARE(ds->Sum(QStringLiteral("Calc_InMoney")), 1400.0);
        QCOMPARE(ds->Sum(QStringLiteral("Calc_OutMoney")), 200.0);
        QCOMPARE(ds->FieldByName(QStringLiteral("Calc_InMoney"))->AsInteger(), 600);
        QVERIFY(ds->FieldByName(QStringLiteral("Calc_OutMoney"))->IsNull());
        ds->Next();
        QCOMPARE(ds->FieldByName(QStringLiteral("Calc_OutMoney"))->AsInteger(), 200);
        QVERIFY(ds->RowValue(1, ds->FieldByName(QStringLiteral("Calc_InMoney"))).isNull());
        // While editing the calculated values follow the edit.
        ds->Edit();
        // Record 2 was outgoing, so switching IsIn to 1 moves its 200 from Calc_OutMoney to
        // Calc_InMoney before anything is posted. Cancel() brings the old split back.
        ds->FieldByName(QStringLiteral("IsIn"))->SetAsInteger(1);
        QCOMPARE(ds->FieldByName(QStringLiteral("Calc_InMoney"))->AsInteger(), 200);
        ds->Cancel();
        QCOMPARE(ds->FieldByName(QStringLiteral("Calc_OutMoney"))->AsInteger(), 200);
        // The calculation handler may write this field, but a write from outside it, with the
        // dataset back in browse state, is refused.
        QVERIFY_THROWS_EXCEPTION(EDbError, ds->FieldByName(QStringLiteral("Calc_InMoney"))->SetAsInteger(1));
        // Settings of the fields stay across closing and opening.
        ds->FieldByName(QStringLiteral("Money"))->SetDisplayLabel(QStringLiteral("金额"));
        ds->FieldByName(QStringLiteral("Money"))->SetVisible(false);
        // Index 0 puts Money ahead of the two calculated fields, a place it would not get from the
        // column order of the select. That makes it a real test of whether the position survives.
        ds->FieldByName(QStringLiteral("Money"))->SetIndex(0);
        ds->Close();
        // Open() gets no SQL and runs the statement given to OpenDataSet() again. The field is
        // then looked up anew, so the test does not depend on a pointer taken before Close().
        ds->Open();
        TDbField *money = ds->FieldByName(QStringLiteral("Money"));
        QCOMPARE(money->DisplayLabel(), QStringLiteral("金额"));
        QVERIFY(!money->Visible());
        QCOMPARE(money->Index(), 0);
        QCOMPARE(money->AsInteger(), 600);
    }

    void navigationAndBookmarks()
    {
        TDbDataSet ds;
        QVERIFY(db()->OpenDataSet(&ds, QStringLiteral("select * from t_006_RedPacket_InOut order by InOutID")));
        QVERIFY(ds.Bof());
        QCOMPARE(ds.RecNo(), 1);
        int visited = 0;
        // Next() on the last record sets Eof and leaves the cursor there. The loop therefore
        // counts 3 and ends with RecNo 3, not 4, and the Prior() that follows lands on record 2.
        for (ds.First(); !ds.Eof(); ds.Next())
            ++visited;
        QCOMPARE(visited, 3);
        QCOMPARE(ds.RecNo(), 3);
        ds.Prior();
        QCOMPARE(ds.FieldByName(QStringLiteral("InOutID"))->AsInteger(), 2);
        const TBookmark mark = ds.GetBookmark();
        ds.Last();
        // Last() reports Eof at once, without a further Next().
        QVERIFY(ds.Eof());
        QVERIFY(ds.BookmarkValid(mark));
        ds.GotoBookmark(mark);
        QCOMPARE(ds.FieldByName(QStringLiteral("InOutID"))->AsInteger(), 2);
        QVERIFY(ds.Locate(QStringLiteral("Reason"), QStringLiteral("满月")));
        QCOMPARE(ds.RecNo(), 3);
        // By default the whole value must match, so the first character of a reason is not enough;
        // with loPartialKey a leading part will do.
        QVERIFY(!ds.Locate(QStringLiteral("Reason"), QStringLiteral("满")));
        QVERIFY(ds.Locate(QStringLiteral("Reason"), QStringLiteral("满"), loPartialKey));
        // Field names are split at the semicolon and paired with the list in order: FriendID 2 and
        // IsIn 0 fit only the second record.
        QVERIFY(ds.Locate(QStringLiteral("FriendID;IsIn"), QVariantList { 2, 0 }));
        QCOMPARE(ds.RecNo(), 2);
        // The key column is an integer, yet the text "3" finds it, so the search value need not
        // have the type of the field.
        QVERIFY(ds.Locate(QStringLiteral("InOutID"), QStringLiteral("3")));
        // The result is the number of steps really taken, with its sign. From record 3 only two
        // steps back are possible, so asking for -5 returns -2 and stops at record 1.
        QCOMPARE(ds.MoveBy(-5), -2);
        QCOMPARE(ds.RecNo(), 1);
        ds.SetRecNo(3);
        QCOMPARE(ds.FieldByName(QStringLiteral("Money"))->AsInteger(), 800);
    }

    void emptyAndClosedDataSets()
    {
        TDbDataSet ds;
        QVERIFY(db()->OpenDataSet_NoRecord(&ds, QStringLiteral("t_006_RedPacket_InOut")));
        QVERIFY(ds.IsEmpty());
        // An empty dataset is at both ends at once, has RecNo 0 and gives null for its fields
        // instead of throwing. Its columns are still known, all seven of them.
        QVERIFY(ds.Bof() && ds.Eof());
        QCOMPARE(ds.RecNo(), 0);
        QVERIFY(ds.FieldByName(QStringLiteral("Money"))->IsNull());
        QCOMPARE(ds.FieldCount(), 7);
        QVERIFY_THROWS_EXCEPTION(EDbError, ds.Delete());
        ds.Close();
        QVERIFY(!ds.Active());
        QVERIFY_THROWS_EXCEPTION(EDbError, ds.Edit());
        // A statement the engine refuses makes OpenDataSet() return false rather than throw, and
        // the dataset stays closed.
        QVERIFY(!db()->OpenDataSet(&ds, QStringLiteral("select * from no_such_table")));
        QVERIFY(!ds.Active());
        QVERIFY(db()->SqlLines().isEmpty());
        // The caller owns the returned dataset. It is not null even when the select fails, so
        // callers have to test Active() and not the pointer.
        std::unique_ptr<TDbDataSet> failed(db()->DoSelect_DataSet(QStringLiteral("select nonsense from t_006_Group")));
        QVERIFY(failed && !failed->Active());
    }

    void appendPostsOneRowWithBoundValues()
    {
        TDbDataSet ds;
        QVERIFY(db()->OpenDataSet_NoRecord(&ds, QStringLiteral("t_006_RedPacket_InOut")));
        ds.Append();
        ds.FieldByName(QStringLiteral("InOutID"))->SetAsInteger(10);
        // The apostrophe would end a quoted SQL literal, and the emoji needs four bytes in UTF-8.
        // Reading both back unchanged shows that the value travels as a parameter and in the right
        // character set.
        ds.FieldByName(QStringLiteral("Reason"))->SetAsString(QStringLiteral("it's 结婚 😀"));
        ds.FieldByName(QStringLiteral("BusinessDateTime"))->SetAsDateTime(QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
        // Empty text clears a number field (an emptied money box) instead of failing.
        ds.FieldByName(QStringLiteral("Money"))->SetAsString(QString());
        QVERIFY(ds.FieldByName(QStringLiteral("Money"))->IsNull());
        ds.Post();
        // The table now holds four rows, but this dataset was opened without any and knows only
        // the one it added.
        QCOMPARE(ds.RecordCount(), 1);
        QCOMPARE(ds.State(), TDataSetState::dsBrowse);
        QCOMPARE(db()->DoSelect_ScalarStr(QStringLiteral("select Reason from t_006_RedPacket_InOut where InOutID=10")),
            QStringLiteral("it's 结婚 😀"));
        // The seeded rows all have an amount, so a count of 1 means the cleared field was stored
        // as null and not as 0.
        QCOMPARE(StoredCount(QStringLiteral("where Money is null")), 1);
    }

    void failedPostLeavesNoHalfRow()
    {
        TDbDataSet ds;
        QVERIFY(db()->OpenDataSet(&ds, QStringLiteral("select * from t_006_RedPacket_InOut order by InOutID")));
        // Required key missing: refused before the database is asked.
        ds.Append();
        ds.FieldByName(QStringLiteral("Money"))->SetAsInteger(1);
        QVERIFY_THROWS_EXCEPTION(EDbError, ds.Post());
        QCOMPARE(ds.State(), TDataSetState::dsInsert);
        // A duplicate key: the engine refuses, the dataset stays in its edit state.
        ds.FieldByName(QStringLiteral("InOutID"))->SetAsInteger(1);
        // The macro for expected exceptions cannot look at the message, so the exception is caught
        // by hand. The engine's own text naming the primary key has to come through.
        try {
            ds.Post();
            QFAIL("post of a duplicate key succeeded");
        } catch (const EDbError &e) {
            QVERIFY2(e.Message().contains(QLatin1String("PRIMARY")), qPrintable(e.Message()));
        }
        QCOMPARE(ds.State(), TDataSetState::dsInsert);
        // The row being added does not count as a record until it is posted, so the number stays
        // at 3 although the state is dsInsert.
        QCOMPARE(ds.RecordCount(), 3);
        ds.Cancel();
        QCOMPARE(StoredCount(), 3);
        // A text too long for its column fails whole: the other changed column is not written.
        ds.First();
        ds.Edit();
        ds.FieldByName(QStringLiteral("Money"))->SetAsInteger(999);
        // Reason holds 50 characters and this text has 51. Money was changed in the same edit, so
        // a post that wrote column by column would leave 999 behind.
        ds.FieldByName(QStringLiteral("Reason"))->SetAsString(QString(51, QChar(0x5A5A)));
        QVERIFY_THROWS_EXCEPTION(EDbError, ds.Post());
        QCOMPARE(ds.State(), TDataSetState::dsEdit);
        ds.Cancel();
        QCOMPARE(ds.FieldByName(QStringLiteral("Money"))->AsInteger(), 600);
        QCOMPARE(
            db()->DoSelect_ScalarInt(QStringLiteral("select Money from t_006_RedPacket_InOut where InOutID=1")), 600);
    }

    void editWritesOnlyThatRowByKey()
    {
        TDbDataSet ds;
        QVERIFY(db()->OpenDataSet(&ds, QStringLiteral("select * from t_006_RedPacket_InOut order by InOutID")));
        ds.Locate(QStringLiteral("InOutID"), 2);
        ds.Edit();
        ds.FieldByName(QStringLiteral("Remark"))->SetAsString(QStringLiteral("改过"));
        ds.Post();
        QCOMPARE(StoredCount(QStringLiteral("where Remark='改过'")), 1);
        QCOMPARE(db()->DoSelect_ScalarStr(QStringLiteral("select Remark from t_006_RedPacket_InOut where InOutID=2")),
            QStringLiteral("改过"));
        // A row gone from the table cannot be saved, and the failure says so.
        QVERIFY(FDb->Exec(QStringLiteral("delete from t_006_RedPacket_InOut where InOutID=2")));
        ds.Edit();
        ds.FieldByName(QStringLiteral("Remark"))->SetAsString(QStringLiteral("再改"));
        QVERIFY_THROWS_EXCEPTION(EDbError, ds.Post());
        ds.Cancel();
        // Two rows remain, so the failed post has not put the deleted row back as a new one.
        QCOMPARE(StoredCount(), 2);
    }

    void deleteRemovesTheRowByKey()
    {
        TDbDataSet ds;
        QVERIFY(db()->OpenDataSet(&ds, QStringLiteral("select * from t_006_RedPacket_InOut order by InOutID")));
        ds.SetRecNo(2);
        ds.Delete();
        QCOMPARE(ds.RecordCount(), 2);
        // After a delete the cursor keeps its position, and the following record moves up into it:
        // InOutID 3 is now at position 2.
        QCOMPARE(ds.FieldByName(QStringLiteral("InOutID"))->AsInteger(), 3);
        QCOMPARE(StoredCount(), 2);
        QCOMPARE(StoredCount(QStringLiteral("where InOutID=2")), 0);
    }

    void filterAndOrder()
    {
        auto ds = RecordsDataSet();
        QVERIFY(db()->OpenDataSet(ds.get(), QStringLiteral("select * from t_006_RedPacket_InOut order by InOutID")));
        // The filter reads a calculated column, so the calculation has to run for a row before the
        // row is judged. For the outgoing record that column is null, AsInteger() gives 0, and the
        // row drops out.
        ds->OnFilterRecord
            = [](TDbDataSet *d) { return d->FieldByName(QStringLiteral("Calc_InMoney"))->AsInteger() > 0; };
        ds->SetFiltered(true);
        QCOMPARE(ds->RecordCount(), 2);
        // Sum() covers the rows that pass the filter: 600 + 800 = 1400, where all three would give
        // 1600.
        QCOMPARE(ds->Sum(QStringLiteral("Money")), 1400.0);
        ds->SetFiltered(false);
        QCOMPARE(ds->RecordCount(), 3);
        // The suffix D sorts downwards, giving 800, 600, 200. The 700 posted below therefore goes
        // between 800 and 600, and the cursor follows it to RecNo 2.
        ds->SetIndexFieldNames(QStringLiteral("Money:D"));
        QCOMPARE(ds->RowValue(0, ds->FieldByName(QStringLiteral("Money"))).toInt(), 800);
        QCOMPARE(ds->RowValue(2, ds->FieldByName(QStringLiteral("Money"))).toInt(), 200);
        // A new row takes its place in the order.
        ds->Append();
        ds->FieldByName(QStringLiteral("InOutID"))->SetAsInteger(4);
        ds->FieldByName(QStringLiteral("Money"))->SetAsInteger(700);
        ds->Post();
        QCOMPARE(ds->RecNo(), 2);
        QCOMPARE(ds->FieldByName(QStringLiteral("InOutID"))->AsInteger(), 4);
        // Record 4 was posted without a reason and sorts to the front, which is why the checks
        // start at row 1 and not at row 0.
        ds->SetIndexFieldNames(QStringLiteral("Reason"));
        // Chinese texts order by their reading (pinyin): 结 jie < 满 man < 乔 qiao.
        QCOMPARE(ds->RowValue(1, ds->FieldByName(QStringLiteral("Reason"))).toString(), QStringLiteral("结婚"));
        QCOMPARE(ds->RowValue(2, ds->FieldByName(QStringLiteral("Reason"))).toString(), QStringLiteral("满月"));
        QCOMPARE(ds->RowValue(3, ds->FieldByName(QStringLiteral("Reason"))).toString(), QStringLiteral("乔迁"));
    }

    void failedRefreshClosesTheDataSet()
    {
        TDbDataSet ds;
        QStringList events;
        ds.AfterClose = [&](TDbDataSet *) { events << QStringLiteral("close"); };
        QVERIFY(db()->OpenDataSet(&ds, QStringLiteral("select * from t_006_RedPacket_InOut order by InOutID")));
        // The spy is attached after the open, so the single reset counted below belongs to the
        // failed refresh.
        QSignalSpy reset(&ds, &TDbDataSet::DataReset);
        FDb->Connection()->Close();
        // With the connection closed the rows cannot be read again. The dataset does not fall back
        // to its old rows: it closes, runs AfterClose once and lets the exception reach the
        // caller.
        QVERIFY_THROWS_EXCEPTION(EDbError, ds.Refresh());
        QVERIFY(!ds.Active());
        QCOMPARE(events, QStringList { QStringLiteral("close") });
        QCOMPARE(reset.count(), 1);
        // Opened again, it holds the table's rows once.
        FDb->Connection()->Open();
        ds.Open();
        QCOMPARE(ds.RecordCount(), 3);
    }

    void eventsAndSignals()
    {
        TDbDataSet ds;
        QStringList events;
        ds.AfterOpen = [&](TDbDataSet *) { events << QStringLiteral("open"); };
        ds.AfterClose = [&](TDbDataSet *) { events << QStringLiteral("close"); };
        ds.AfterScroll = [&](TDbDataSet *) { events << QStringLiteral("scroll"); };
        ds.AfterPost = [&](TDbDataSet *) { events << QStringLiteral("post"); };
        ds.AfterDelete = [&](TDbDataSet *) { events << QStringLiteral("delete"); };
        ds.AfterRefresh = [&](TDbDataSet *) { events << QStringLiteral("refresh"); };
        QSignalSpy reset(&ds, &TDbDataSet::DataReset);
        QSignalSpy removed(&ds, &TDbDataSet::RowRemoved);
        QVERIFY(db()->OpenDataSet(&ds, QStringLiteral("select * from t_006_RedPacket_InOut order by InOutID")));
        ds.Next();
        ds.Edit();
        ds.FieldByName(QStringLiteral("Money"))->SetAsInteger(250);
        ds.Post();
        ds.Delete();
        // Delete() has left the cursor on record 3, and this update goes past the dataset. Only
        // Refresh() can bring the value 1 into view.
        QVERIFY(FDb->Exec(QStringLiteral("update t_006_RedPacket_InOut set Money=1 where InOutID=3")));
        ds.Refresh();
        QCOMPARE(ds.FieldByName(QStringLiteral("InOutID"))->AsInteger(), 3); // stays on the same record
        QCOMPARE(ds.FieldByName(QStringLiteral("Money"))->AsInteger(), 1);
        ds.Close();
        // Opening gives open and scroll, Next() a scroll, Post() only post, Delete() delete and
        // scroll, Refresh() refresh and scroll, Close() close. Each scroll comes after the event
        // that caused it.
        QCOMPARE(events,
            (QStringList { QStringLiteral("open"), QStringLiteral("scroll"), QStringLiteral("scroll"),
                QStringLiteral("post"), QStringLiteral("delete"), QStringLiteral("scroll"), QStringLiteral("refresh"),
                QStringLiteral("scroll"), QStringLiteral("close") }));
        QCOMPARE(removed.count(), 1);
        // Three resets fit one each for opening, refreshing and closing. Next(), the post and the
        // delete cause none; the delete is announced through RowRemoved.
        QCOMPARE(reset.count(), 3);
        // Moving on while editing posts the edit first.
        QVERIFY(db()->OpenDataSet(&ds, QStringLiteral("select * from t_006_RedPacket_InOut order by InOutID")));
        ds.Edit();
        ds.FieldByName(QStringLiteral("Money"))->SetAsInteger(42);
        ds.Next();
        QCOMPARE(
            db()->DoSelect_ScalarInt(QStringLiteral("select Money from t_006_RedPacket_InOut where InOutID=1")), 42);
    }

    void unreadableColumnIsReportedAndReadAsEmpty()
    {
        MsgBoxRecorder boxes;
        TDbDataSet ds;
        ds.AddCalcField(QStringLiteral("GroupName"), TFieldType::ftString, 50);
        // A handler that throws plays the part of a column whose value cannot be read.
        ds.OnCalcFields = [](TDbDataSet *) { throw EDbError(QStringLiteral("分组名称读不出来")); };
        QVERIFY(db()->OpenDataSet(&ds, QStringLiteral("select GroupID, CategoryID from t_006_Group order by GroupID")));
        ds.SetRecNo(2);
        // Declared before the open, GroupName starts at index 0. Moving it to the end leaves
        // GROUPID first, and that is the field the expected message names as the key.
        ds.FieldByName(QStringLiteral("GroupName"))->SetIndex(2); // the key column comes first
        TEntity_Group g;
        // An old value is set beforehand so that the later check for empty text proves the field
        // was overwritten and not merely skipped.
        g.GroupName = QStringLiteral("旧值");
        // The result lists the failed column too, and CategoryID is still read after the failure.
        // The names do not follow the dataset's order, in which GroupName now comes last.
        QCOMPARE(g.ReadFromDataset(&ds), QStringLiteral("GroupID,GroupName,CategoryID"));
        QCOMPARE(g.GroupID, 2);
        QCOMPARE(g.CategoryID, 1);
        QCOMPARE(g.GroupName, QString());
        QCOMPARE(boxes.Count(), 1);
        QCOMPARE(boxes.Last().caption, QStringLiteral("读取DataSet记录时异常"));
        QCOMPARE(boxes.Last().flag, 16);
        QCOMPARE(boxes.Last().text.split(QLatin1Char('\n')),
            (QStringList { QStringLiteral("分组名称读不出来"), QString(), QStringLiteral("记录编号：2/8"),
                QStringLiteral("关键字段：GROUPID=2"), QStringLiteral("问题字段：GroupName=") }));
    }

    void editOnEmptyDataSetAppends()
    {
        TDbDataSet ds;
        QVERIFY(db()->OpenDataSet_NoRecord(&ds, QStringLiteral("t_006_Group")));
        // With no record to edit, Edit() starts an insert, unlike Delete(), which throws on an
        // empty dataset. Cancel() then drops the pending row and leaves nothing behind.
        ds.Edit();
        QCOMPARE(ds.State(), TDataSetState::dsInsert);
        ds.Cancel();
        QCOMPARE(ds.RecordCount(), 0);
    }
};

// The tests run on a QCoreApplication, without any GUI. The moc file is included below because a
// Q_OBJECT class defined in a .cpp file needs its generated code in the same unit.
QTEST_GUILESS_MAIN(TestDbDataSet)
#include "TestDbDataSet.moc"

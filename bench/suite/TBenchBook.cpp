/*
 * Builds the benchmark database and looks up names in it. Making it runs in strict order: write
 * the empty file, connect, update the structure, reconnect, insert friends, insert records, add
 * indexes; a failure up to the records ends it with false. The rows are computed from a running
 * number inside the database, not at random, so each run gets the same book. All of it goes
 * through the global AnyDB, which the name lookup also needs connected.
 */
#include "TBenchBook.h"

#include "core/db/T006DatabaseUpdate.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbConnection.h"
#include "core/util/TxRes.h"
#include "giftbook/TMiniAppInterface_006_RedPacket.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {
// Thirty surnames and forty characters of given names: three-character names, like a family's book.
const QString Surnames = QStringLiteral("王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗郑梁谢宋唐许韩冯邓曹");
const QString GivenChars
    = QStringLiteral("伟芳娜敏静丽强磊军洋勇艳杰娟涛明超秀霞平刚桂英华玉兰建国志红春文斌海燕波宁浩亮鹏飞");

// Runs one statement on AnyDB's current connection. AError may be null here, but Make writes
// through its own pointer directly, so callers of Make must pass a valid one.
bool exec(const QString &ASql, QString *AError)
{
    QSqlQuery q(AnyDB->Connection()->Database());
    if (q.exec(ASql))
        return true;
    if (AError)
        *AError = q.lastError().text();
    return false;
}
} // namespace

bool TBenchBook::Make(const QString &AFdbPath, QString *AError)
{
    if (!TxRes::SaveToFile(QStringLiteral("mini_empty_fdb"), QStringLiteral("RES"), AFdbPath)) {
        *AError = QStringLiteral("cannot write the empty database");
        return false;
    }
    AnyDB->SetConnectionParams_Local_UTF8(AFdbPath);
    // The chain stops at the first step that fails, and all three steps share this message; the
    // text after it tells them apart.
    if (!AnyDB->OpenConnection(false) || !T006DatabaseUpdate::AlterStruct_All() || !AnyDB->ReopenConnection()) {
        *AError = QStringLiteral("cannot open the database: ") + AnyDB->LastExceptionMessage;
        return false;
    }
    // Run by the driver itself: the block's variables are written with a colon.
    const bool friends = exec(
        QStringLiteral("execute block as declare i integer = 1; begin "
                       "while (i <= %1) do begin "
                       "insert into t_006_RedPacket_Friend (FriendID, GroupID, FriendName, FriendAddress, "
                       "FriendPhoneNumbers, Remark) values (:i, mod(:i, 8) + 1, "
                       "substring('%2' from mod(:i, 30) + 1 for 1) || substring('%3' from mod(:i / 30, 40) + 1 for 1) "
                       "|| substring('%3' from mod(:i / 7, 40) + 1 for 1), "
                       "decode(mod(:i, 4), 0, '杭州市西湖区', 1, '宁波市鄞州区', 2, '绍兴市越城区', '温州市鹿城区') "
                       "|| mod(:i, 300) || '号', '138' || lpad(:i, 8, '0'), "
                       "decode(mod(:i, 5), 0, '老邻居', 1, '', 2, '发小', 3, '', '单位同事')); "
                       "i = i + 1; end end")
            .arg(FriendCount)
            .arg(Surnames, GivenChars),
        AError);
    // Records point at friend numbers 1 to 5000, so they need the friends first. Friend 31 shows
    // the name arithmetic: surname 31 mod 30 + 1 = 2, given characters 31 / 30 + 1 = 2 and 31 / 7
    // + 1 = 5, with integer division, which makes 李芳静 in group 8. Record 10 below goes to friend
    // 70 + 1 = 71, is received, has the reason 乔迁, the amount (130 mod 20 + 2) * 100 = 1200 and a
    // day 370 days after the first. As 7 and 5000 share no factor, each friend gets exactly 40
    // records.
    if (!friends)
        return false;
    // Ten years of records from 2017 on, about three in five received; spread over days and friends.
    const bool records
        = exec(QStringLiteral("execute block as declare i integer = 1; begin "
                              "while (i <= %1) do begin "
                              "insert into t_006_RedPacket_InOut (InOutID, FriendID, IsIn, Reason, Money, "
                              "BusinessDateTime, Remark) values ("
                              ":i, mod(:i * 7, %2) + 1, iif(mod(:i, 5) < 3, 1, 0), "
                              "decode(mod(:i, 8), 0, '结婚', 1, '满月', 2, '乔迁', 3, '生日', 4, '升学', "
                              "5, '丧事', 6, '开业', '拜年'), "
                              "(mod(:i * 13, 20) + 2) * 100, "
                              "dateadd(mod(:i * 37, 3650) day to timestamp '2017-01-01 00:00:00'), "
                              "decode(mod(:i, 4), 0, '亲自送到', 1, '托人带来', 2, '微信转账 第' || :i || '笔', '')); "
                              "i = i + 1; end end")
                   .arg(RecordCount)
                   .arg(FriendCount),
            AError);
    // The indexes the program's start makes on a book that lacks them, as a real book has them.
    if (records)
        TMiniAppInterface_006_RedPacket::EnsureIndexes();
    // Tells only whether the records went in; the index step doesn't change it.
    return records;
}

QString TBenchBook::FriendName(int AFriendID)
{
    QSqlQuery q(AnyDB->Connection()->Database());
    q.prepare(QStringLiteral("select FriendName from t_006_RedPacket_Friend where FriendID = ?"));
    q.addBindValue(AFriendID);
    // Empty both when the query fails and when no friend has this number.
    return q.exec() && q.next() ? q.value(0).toString() : QString();
}

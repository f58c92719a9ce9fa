/*
 * Brings the structure of a gift-money book up to date, loads its friends and opens the import
 * dialogs. TryUpdateDatabaseStruct runs the structure script first and then checks that the tables
 * named by BookTableNames exist; the indexes and the recycle bin are added only after that check.
 * A failed check leaves its message in FStructFailure, which DatabaseStructFailure hands out.
 */
#include "giftbook/TMiniAppInterface_006_RedPacket.h"

#include "core/config/TApp.h"
#include "core/config/TClassRegistry.h"
#include "core/db/T006DatabaseUpdate.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDatabaseUpdateUtils.h"
#include "core/giftbook/T006RedPacketFriendList.h"
#include "core/recycle/TRecycleBin.h"
#include "giftbook/import/TDlgImportSheet.h"
#include "giftbook/import/TFormImportRedPacketData.h"

MINIAPPS_REGISTER_CLASS(TMiniAppInterface_006_RedPacket);

void TMiniAppInterface_006_RedPacket::InitGlobalData()
{
    TMiniAppInterface::InitGlobalData();
    RedPacketFriendList->LoadRecords_All();
    // Entries of the recycle bin older than its keeping time go at start.
    TRecycleBin().PurgeExpired();
}

QString TMiniAppInterface_006_RedPacket::BookTableNames()
{
    return QStringLiteral("t_006_Group,t_006_LargeText,t_006_RedPacket_Friend,t_006_RedPacket_InOut");
}

// The result joins what the steps report and does not tell success from failure, so it can be true
// for a database that was refused. FStructFailure tells them apart: it stays empty when the tables
// are there.
bool TMiniAppInterface_006_RedPacket::TryUpdateDatabaseStruct()
{
    FStructFailure.clear();
    TDatabaseUpdateUtils::ClearLastFailure();
    const bool made = T006DatabaseUpdate::AlterStruct_All();
    // A database that is not a book (another program's, or one the structure script could
    // not complete) must not be shown as an empty book.
    if (!TDatabaseUpdateUtils::IsExistTables(TDatabaseUpdateUtils::MainConnection(), BookTableNames())) {
        const TDatabaseUpdateUtils::TFailure failure = TDatabaseUpdateUtils::LastFailure();
        // The message quotes the first line of the statement, cut to 120 characters plus the
        // ellipsis: a line of 300 characters shows as 121.
        QString statement = failure.Statement.section(QLatin1Char('\n'), 0, 0).trimmed();
        if (statement.size() > 120)
            statement = statement.left(120) + QStringLiteral("…");
        FStructFailure = QStringLiteral("数据库结构更新失败，这个数据库文件不能作为红包礼金账本打开。");
        if (App)
            FStructFailure += QStringLiteral("#13#10#13#10数据库文件：%1").arg(App->fdbFilePath);
        if (!failure.IsEmpty())
            FStructFailure
                += QStringLiteral("#13#10失败的语句：%1#13#10原因：%2").arg(statement, failure.Message.trimmed());
        else
            FStructFailure += QStringLiteral("#13#10原因：缺少数据表 %1").arg(BookTableNames());
        return made;
    }
    // Each step has its own variable because || stops at the first true: in one joined expression,
    // a newly made index would keep the recycle bin from being added.
    const bool indexed = EnsureIndexes();
    // The recycle bin lives in the book: added to a book made before it, its data untouched.
    const bool bin = TRecycleBin::AlterStruct(TDatabaseUpdateUtils::MainConnection());
    return made || indexed || bin;
}

// Can be run on every start: an index is looked up by name and created when the count is 0. One
// that cannot be created does not stop the ones after it.
bool TMiniAppInterface_006_RedPacket::EnsureIndexes()
{
    struct TIndex
    {
        // Must equal the name inside Statement, in upper case: Firebird stores unquoted names that
        // way and the lookup compares them exactly.
        const char *Name;
        const char *Statement;
    };
    // The engine reads a maximum from a descending index only.
    static const TIndex indexes[] = {
        { "IDX_006_INOUT_ID_DESC", "create descending index IDX_006_INOUT_ID_DESC on T_006_REDPACKET_INOUT (INOUTID)" },
        { "IDX_006_FRIEND_ID_DESC",
            "create descending index IDX_006_FRIEND_ID_DESC on T_006_REDPACKET_FRIEND (FRIENDID)" },
        { "IDX_006_INOUT_FRIENDID", "create index IDX_006_INOUT_FRIENDID on T_006_REDPACKET_INOUT (FRIENDID)" },
        { "IDX_006_INOUT_DAY", "create index IDX_006_INOUT_DAY on T_006_REDPACKET_INOUT (BUSINESSDATETIME)" },
    };
    TDbConnection *connection = TDatabaseUpdateUtils::MainConnection();
    if (!AnyDB || !connection
        || !TDatabaseUpdateUtils::IsExistTables(
            connection, QStringLiteral("t_006_RedPacket_Friend,t_006_RedPacket_InOut")))
        return false;
    bool made = false;
    for (const TIndex &index : indexes) {
        const int present = AnyDB->DoSelect_ScalarInt(
            QStringLiteral("select count(*) from RDB$INDICES where RDB$INDEX_NAME=:IndexName"),
            QStringLiteral("IndexName"), QLatin1String(index.Name));
        if (present == 0 && TDatabaseUpdateUtils::ExecOneSql(connection, QLatin1String(index.Statement)))
            made = true;
    }
    return made;
}

void TMiniAppInterface_006_RedPacket::Sub_ImportData(QWidget *AOwner)
{
    TFormImportRedPacketData_UI::Show(AOwner);
}

void TMiniAppInterface_006_RedPacket::Sub_ImportSheet(QWidget *AOwner)
{
    TDlgImportSheet_UI::Show(AOwner);
}

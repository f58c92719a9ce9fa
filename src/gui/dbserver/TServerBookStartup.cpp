/*
 * Opens the server's book through the global AnyDB at program start, or reports why the local file
 * is to be used. The steps run in order: location, completeness, password, connection, structure.
 * From the completeness check on, a failure goes through one question that turns the user's answer
 * into UseLocalFile or Failed.
 */
#include "gui/dbserver/TServerBookStartup.h"

#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/dbserver/TBookLocation.h"
#include "core/dbserver/TServerBook.h"
#include "core/util/TProcedure.h"
#include "gui/dbserver/TServerBookAccess.h"

TServerBookStartup::TResult TServerBookStartup::OpenAtStart(QWidget *AOwner)
{
    TBookLocation location;
    location.Load(TServerBookAccess::IniPath());
    // Without a global database object there is nothing to connect, which is treated like a local
    // location and shows no box.
    if (!location.OnServer || !AnyDB)
        return TResult::LocalFile;
    const auto offerLocal = [&](const QString &AText) {
        const int answer = TProcedure::MsgBox(AOwner,
            AText + QStringLiteral("\n\n是否改为打开本机的数据库文件？（选“否”将退出软件）"), MB_WARNING_YESNO,
            QStringLiteral("数据库连接失败"));
        // Any answer but yes gives Failed.
        return answer == ID_YES ? TResult::UseLocalFile : TResult::Failed;
    };
    if (const QString problem = location.Problem(); !problem.isEmpty())
        return offerLocal(QStringLiteral("数据库位置的服务器设置不完整：%1").arg(problem));
    QString password;
    if (!TServerBookAccess::GetPassword(AOwner, location, &password))
        return offerLocal(
            QStringLiteral("没有输入数据库服务器的密码，不能连接服务器 %1。").arg(location.DisplayName()));
    // AnyDB itself receives the server's parameters, so PrepareStructure below finds the right
    // book without swapping the globals.
    location.Apply(AnyDB, password);
    if (!AnyDB->OpenConnection(false))
        return offerLocal(AnyDB->ConnectionFailureText(QString(), AnyDB->LastExceptionMessage));
    QString error;
    if (!TServerBook::PrepareStructure(&error)) {
        // The connection is open by now and must be closed before the offer, so that neither
        // UseLocalFile nor Failed leaves the server's book open.
        AnyDB->CloseConnection();
        return offerLocal(QStringLiteral("服务器上的数据库不能使用：\n%1").arg(error));
    }
    return TResult::Opened;
}

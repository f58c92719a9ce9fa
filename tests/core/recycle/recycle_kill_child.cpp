// Deletes friend 1 of the book through the recycle bin and stops at the point named on the
// command line, saying "ready" and waiting there to be killed:
//   recycle_kill_child <book.fdb> binWritten|rowDeleted|committed
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbConnection.h"
#include "core/db/TDmDB.h"
#include "core/recycle/TRecycleBin.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>

namespace {
[[noreturn]] void readyAndWait()
{
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    for (;;)
        QThread::msleep(50);
}
} // namespace

int main(int argc, char **argv)
{
    TDbConnection::UseUtf8FileNames();
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    const QString stop = args.at(2);
    DmDB = new TDmDB;
    AnyDB = new TAnyDB_Firedac_Firebird;
    AnyDB->BindConnection(DmDB);
    if (!AnyDB->SetConnectionParams_Local_UTF8(args.at(1)) || !AnyDB->OpenConnection(false))
        return 3;
    const bool ok = TRecycleBin().DeleteWithItem(
        QStringLiteral("亲友“王芳”"), { { QStringLiteral("t_006_RedPacket_Friend"), 1 } }, [&stop] {
            if (stop == QLatin1String("binWritten"))
                readyAndWait();
            AnyDB->ClearSqlTextAndParams();
            const bool deleted
                = AnyDB->DoDelete(QStringLiteral("t_006_RedPacket_Friend"), QStringLiteral("FriendID"), 1);
            if (stop == QLatin1String("rowDeleted"))
                readyAndWait();
            return deleted;
        });
    if (!ok)
        return 4;
    readyAndWait();
}

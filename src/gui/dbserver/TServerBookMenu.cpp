/*
 * Adds the two server items to a menu and carries out the upload of the local book. The upload
 * first checks the saved location, the local file, the user's consent and the password, and
 * returns before any connection if one of them is lacking. It then works on two private
 * connections, one per book, where a single ok flag lets each step run only if the previous ones
 * succeeded. The global database objects point at the server's book just while its structure is
 * prepared.
 */
#include "gui/dbserver/TServerBookMenu.h"

#include "core/config/TApp.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDmDB.h"
#include "core/dbserver/TBookLocation.h"
#include "core/dbserver/TBookUpload.h"
#include "core/dbserver/TServerBook.h"
#include "core/util/TProcedure.h"
#include "gui/dbserver/TDlgDatabaseLocation.h"
#include "gui/dbserver/TServerBookAccess.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMenu>

namespace {
// The global database objects point at another book for the time of one structure update
// (the mini-app's update works on them).
class TGlobalBookSwap
{
public:
    // The members save the current globals before the body replaces them. Both pointers must stay
    // valid until the destructor runs, since the globals refer to the caller's objects in between.
    TGlobalBookSwap(TAnyDB_Firedac_Firebird *ADb, TDmDB *ADm)
        : FDb(AnyDB)
        , FDm(DmDB)
    {
        AnyDB = ADb;
        DmDB = ADm;
    }
    // Restoring in the destructor covers an exception too; the globals would otherwise keep
    // pointing at locals that are gone.
    ~TGlobalBookSwap()
    {
        AnyDB = FDb;
        DmDB = FDm;
    }
    // A copy would restore the globals a second time, at its own end of life.
    TGlobalBookSwap(const TGlobalBookSwap &) = delete;
    TGlobalBookSwap &operator=(const TGlobalBookSwap &) = delete;

private:
    TAnyDB_Firedac_Firebird *FDb;
    TDmDB *FDm;
};

const QString Caption = QStringLiteral("把本机数据上传到服务器");
} // namespace

void TServerBookMenu::AddItems(QMenu *AMenu, QAction *ABefore, QWidget *AOwner)
{
    auto *location = new QAction(QStringLiteral("数据库位置"), AMenu);
    location->setObjectName(QStringLiteral("menuDatabaseLocation"));
    auto *upload = new QAction(Caption, AMenu);
    upload->setObjectName(QStringLiteral("menuUploadToServer"));
    // Both go before ABefore, so they keep the order of insertion; the separator is then put in
    // front of the first. The result is line, location, upload, ABefore.
    AMenu->insertAction(ABefore, location);
    AMenu->insertAction(ABefore, upload);
    AMenu->insertSeparator(location)->setObjectName(QStringLiteral("menuDatabaseLocationLine"));
    // AMenu is the context object, so the connection ends with the menu. AOwner is captured as a
    // plain pointer and has to live as long as the menu can trigger.
    QObject::connect(location, &QAction::triggered, AMenu, [AOwner] { TDlgDatabaseLocation_UI::Show(AOwner); });
    QObject::connect(upload, &QAction::triggered, AMenu, [AOwner] { UploadLocalBook(AOwner); });
}

void TServerBookMenu::UploadLocalBook(QWidget *AOwner)
{
    TBookLocation location;
    // Reads the saved settings and not the running connection, so a location just chosen in the
    // dialog counts without a restart.
    location.Load(TServerBookAccess::IniPath());
    if (!location.OnServer || !location.Problem().isEmpty()) {
        TProcedure::MsgBox(
            AOwner, QStringLiteral("请先在“数据库位置”中选择“服务器”并填写服务器的设置。"), MB_WARNING, Caption);
        return;
    }
    const QString localPath = App ? App->fdbFilePath : QString();
    if (localPath.isEmpty() || !QFileInfo::exists(localPath)) {
        TProcedure::MsgBox(AOwner, QStringLiteral("本机没有数据库文件，没有可以上传的数据。"), MB_WARNING, Caption);
        return;
    }
    if (TProcedure::MsgBox(AOwner,
            QStringLiteral("把本机的全部数据上传到服务器 %1 上的数据库吗？\n\n服务器上的数据库必须是新建的空数据库；"
                           "上传在一个事务中完成，失败时服务器上什么也不会改变。")
                .arg(location.DisplayName()),
            MB_QUESTION_YESNO, Caption)
        != ID_YES)
        return;
    QString password;
    // A cancelled password question ends the upload without a further message.
    if (!TServerBookAccess::GetPassword(AOwner, location, &password))
        return;
    // Declared before the database objects, so these are destroyed first and their bound modules
    // are still there at that moment.
    TDmDB localDm, serverDm;
    TAnyDB_Firedac_Firebird localDb, serverDb;
    localDb.BindConnection(&localDm);
    serverDb.BindConnection(&serverDm);
    localDb.SetConnectionParams_Local_UTF8(localPath);
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool ok = localDb.OpenConnection(false);
    if (!ok)
        error = QStringLiteral("本机数据库打不开：%1").arg(localDb.LastExceptionMessage);
    // Connect puts the engine's message into error, and the next lines wrap that same text with
    // its context.
    if (ok && !TServerBookAccess::Connect(&serverDb, location, password, &error)) {
        ok = false;
        error = QStringLiteral("连接服务器失败：%1").arg(error);
    }
    if (ok) {
        // The block limits the swap to PrepareStructure, which takes no database argument and
        // works on the globals. They are back in place before the rows are copied.
        TGlobalBookSwap swap(&serverDb, &serverDm);
        ok = TServerBook::PrepareStructure(&error);
    }
    TBookUpload upload;
    // Both connections are handed over directly, so the copy does not depend on the globals.
    if (ok && !upload.Run(localDm.FDConnection1, serverDm.FDConnection1)) {
        ok = false;
        error = upload.Error;
    }
    // Each outcome passes here before its box opens, because the steps above record failures in ok
    // and error instead of returning.
    QApplication::restoreOverrideCursor();
    if (!ok) {
        TProcedure::MsgBox(AOwner, error, MB_ERROR, Caption);
        return;
    }
    QStringList lines;
    for (const auto &c : upload.Counts)
        lines.append(QStringLiteral("%1：%2 条").arg(c.first).arg(c.second));
    TProcedure::MsgBox(AOwner,
        QStringLiteral("上传完成，共 %1 条数据，两边的条数一致。\n\n%2\n\n重新打开软件后就使用服务器上的数据库。")
            .arg(upload.TotalRows())
            .arg(lines.join(QLatin1Char('\n'))),
        MB_INFORMATION, Caption);
}

/*
 * Lets the user choose between the local file and a server, and stores the choice. The constructor
 * builds the controls and fills them from the settings file and the keyring; from then on the
 * controls are the only state, and Location() and Password() read them afresh on each call. OK
 * runs in a fixed order: the base's own check, a trial connection for a server, the settings file,
 * then the keyring. A failure in the first three steps ends the sequence before anything later is
 * written, while a keyring failure only gives a warning.
 */
#include "gui/dbserver/TDlgDatabaseLocation.h"

#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDmDB.h"
#include "core/dbserver/TBookPasswordStore.h"
#include "core/util/TProcedure.h"
#include "gui/dbserver/TServerBookAccess.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

TDlgDatabaseLocation::TDlgDatabaseLocation(QWidget *AParent)
    : TBaseDlgOKCancel(AParent)
{
    setObjectName(QStringLiteral("DlgDatabaseLocation"));
    setWindowTitle(QStringLiteral("数据库位置"));
    Sub_CreateControls();
    TBookLocation location;
    location.Load(TServerBookAccess::IniPath());
    (location.OnServer ? rbServer : rbLocal)->setChecked(true);
    edtHost->setText(location.Host);
    // The spin box clamps to the range set in Sub_CreateControls, so a value of 70000 would show
    // as 65535.
    edtPort->setValue(location.Port);
    edtDatabase->setText(location.Database);
    // An empty user name is shown as SYSDBA, which is then what Location() returns unless the user
    // changes it.
    edtUser->setText(location.UserName.isEmpty() ? QStringLiteral("SYSDBA") : location.UserName);
    // The keyring is read only for a server location. When it has no password to give, the field
    // stays empty without a message.
    if (location.OnServer) {
        QString password;
        if (TBookPasswordStore::Read(location.KeyringKey(), &password) == TBookPasswordStore::TResult::Done)
            edtPassword->setText(password);
    }
    // Needed although the toggled signal is connected: with a local location rbServer stays
    // unchecked as it was created, no signal comes, and the server fields would remain enabled.
    UpdateEnabled();
}

void TDlgDatabaseLocation::Sub_CreateControls()
{
    SetClientSize(460, 330);
    auto *layout = new QVBoxLayout(ClientArea());
    rbLocal = new QRadioButton(QStringLiteral("本机文件（默认，只在这台电脑上使用）"), ClientArea());
    rbLocal->setObjectName(QStringLiteral("rbLocal"));
    rbServer = new QRadioButton(QStringLiteral("服务器（几台电脑一起使用同一本礼簿）"), ClientArea());
    rbServer->setObjectName(QStringLiteral("rbServer"));
    layout->addWidget(rbLocal);
    layout->addWidget(rbServer);
    auto *group = new QGroupBox(QStringLiteral("Firebird 数据库服务器"), ClientArea());
    auto *form = new QFormLayout(group);
    edtHost = new QLineEdit(group);
    edtHost->setObjectName(QStringLiteral("edtHost"));
    edtHost->setPlaceholderText(QStringLiteral("例如 192.168.1.10"));
    edtPort = new QSpinBox(group);
    edtPort->setObjectName(QStringLiteral("edtPort"));
    edtPort->setRange(1, 65535);
    edtPort->setValue(3050);
    edtDatabase = new QLineEdit(group);
    edtDatabase->setObjectName(QStringLiteral("edtDatabase"));
    edtDatabase->setPlaceholderText(QStringLiteral("服务器上的数据库路径或别名"));
    edtUser = new QLineEdit(group);
    edtUser->setObjectName(QStringLiteral("edtUser"));
    edtPassword = new QLineEdit(group);
    edtPassword->setObjectName(QStringLiteral("edtPassword"));
    edtPassword->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("服务器地址："), edtHost);
    form->addRow(QStringLiteral("端口："), edtPort);
    form->addRow(QStringLiteral("数据库："), edtDatabase);
    form->addRow(QStringLiteral("用户名："), edtUser);
    form->addRow(QStringLiteral("密码："), edtPassword);
    btnTest = new QPushButton(QStringLiteral("测试连接"), group);
    btnTest->setObjectName(QStringLiteral("btnTest"));
    form->addRow(QString(), btnTest);
    layout->addWidget(group);
    auto *note = new QLabel(
        QStringLiteral("密码保存在系统密钥环中，不会写入软件的设置文件。更改在重新打开软件后生效。"), ClientArea());
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addStretch();
    // Watching one of the two buttons is enough, because they are auto-exclusive under the same
    // parent: checking rbLocal unchecks rbServer.
    connect(rbServer, &QRadioButton::toggled, this, &TDlgDatabaseLocation::UpdateEnabled);
    connect(btnTest, &QPushButton::clicked, this, [this] {
        if (TestConnection())
            TProcedure::MsgBox(this, QStringLiteral("连接成功！"), MB_INFORMATION, QStringLiteral("测试连接"));
    });
}

void TDlgDatabaseLocation::UpdateEnabled()
{
    const bool server = rbServer->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *> { edtHost, edtPort, edtDatabase, edtUser, edtPassword, btnTest })
        w->setEnabled(server);
}

TBookLocation TDlgDatabaseLocation::Location() const
{
    // The server fields are copied even when the local file is chosen, so saving a local location
    // still hands them on. Spaces around the texts are dropped; the password is returned as typed,
    // since a space may belong to it.
    TBookLocation l;
    l.OnServer = rbServer->isChecked();
    l.Host = edtHost->text().trimmed();
    l.Port = edtPort->value();
    l.Database = edtDatabase->text().trimmed();
    l.UserName = edtUser->text().trimmed();
    return l;
}

QString TDlgDatabaseLocation::Password() const
{
    return edtPassword->text();
}

bool TDlgDatabaseLocation::TestConnection()
{
    const TBookLocation location = Location();
    // Problem() returns an empty string when the location is usable. An incomplete one is reported
    // here and no connection is tried.
    if (const QString problem = location.Problem(); !problem.isEmpty()) {
        TProcedure::MsgBox(this, problem, MB_WARNING, QStringLiteral("数据库位置"));
        return false;
    }
    // The trial uses its own pair of objects, so the global connection of the program is not
    // touched. dm is declared first and therefore outlives the db bound to it.
    TDmDB dm;
    TAnyDB_Firedac_Firebird db;
    db.BindConnection(&dm);
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = TServerBookAccess::Connect(&db, location, Password(), &error);
    // Restored before any box opens, otherwise the wait cursor would cover the message too.
    QApplication::restoreOverrideCursor();
    if (!ok) {
        TProcedure::MsgBox(this,
            QStringLiteral("连接服务器失败！\n\n服务器：%1\n\n服务器的消息：%2").arg(location.DisplayName(), error),
            MB_ERROR, QStringLiteral("测试连接"));
        return false;
    }
    // Connect leaves the connection open on success; the trial has no further use for it.
    db.CloseConnection();
    return true;
}

void TDlgDatabaseLocation::btnOKClick()
{
    // The base decides first whether OK is accepted. Any result other than mrOk stops here, with
    // nothing tested or saved.
    TBaseDlgOKCancel::btnOKClick();
    if (ModalResult() != mrOk)
        return;
    const TBookLocation location = Location();
    // TestConnection has already shown the reason, so only the result is taken back. The local
    // choice skips the trial, so its server fields may be incomplete.
    if (location.OnServer && !TestConnection()) {
        SetModalResult(mrNone);
        return;
    }
    if (!location.Save(TServerBookAccess::IniPath())) {
        TProcedure::MsgBox(
            this, QStringLiteral("设置文件不能写入，数据库位置没有保存。"), MB_ERROR, QStringLiteral("数据库位置"));
        SetModalResult(mrNone);
        return;
    }
    // For the local file the work ends here; the keyring is neither read nor changed.
    if (!location.OnServer)
        return;
    QString error;
    // The location is already saved at this point, so a failed write keeps mrOk. The key comes
    // from the same location that was saved, which lets a later read with that location find the
    // entry.
    if (TBookPasswordStore::Write(location.KeyringKey(), Password(), &error) != TBookPasswordStore::TResult::Done) {
        TProcedure::MsgBox(this,
            QStringLiteral("系统中没有可用的密钥环，密码没有保存：每次启动软件时会询问密码。\n\n%1").arg(error),
            MB_WARNING, QStringLiteral("数据库位置"));
    }
}

bool TDlgDatabaseLocation_UI::Show(QWidget *AOwner)
{
    TDlgDatabaseLocation dlg(AOwner);
    return dlg.exec() == QDialog::Accepted;
}

/*
 * Supplies what a connection to the server's book needs: the settings path, the password and the
 * opening itself. GetPassword tries the keyring and falls back to AskPassword with a text that
 * names the reason. A typed password goes back to the caller and is not stored here. Connect works
 * on the caller's database object and keeps no state of its own.
 */
#include "gui/dbserver/TServerBookAccess.h"

#include "core/config/TApp.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/dbserver/TBookLocation.h"
#include "core/dbserver/TBookPasswordStore.h"

#include <QInputDialog>
#include <QLineEdit>

QString TServerBookAccess::IniPath()
{
    // Without the App object the path is empty.
    return App ? App->OptionsIniFilePath() : QString();
}

bool TServerBookAccess::AskPassword(
    QWidget *AOwner, const TBookLocation &ALocation, const QString &AWhy, QString *APassword)
{
    QInputDialog dlg(AOwner);
    dlg.setObjectName(QStringLiteral("dlgServerPassword"));
    dlg.setWindowTitle(QStringLiteral("数据库服务器密码"));
    dlg.setInputMode(QInputDialog::TextInput);
    dlg.setTextEchoMode(QLineEdit::Password);
    dlg.setLabelText(QStringLiteral("%1\n\n服务器：%2\n用户名：%3\n\n请输入密码：")
                         .arg(AWhy, ALocation.DisplayName(), ALocation.UserName));
    dlg.setOkButtonText(QStringLiteral("确定"));
    dlg.setCancelButtonText(QStringLiteral("取消"));
    // On cancel *APassword is left as it was. An empty entry confirmed with OK counts as a
    // password and returns true.
    if (dlg.exec() != QDialog::Accepted)
        return false;
    *APassword = dlg.textValue();
    return true;
}

bool TServerBookAccess::GetPassword(QWidget *AOwner, const TBookLocation &ALocation, QString *APassword)
{
    QString error;
    switch (TBookPasswordStore::Read(ALocation.KeyringKey(), APassword, &error)) {
    case TBookPasswordStore::TResult::Done:
        return true;
    case TBookPasswordStore::TResult::NotFound:
        return AskPassword(AOwner, ALocation, QStringLiteral("系统密钥环中没有保存这台服务器的密码。"), APassword);
    // Leaves the switch for the question below, whose text tells the user that the password cannot
    // be kept.
    case TBookPasswordStore::TResult::NoKeyring:
        break;
    }
    return AskPassword(
        AOwner, ALocation, QStringLiteral("系统中没有可用的密钥环，密码不能保存，每次启动时都需要输入。"), APassword);
}

bool TServerBookAccess::Connect(
    TAnyDB_Firedac_Firebird *ADb, const TBookLocation &ALocation, const QString &APassword, QString *AError)
{
    // The parameters must be set before the connection opens, as OpenConnection takes none of them
    // itself.
    ALocation.Apply(ADb, APassword);
    if (ADb->OpenConnection(false))
        return true;
    // AError may be null; it is written only on failure, so after a success it still holds its
    // earlier text.
    if (AError)
        *AError = ADb->LastExceptionMessage;
    return false;
}

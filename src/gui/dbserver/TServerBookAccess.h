#pragma once

#include <QString>

class QWidget;
class TAnyDB_Firedac_Firebird;
class TBookLocation;

// Reaching the book on the server from the windows: the password from the keyring or, without
// one, from the user; one connection's test.
class TServerBookAccess
{
public:
    // The password of the location: from the keyring, else asked (with the reason). False
    // when the user gave none.
    static bool GetPassword(QWidget *AOwner, const TBookLocation &ALocation, QString *APassword);
    // Asks for the password; false when the user cancels.
    static bool AskPassword(QWidget *AOwner, const TBookLocation &ALocation, const QString &AWhy, QString *APassword);
    // Opens the database object on the location; the engine's message in *AError.
    static bool Connect(
        TAnyDB_Firedac_Firebird *ADb, const TBookLocation &ALocation, const QString &APassword, QString *AError);
    // Where the program's location settings live.
    static QString IniPath();
};

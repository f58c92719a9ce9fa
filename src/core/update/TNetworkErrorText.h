#pragma once

#include <QNetworkReply>
#include <QString>

// What went wrong on the network, in the user's words: Qt's own texts name hosts and
// sockets in English.
class TNetworkErrorText
{
public:
    static QString Of(const QNetworkReply *AReply);
    static QString Of(QNetworkReply::NetworkError AError, const QString &AHost, int AHttpStatus);
};

#pragma once

#include <QByteArray>
#include <QString>

// One HTTP client: request headers, a read time-out, and a GET that blocks the caller
// (a local event loop without user input) until the answer is in or the time-out passed.
class TIdHttpClient
{
public:
    QString Accept;
    QString AcceptLanguage;
    QString ContentType;
    QString UserAgent;
    // Milliseconds without any data before the request is given up.
    int ReadTimeout = 10000;

    struct TResult
    {
        bool Finished = false; // an answer came; false when an error was raised on the way
        int StatusCode = 0;
        QByteArray Body;
        QString ErrorText; // the client's message when an error was raised
    };

    TResult Get(const QString &AURL) const;
};

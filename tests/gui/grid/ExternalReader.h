#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

// Runs one of the Python readers beside the tests on a file and returns what it printed
// (a JSON object); AError gets the reader's complaint when it fails.
class ExternalReader
{
public:
    static QString Python();
    static QJsonObject Read(const QString &AScript, const QStringList &AArgs, QString *AError);
};

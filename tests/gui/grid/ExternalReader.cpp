/*
 * Starts a Python script from the test readers' folder, waits for it to end and parses its
 * standard output as one JSON object.
 */
#include "ExternalReader.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>

QString ExternalReader::Python()
{
    // The system interpreter carries the distribution's python3-xlrd.
    if (QFileInfo(QStringLiteral("/usr/bin/python3")).isExecutable())
        return QStringLiteral("/usr/bin/python3");
    // Empty when the PATH holds no python3 either; the start in Read() then fails.
    return QStandardPaths::findExecutable(QStringLiteral("python3"));
}

QJsonObject ExternalReader::Read(const QString &AScript, const QStringList &AArgs, QString *AError)
{
    QProcess p;
    p.start(Python(), QStringList { QStringLiteral(GRID_READERS_DIR "/") + AScript } + AArgs);
    // waitForFinished is also false when the process never started or still runs after four
    // minutes.
    if (!p.waitForFinished(240000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *AError = QString::fromUtf8(p.readAllStandardError()) + p.errorString();
        return {};
    }
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(p.readAllStandardOutput(), &err);
    if (!doc.isObject()) {
        *AError = err.errorString();
        return {};
    }
    return doc.object();
}

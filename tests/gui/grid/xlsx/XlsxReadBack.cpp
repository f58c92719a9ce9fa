/*
 * Runs Python scripts in a separate process, turns the JSON they print into Qt values, and
 * converts stored column widths to pixels. Both readers go through run(), which reports trouble in
 * AError and then gives an empty object.
 */
#include "XlsxReadBack.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <cmath>

namespace {
QJsonObject run(const QString &AScript, const QStringList &AArgs, QString *AError)
{
    // The system interpreter carries the distribution's python3-openpyxl.
    const QString python = QFileInfo(QStringLiteral("/usr/bin/python3")).isExecutable()
        ? QStringLiteral("/usr/bin/python3")
        : QStandardPaths::findExecutable(QStringLiteral("python3"));
    QProcess p;
    p.start(python, QStringList { QStringLiteral(XLSX_READERS_DIR "/") + AScript } + AArgs);
    // waitForFinished is false also when Python could not be started or still runs after 240
    // seconds.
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
} // namespace

QJsonObject XlsxReadBack::Stored(const QString &AFile, QString *AError)
{
    return run(QStringLiteral("read_xlsx.py"), { AFile }, AError);
}

QJsonArray XlsxReadBack::Shown(const QString &AFile, const QString &AWorkDir, QString *AError)
{
    return run(QStringLiteral("read_calc.py"), { AFile, AWorkDir }, AError).value(QStringLiteral("rows")).toArray();
}

// A stored width of 14 gives (3584 + 18) / 256 * 7 = 98.49, cut to 98 pixels.
int XlsxReadBack::Pixels(double AWidth)
{
    // The stored width counts the padding in: pixels = trunc(((256 w + trunc(128 / 7)) / 256) * 7).
    return int(std::trunc((256 * AWidth + 18) / 256 * 7));
}

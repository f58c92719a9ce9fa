/*
 * Appends log entries to one UTF-8 text file per calendar day, in a folder created on demand under
 * the application's data directory, or next to the executable while App is null. Write reads the
 * clock once and uses it for both the stamp and the file name, so an entry made around midnight
 * lands in the file of its own day. A folder or file that can't be opened drops the entry without
 * a message.
 */
#include "core/db/TAnyDBLog.h"

#include "core/config/TApp.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

bool AnyDBLogEnabled = false;

QString TAnyDBLog::LogFilePath(const QDate &ADay)
{
    const QString root = App ? App->DataDirWithSlant() : QCoreApplication::applicationDirPath() + QLatin1Char('/');
    return root + QStringLiteral("Log/AnyDB/%1.log").arg(ADay.toString(QStringLiteral("yyyy-MM-dd")));
}

void TAnyDBLog::Write(const QString &AText, const QString &ALabel)
{
    if (!AnyDBLogEnabled)
        return;
    const QString pc = (App ? App->PCName : TApp::ReadComputerName()).left(125);
    const QDateTime now = QDateTime::currentDateTime();
    const QString time = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss:zzz"));
    QString entry;
    if (ALabel.isEmpty())
        entry = QStringLiteral("【%1】【%2】%3").arg(pc, time, AText);
    else
        entry = QStringLiteral("【%1】【%2】%3").arg(pc, time, ALabel) + QLatin1Char('\n') + AText;
    // The entry starts with a bracket, so trimming only strips blanks and line breaks at the end
    // of the text; the one line break added on writing then closes the entry.
    entry = entry.trimmed();
    const QString path = LogFilePath(now.date());
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    f.write((entry + QLatin1Char('\n')).toUtf8());
}

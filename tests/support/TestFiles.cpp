/*
 * Reads and replaces whole files in one call for the tests, each through a QFile closed on return.
 */
#include "TestFiles.h"

#include <QFile>
#include <QtTest>

QByteArray TestFiles::ReadAll(const QString &APath)
{
    QFile f(APath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TestFiles::WriteAll(const QString &APath, const QByteArray &AData)
{
    QFile f(APath);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(AData);
}

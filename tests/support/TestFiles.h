#pragma once

#include <QByteArray>
#include <QString>

// Whole files for tests.
namespace TestFiles {

// The file's bytes; empty when it cannot be read.
QByteArray ReadAll(const QString &APath);
// Replaces the file's content; a file that cannot be opened fails the running test.
void WriteAll(const QString &APath, const QByteArray &AData);

} // namespace TestFiles

#pragma once

#include <QByteArray>
#include <QString>

// BLOB bytes for a statement parameter. Texts are kept as UTF-8 so no character is lost
// (the classic form converted them to the system code page).
class TzBlobStream
{
public:
    QByteArray Data;

    void LoadFromText(const QString &AText) { Data = AText.toUtf8(); }
    void LoadFromTextAsUtf16(const QString &AText)
    {
        Data = QByteArray(reinterpret_cast<const char *>(AText.utf16()), AText.size() * 2);
    }
    void Clear() { Data.clear(); }
    qsizetype Size() const { return Data.size(); }
};

#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

// Writes a compound file (the container of Office 97-2003 documents) holding one stream.
// Version 3 layout: 512-byte sectors, the allocation table extended by DIFAT sectors for large
// streams. Streams shorter than 4096 bytes are padded with zeros so that no mini stream is
// needed; the record-based formats stored here end with their own end record.
class TxCompoundFile
{
public:
    static bool WriteSingleStream(QIODevice *AOut, const QString &AStreamName, QByteArray AStream);
};

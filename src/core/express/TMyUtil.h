#pragma once

#include <QString>

class TMyUtil
{
public:
    // A receiver's name, address and telephone typed on several lines as one line: trimmed,
    // each line break a full-width comma, and a pair of commas made one in one pass (so a
    // CR LF gives one comma, and three commas in a row give two).
    static QString GetLine_ReceiverAddress(const QString &AReceiverAddress);
};

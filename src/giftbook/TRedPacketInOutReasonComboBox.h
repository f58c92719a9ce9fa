#pragma once

#include <QStringList>

class QComboBox;

// The reasons (occasions) already used for received or for given money.
class TRedPacketInOutReasonComboBox
{
public:
    // The distinct reasons of that direction, in the order of the book's lists (pinyin).
    static QStringList Reasons(bool AIsIn);
    // Replaces the items of the box with them.
    static void FillCbo(QComboBox *cbo, bool AIsIn);
};

#pragma once

#include <QString>

class TBenchTable;

// Pinyin search of the book's friends: the filter alone over the names, and each keystroke
// typed into the record dialog's friend box (the completer filters all friends by pinyin and
// shows its list), both beside a bare loop of QString::contains over the same names.
namespace BenchPinyin {
void Measure(TBenchTable &ATable, const QString &AFriendName);
}

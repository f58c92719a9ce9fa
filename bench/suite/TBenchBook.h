#pragma once

#include <QString>

// The book the benchmarks run on: 5,000 friends spread over the eight groups the empty
// database brings, and 200,000 gift-money records over ten years, received and given, with
// Chinese names, reasons and remarks. Made once per run through the global database object.
class TBenchBook
{
public:
    static constexpr int FriendCount = 5000;
    static constexpr int RecordCount = 200000;

    // Writes the empty database to AFdbPath, brings its structure up to date, fills it and
    // leaves AnyDB connected to it.
    static bool Make(const QString &AFdbPath, QString *AError);
    // A friend's name as stored, for the key search.
    static QString FriendName(int AFriendID);
};

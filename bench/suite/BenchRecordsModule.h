#pragma once

#include <QString>

class TBenchTable;

// The three figures of the "收发红包" module: opening on "全部", the key search and saving a
// new record until it is current, each beside its baseline, from the real module.
namespace BenchRecordsModule {
// AKey: a friend's name for the key search; ANextID: a free record key.
void Measure(TBenchTable &ATable, const QString &AKey, int ANextID);

// Baselines shared by both builds, best of three.
// The rows of "全部" in the module's order, into a dataset with no grid.
qint64 AllRowsIntoDataSetMs();
// The records of this calendar year into a plain dataset, best of three.
qint64 ThisYearIntoDataSetMs();
// The plain form of the key search (Upper/Like over reason and remark, a sub-select over the
// friends' names) into a dataset with no grid; *ARows gets the rows found.
qint64 KeySearchIntoDataSetMs(const QString &AKey, int *ARows);
// Prepares the key search statement on the database object (the caller opens it).
void PrepareKeySearch(const QString &AKey);
// One record written with a plain insert (the row is removed again afterwards).
qint64 PlainInsertMs(int AInOutID);
// Filling a plain QComboBox with the friend names of the global list.
qint64 FriendsIntoComboBoxMs();
// A new received record of 600 for friend 1 today, as the record dialog writes it.
bool InsertRecord(int AInOutID);
void DeleteRecord(int AInOutID);

inline const QString AllRowsSql
    = QStringLiteral("select * from t_006_RedPacket_InOut order by BusinessDateTime, InOutID");
} // namespace BenchRecordsModule

#pragma once

#include <QString>

class TDmDB;

// Placeholder until the database layer lands; these members are the ones the main window calls.
class TAnyDB_Firedac_Firebird
{
public:
    void BindConnection(TDmDB *) {}
    void SetConnectionParams_Local_UTF8(const QString &AFdbFilePath) { (void)AFdbFilePath; }
    bool OpenConnection(bool AShowError) { (void)AShowError; return false; }
    void CloseConnection() {}
};

extern TAnyDB_Firedac_Firebird *AnyDB;

/*
 * Creates the main database's connection with its fixed settings and deletes it together with the
 * data module.
 */
#include "core/db/TDmDB.h"

#include "core/db/TDbConnection.h"

TDmDB::TDmDB()
    : FDConnection1(new TDbConnection)
{
    FDConnection1->ConnectionDefName = QStringLiteral("Kor_MiniApps_Mini_fdb");
    FDConnection1->StrsTrim2Len = true;
    FDConnection1->UnifyParams = true;
    FDConnection1->LoginPrompt = false;
}

TDmDB::~TDmDB()
{
    delete FDConnection1;
}

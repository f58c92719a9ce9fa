/*
 * Defines the global database pointers, which are null until assigned.
 */
#include "db/TAnyDB_Firedac_Firebird.h"
#include "db/TDmDB.h"
#include "db/TSys.h"

TSys *Sys = nullptr;
TDmDB *DmDB = nullptr;
TAnyDB_Firedac_Firebird *AnyDB = nullptr;

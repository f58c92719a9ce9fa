/*
 * Defines three program-wide pointers that are null until something assigns them.
 */
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDmDB.h"
#include "core/db/TSys.h"

TSys *Sys = nullptr;
TDmDB *DmDB = nullptr;
TAnyDB_Firedac_Firebird *AnyDB = nullptr;

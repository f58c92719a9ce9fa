/*
 * Passes the database update on to T005DatabaseUpdate, returns its result unchanged, and leaves
 * the global data to the base class.
 */
#include "apps/express/TMiniAppInterface_005_WxExpress.h"

#include "core/config/TClassRegistry.h"
#include "core/db/T005DatabaseUpdate.h"

MINIAPPS_REGISTER_CLASS(TMiniAppInterface_005_WxExpress);

bool TMiniAppInterface_005_WxExpress::TryUpdateDatabaseStruct()
{
    return T005DatabaseUpdate::AlterStruct_All();
}

void TMiniAppInterface_005_WxExpress::InitGlobalData()
{
    TMiniAppInterface::InitGlobalData();
}

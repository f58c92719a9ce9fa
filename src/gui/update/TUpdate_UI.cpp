/*
 * Assembles one parameter record from the vendor settings and the running app's configuration, and
 * hands it to the silent or the reporting check.
 */
#include "gui/update/TUpdate_UI.h"

#include "core/config/TMiniAppConfig.h"
#include "core/config/TVendorSettings.h"
#include "core/update/TxVersionString.h"
#include "gui/update/TxFlashUpdateForMaster2019.h"

bool TUpdate_UI::Update_Auto()
{
    return TxFlashUpdateForMaster2019::Update_Auto(MakeUpdateParamRecord());
}

bool TUpdate_UI::Update_Manual()
{
    return TxFlashUpdateForMaster2019::Update_Manual(MakeUpdateParamRecord());
}

TUpdateParamRecord TUpdate_UI::MakeUpdateParamRecord()
{
    const TVendorSettings defaults;
    // Without vendor settings a default-constructed local stands in; it outlives the reference
    // bound to it.
    const TVendorSettings &vendor = VendorSettings ? *VendorSettings : defaults;
    const QString appIdName = CurrentAppConfig ? CurrentAppConfig->AppID_AppName() : QString();
    const QString root = TVendorSettings::NoSlash(vendor.FilesRootUrl);

    TUpdateParamRecord r;
    // Both places take the same name: for "Demo" the address ends in
    // /update/MiniApps/Demo/Demo.txt.
    r.RemoteTxtUrl = root + QStringLiteral("/update/MiniApps/%1/%1.txt").arg(appIdName);
    r.RemoteZipUrl = root + QStringLiteral("/update/MiniApps/%1/%1.zip").arg(appIdName);
    r.CurrentVersion = TxVersionString::VersionStrToFloat(CurrentAppConfig ? CurrentAppConfig->Version : QString());
    r.ZipPassword = vendor.UpdatePackagePassword;
    return r;
}

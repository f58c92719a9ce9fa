#pragma once

#include "core/config/TMiniAppInterface.h"

// The hooks of the express waybill helper: its table is made when missing.
class TMiniAppInterface_005_WxExpress : public TMiniAppInterface
{
    Q_OBJECT
public:
    Q_INVOKABLE TMiniAppInterface_005_WxExpress() = default;

    bool TryUpdateDatabaseStruct() override;
    void InitGlobalData() override;
    bool Sub_Login() override { return true; }
};

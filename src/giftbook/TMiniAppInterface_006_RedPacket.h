#pragma once

#include "app/TMiniAppInterface.h"

// The hooks of the gift-money book: its tables are made when missing, and its friends are
// loaded into the global friend list.
class TMiniAppInterface_006_RedPacket : public TMiniAppInterface
{
    Q_OBJECT
public:
    Q_INVOKABLE TMiniAppInterface_006_RedPacket() = default;

    void InitGlobalData() override;
    bool TryUpdateDatabaseStruct() override;
};

#pragma once

#include "core/config/TMiniAppInterface.h"

// The hooks of the arithmetic drill: its tables made when missing, the rules and pupils
// loaded, and the pupil logged in (the first one made on first use, a choice among several).
class TShell_004_PrimarySchoolMath : public TMiniAppInterface
{
    Q_OBJECT
public:
    Q_INVOKABLE TShell_004_PrimarySchoolMath() = default;
    ~TShell_004_PrimarySchoolMath() override;

    bool TryUpdateDatabaseStruct() override;
    void InitGlobalData() override;
    bool Sub_Login() override;

    // The pupil's name in the middle of the status bar ("当前账号：").
    static void ShowAccountText();
};

#pragma once

#include "core/config/TMiniAppInterface.h"

#include <QPointer>

class TFrameGeneralMenuTree;

// The hooks of the sum calculator: its tables are made when missing, the system record with
// the unsaved input is read, and the left panel shows the menu tree of TDm001Sum.
class TShell_001_Sum : public TMiniAppInterface
{
    Q_OBJECT
public:
    Q_INVOKABLE TShell_001_Sum() = default;

    void InitGlobalData() override;
    void Sub_CreateLeftFrame() override;
    bool TryUpdateDatabaseStruct() override;
    QString DatabaseStructFailure() const override { return FStructFailure; }

    TFrameGeneralMenuTree *LeftTree() const { return FLeftTree; }

private:
    QString FStructFailure;
    QPointer<TFrameGeneralMenuTree> FLeftTree;
};

// The name the start-up looks the hooks up by: "TMiniAppInterface_" + "001_Sum".
class TMiniAppInterface_001_Sum : public TShell_001_Sum
{
    Q_OBJECT
public:
    Q_INVOKABLE TMiniAppInterface_001_Sum() = default;
};

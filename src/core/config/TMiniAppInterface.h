#pragma once

#include <QObject>

class QWidget;

// The hooks through which the running mini-app takes part in start-up, called once each in
// the order TryUpdateDatabaseStruct, InitGlobalData, Sub_Login, Sub_CreateLeftFrame.
class TMiniAppInterface : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE TMiniAppInterface() = default;

    virtual void InitGlobalData() { }
    virtual void Sub_CreateLeftFrame() { }
    virtual bool Sub_Login() { return true; }
    // True when the structure was changed, so the connection is opened anew.
    virtual bool TryUpdateDatabaseStruct() { return false; }
    // After TryUpdateDatabaseStruct: why the database cannot serve this mini-app (the user is
    // told and the program stops), or empty when it can.
    virtual QString DatabaseStructFailure() const { return QString(); }
    // The main menu's import of the mini-app's data from an older program, over AOwner.
    virtual void Sub_ImportData(QWidget *AOwner) { }
    // The main menu's import of records from a spreadsheet ("从表格导入"), when the mini-app has one.
    virtual bool CanImportSheet() const { return false; }
    virtual void Sub_ImportSheet(QWidget * /*AOwner*/) { }
};

class TMiniAppInterface_None : public TMiniAppInterface
{
    Q_OBJECT
public:
    Q_INVOKABLE TMiniAppInterface_None() = default;
};

class TMiniAppInterfaceFactory
{
public:
    // An instance of "TMiniAppInterface_" + AppID_AppName of the running mini-app,
    // or of TMiniAppInterface_None when no class of that name is registered.
    static TMiniAppInterface *CreateOneInstance();
    static TMiniAppInterface *CreateByClassName(const QString &AClassName);
};

extern TMiniAppInterface *MiniAppInterface;

/*
 * Creates the global objects when the main window is constructed and frees them when it is
 * destroyed. The options are loaded and saved in between.
 */
#include "app/TMainForm.h"

#include "app/TDmMainMenu.h"
#include "app/TGlobalObjects.h"
#include "app/TMiniAppConfig.h"
#include "app/TVendorSettings.h"
#include "settings/TOptions.h"

#include <QCloseEvent>
#include <QMenuBar>

TMainForm::TMainForm(QWidget *parent)
    : QMainWindow(parent)
{
    FormCreate();
}

TMainForm::~TMainForm()
{
    FormDestroy();
}

void TMainForm::FormCreate()
{
    IsStartupSuccess = false;
    CreateGlobalObjects();
    Options->LoadFromIni();
    // DmMainMenu is set by a maker that CreateGlobalObjects runs, so the menu cannot be built
    // earlier.
    setMenuBar(DmMainMenu->CreateMainMenu(this));
    setWindowTitle(QStringLiteral("%1 V%2  蓝橙网址：%3 ")
                       .arg(CurrentAppConfig->SoftwareNameWithDot(), CurrentAppConfig->Version,
                            VendorSettings->CompanyWebsite));
    resize(1200, 680);
    IsStartupSuccess = true;
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    FormClose();
    event->accept();
}

void TMainForm::FormClose()
{
}

void TMainForm::FormDestroy()
{
    // Must come before FreeGlobalObjects, which takes Options away.
    if (IsStartupSuccess && Options)
        Options->SaveToIni();
    FreeGlobalObjects();
}

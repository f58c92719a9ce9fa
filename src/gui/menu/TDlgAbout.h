/*
 * Declares the about dialog, whose constructor creates and fills all labels, and a small entry
 * class that shows it modally for an owner window.
 */
#pragma once

#include "gui/views/TBaseDlgOKCancel.h"

class QLabel;
class TKorLinkLabel;
class TNoSkinLabel;

// "关于软件" (an OK dialog without Cancel): name and version, the vendor's contact data, the program and data folders.
class TDlgAbout : public TBaseDlgOKCancel
{
    Q_OBJECT
public:
    explicit TDlgAbout(QWidget *AParent = nullptr);

    // The labels are children of the client area, so Qt deletes them with it.
    TNoSkinLabel *lblSoftwareNameAndVersion = nullptr;
    TNoSkinLabel *lblVersion = nullptr;
    TNoSkinLabel *lblAddress = nullptr;
    TNoSkinLabel *lblTel = nullptr;
    TNoSkinLabel *lblQQCaption = nullptr;
    TKorLinkLabel *lblQQ = nullptr;
    TNoSkinLabel *lblWebsiteCaption = nullptr;
    TKorLinkLabel *lblWebsite = nullptr;
    TNoSkinLabel *lblWorkDirCaption = nullptr;
    TKorLinkLabel *lblWorkDir = nullptr;
    TNoSkinLabel *lblDatabase1 = nullptr;
    TKorLinkLabel *lblDatabase2 = nullptr;
    // The constructor reserves a 129 by 129 area for it and sets no picture.
    QLabel *imgQrcode = nullptr;

private:
    void lblQQClick();
    void lblWorkDirClick();
    void lblDatabase2Click();
};

class TDlgAbout_UI
{
public:
    static void Show(QWidget *AOwner);
};

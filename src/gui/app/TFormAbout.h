/*
 * A contact form that keeps pointers to its two clickable labels so the click handlers can read
 * them.
 */
#pragma once

#include "gui/app/TBaseChildForm.h"

class TLinkLabel;

// Module 809: the vendor's contact data.
class TFormAbout : public TBaseChildForm
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFormAbout(QWidget *parent = nullptr);

private:
    void OnWebsiteClick();
    void OnQQClick();

    TLinkLabel *lblWebsite = nullptr;
    TLinkLabel *lblQQ = nullptr;
};

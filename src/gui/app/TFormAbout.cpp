/*
 * Builds a form with a toolbar strip and a column of contact rows filled from the vendor settings.
 * All widgets are made in the constructor, and two of the values are clickable labels. Their
 * handlers read the label text again at the click, so what is displayed is also what gets opened
 * or copied.
 */
#include "gui/app/TFormAbout.h"

#include "core/config/TClassRegistry.h"
#include "core/config/TMiniAppConfig.h"
#include "core/config/TVendorSettings.h"
#include "core/util/TProcedure.h"
#include "core/util/TxWin.h"
#include "gui/app/TLinkLabel.h"

#include <QClipboard>
#include <QFormLayout>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

MINIAPPS_REGISTER_CLASS(TFormAbout);

TFormAbout::TFormAbout(QWidget *parent)
    : TBaseChildForm(parent)
{
    // A named object rather than a temporary, because vendor refers to it through the whole
    // constructor when VendorSettings is null.
    const TVendorSettings defaults;
    const TVendorSettings &vendor = VendorSettings ? *VendorSettings : defaults;

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    auto *toolbar = new QFrame(this);
    toolbar->setObjectName(QStringLiteral("pnlToolbar"));
    auto *toolbarLayout = new QHBoxLayout(toolbar);
    toolbarLayout->addWidget(
        new QLabel(CurrentAppConfig ? CurrentAppConfig->SoftwareNameWithDot() : QString(), toolbar));
    toolbarLayout->addStretch(1);
    root->addWidget(toolbar);

    auto *client = new QFrame(this);
    client->setObjectName(QStringLiteral("pnlClient"));
    auto *form = new QFormLayout(client);
    form->setContentsMargins(40, 30, 40, 30);
    form->setVerticalSpacing(12);
    form->addRow(QStringLiteral("公司名称："), new QLabel(vendor.CompanyName, client));
    form->addRow(QStringLiteral("公司地址："), new QLabel(vendor.CompanyAddress, client));
    form->addRow(QStringLiteral("联系电话："), new QLabel(vendor.CompanyTel, client));
    form->addRow(QStringLiteral("电子邮箱："), new QLabel(vendor.CompanyEmail, client));
    lblQQ = new TLinkLabel(vendor.CompanyQQ, client);
    lblQQ->setObjectName(QStringLiteral("lblQQ"));
    form->addRow(QStringLiteral("客服QQ："), lblQQ);
    lblWebsite = new TLinkLabel(vendor.CompanyWebsite, client);
    lblWebsite->setObjectName(QStringLiteral("lblWebsite"));
    lblWebsite->setStyleSheet(QStringLiteral("color: blue;"));
    form->addRow(QStringLiteral("官方网站："), lblWebsite);
    // The stretch of 1 gives the spare height to this panel, and the toolbar keeps its own.
    root->addWidget(client, 1);

    connect(lblWebsite, &TLinkLabel::clicked, this, &TFormAbout::OnWebsiteClick);
    connect(lblQQ, &TLinkLabel::clicked, this, &TFormAbout::OnQQClick);
    // Called last, when the toolbar and the client panel already exist.
    UnifyStyles_003_Toolbar();
}

void TFormAbout::OnWebsiteClick()
{
    // The label text goes to the browser unchanged, so CompanyWebsite has to be an address that
    // can be opened as it stands.
    TxWin::Shell_OpenUrl_WithDefaultBrowser(lblWebsite->text());
}

void TFormAbout::OnQQClick()
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(lblQQ->text());
    TProcedure::MsgBox(window(), QStringLiteral("QQ号已经复制到剪贴板！"), MB_INFORMATION);
}

/*
 * Builds the about dialog at fixed coordinates and handles clicks on its links. The constructor
 * fills the labels from the global configuration, vendor and application objects, and falls back
 * to defaults or empty texts where one is null. The click handlers read their value back from the
 * label's text, so what is shown is also what gets copied or opened.
 */
#include "gui/menu/TDlgAbout.h"

#include "core/backup/TxBackupShell.h"
#include "core/config/TApp.h"
#include "core/config/TMiniAppConfig.h"
#include "core/config/TVendorSettings.h"
#include "core/util/TProcedure.h"
#include "gui/menu/TKorLinkLabel.h"
#include "gui/menu/TNoSkinLabel.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>

namespace {
// The size is a double because the title uses 10.5 points.
QFont songTi(double APointSize, bool ABold = false)
{
    QFont f(QStringLiteral("SimSun"));
    f.setPointSizeF(APointSize);
    f.setBold(ABold);
    return f;
}

// The font is set before adjustSize, because the label's size follows from it. A caller that
// changes the font later must adjust the size again.
TNoSkinLabel *makeLabel(QWidget *AParent, const char *AName, const QString &AText, int ALeft, int ATop)
{
    auto *label = new TNoSkinLabel(AText, AParent);
    label->setObjectName(QLatin1String(AName));
    label->setFont(songTi(9));
    label->move(ALeft, ATop);
    label->adjustSize();
    return label;
}

// Sets no font, since TKorLinkLabel chooses its own in its constructor.
TKorLinkLabel *makeLink(QWidget *AParent, const char *AName, const QString &AText, int ALeft, int ATop)
{
    auto *label = new TKorLinkLabel(AText, AParent);
    label->setObjectName(QLatin1String(AName));
    label->move(ALeft, ATop);
    label->adjustSize();
    return label;
}
} // namespace

TDlgAbout::TDlgAbout(QWidget *AParent)
    : TBaseDlgOKCancel(AParent)
{
    setObjectName(QStringLiteral("DlgAbout"));
    setWindowTitle(QStringLiteral("关于软件"));
    SetClientSize(496, 266);
    btnCancel->setVisible(false);
    QWidget *client = ClientArea();
    client->setFont(songTi(9));

    // Stands in when there are no vendor settings. It lives until the constructor ends, which is
    // enough because the pointer to it is not kept.
    const TVendorSettings vendorDefaults;
    const TVendorSettings *vendor = VendorSettings ? VendorSettings : &vendorDefaults;
    const QString version = CurrentAppConfig ? CurrentAppConfig->Version : QString();
    const QString name = CurrentAppConfig ? CurrentAppConfig->SoftwareNameWithDot() : QString();
    const bool useFdb = CurrentAppConfig && CurrentAppConfig->UseFdb;

    const int left = 24;
    // Captions start at 24 and the link values beside them at 24 + 72 = 96.
    const int valueLeft = left + 72;
    lblSoftwareNameAndVersion
        = makeLabel(client, "lblSoftwareNameAndVersion", QStringLiteral("%1 V%2").arg(name, version), left, 18);
    lblSoftwareNameAndVersion->setFont(songTi(10.5, true));
    lblSoftwareNameAndVersion->SetFontColor(Qt::red);
    // makeLabel sized the label for 9 points; the larger bold font needs more room, or the text
    // would be cut off.
    lblSoftwareNameAndVersion->adjustSize();
    lblVersion = makeLabel(client, "lblVersion", QStringLiteral("软件版本：") + version, left, 50);
    lblAddress = makeLabel(client, "lblAddress", QStringLiteral("联系地址：") + vendor->CompanyAddress, left, 74);
    lblTel = makeLabel(client, "lblTel", QStringLiteral("联系电话：") + vendor->CompanyTel, left, 98);

    lblQQCaption = makeLabel(client, "lblQQCaption", QStringLiteral("联系QQ号："), left, 122);
    lblQQ = makeLink(client, "lblQQ", vendor->CompanyQQ, valueLeft, 122);
    connect(lblQQ, &TKorLinkLabel::clicked, this, &TDlgAbout::lblQQClick);

    lblWebsiteCaption = makeLabel(client, "lblWebsiteCaption", QStringLiteral("官方网站："), left, 146);
    lblWebsite = makeLink(client, "lblWebsite", vendor->CompanyWebsite, valueLeft, 146);
    // The label opens this address itself on a click, so no handler is connected. An empty address
    // opens nothing.
    lblWebsite->Url = vendor->CompanyWebsite;
    lblWebsite->UrlAutoOpen = true;

    const QString exeDir = App ? App->ExeDirWithSlant() : QString();
    lblWorkDirCaption = makeLabel(client, "lblWorkDirCaption", QStringLiteral("软件目录："), left, 170);
    lblWorkDir = makeLink(client, "lblWorkDir", exeDir, valueLeft, 170);
    connect(lblWorkDir, &TKorLinkLabel::clicked, this, &TDlgAbout::lblWorkDirClick);

    lblDatabase1 = makeLabel(client, "lblDatabase1", QStringLiteral("数据文件："), left, 194);
    lblDatabase2 = makeLink(client, "lblDatabase2", App ? App->fdbFilePath : QString(), valueLeft, 194);
    connect(lblDatabase2, &TKorLinkLabel::clicked, this, &TDlgAbout::lblDatabase2Click);
    // The data file row appears just when the configuration uses this database; with no
    // configuration it stays hidden.
    lblDatabase1->setVisible(useFdb);
    lblDatabase2->setVisible(useFdb);

    // The vendor's picture goes here.
    imgQrcode = new QLabel(client);
    imgQrcode->setObjectName(QStringLiteral("imgQrcode"));
    // The left edge is 496 - 24 - 129 = 343, which leaves the same margin of 24 on the right as
    // the labels have on the left.
    imgQrcode->setGeometry(496 - 24 - 129, 18, 129, 129);
}

void TDlgAbout::lblQQClick()
{
    if (QClipboard *clipboard = QApplication::clipboard())
        clipboard->setText(lblQQ->text());
    TProcedure::MsgBox(this, QStringLiteral("QQ号已经复制到剪贴板"), MB_INFORMATION);
}

void TDlgAbout::lblWorkDirClick()
{
    // The text is the program folder set in the constructor, empty when there was no App.
    TxBackupShell::OpenFolder(lblWorkDir->text());
}

void TDlgAbout::lblDatabase2Click()
{
    TxBackupShell::ShowFileInFolder(lblDatabase2->text());
}

// Modal: exec returns when the user closes the dialog, and the dialog on the stack is then
// destroyed together with its labels.
void TDlgAbout_UI::Show(QWidget *AOwner)
{
    TDlgAbout dlg(AOwner);
    dlg.exec();
}

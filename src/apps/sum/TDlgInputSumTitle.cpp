/*
 * Asks for the title and remark of a sum about to be saved, showing the sum itself read-only.
 * UI_Show puts the caller's strings into the edits, runs the dialog modally and writes trimmed
 * text back only when it was accepted, so after a cancel both strings are as they were.
 */
#include "apps/sum/TDlgInputSumTitle.h"

#include "core/util/TProcedure.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

TDlgInputSumTitle::TDlgInputSumTitle(QWidget *AOwner)
    : TBaseDlgOKCancel(AOwner)
{
    setWindowTitle(QStringLiteral("保存求和结果"));
    auto *grid = new QGridLayout(ClientArea());
    grid->setContentsMargins(30, 24, 30, 10);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(14);
    auto addRow = [&](int ARow, const QString &ACaption, const char *AName) {
        auto *label = new QLabel(ACaption, ClientArea());
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto *edit = new QLineEdit(ClientArea());
        edit->setObjectName(QLatin1String(AName));
        edit->setFixedHeight(24);
        label->setBuddy(edit);
        grid->addWidget(label, ARow, 0);
        grid->addWidget(edit, ARow, 1);
        return edit;
    };
    EditTitle = addRow(0, QStringLiteral("名称标题："), "EditTitle");
    EditTitle->setMaxLength(50);
    EditSumValue = addRow(1, QStringLiteral("合计结果："), "EditSumValue");
    EditSumValue->setReadOnly(true);
    EditRemark = addRow(2, QStringLiteral("备注："), "EditRemark");
    EditRemark->setMaxLength(500);
    // Row 3 holds nothing and takes the spare height, which keeps rows 0 to 2 together at the top.
    grid->setRowStretch(3, 1);
    SetClientSize(420, 232);
}

void TDlgInputSumTitle::btnOKClick()
{
    // The title is checked after the base handler, so that the mrNone below is the last result set
    // and withdraws the OK. A title of spaces alone counts as empty.
    TBaseDlgOKCancel::btnOKClick();
    if (EditTitle->text().trimmed().isEmpty()) {
        TProcedure::MsgBox(this, QStringLiteral("名称标题不能为空，请输入名称标题！"), MB_WARNING);
        EditTitle->setFocus();
        SetModalResult(mrNone);
    }
}

bool TDlgInputSumTitle::UI_Show(QWidget *AOwner, const QString &ASumValueText, QString &ARemark, QString &ATitle)
{
    TDlgInputSumTitle dlg(AOwner);
    dlg.EditSumValue->setText(ASumValueText);
    dlg.EditTitle->setText(ATitle);
    dlg.EditRemark->setText(ARemark);
    dlg.EditTitle->setFocus();
    if (dlg.exec() != QDialog::Accepted)
        return false;
    ATitle = dlg.EditTitle->text().trimmed();
    ARemark = dlg.EditRemark->text().trimmed();
    return true;
}

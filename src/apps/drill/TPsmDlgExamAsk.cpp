/*
 * Asks whether an exercise is limited by a number of questions or by minutes. Each row of the list
 * carries its limit type and value as item data; the constructor fills the rows and preselects the
 * last choice, and btnOKClick reads the data back, remembers it in the options and accepts.
 * TPsmDlgExamAsk_UI::Show runs the dialog and copies the choice out.
 */
#include "apps/drill/TPsmDlgExamAsk.h"

#include "core/config/TApp.h"
#include "core/drill/TPsmRule.h"
#include "core/settings/TOptions.h"
#include "core/util/TProcedure.h"
#include "gui/views/TDialogPlacement.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The type is kept under Qt::UserRole and the value under the role after it; the preselection and
// btnOKClick rely on the same two roles. Passing the list to the item's constructor appends the
// row.
void addKind(QListWidget *AList, const QString &AText, int AType, int AValue)
{
    auto *item = new QListWidgetItem(AText, AList);
    item->setData(Qt::UserRole, AType);
    item->setData(Qt::UserRole + 1, AValue);
}
} // namespace

TPsmDlgExamAsk::TPsmDlgExamAsk(TPsmRule *ARule, QWidget *AParent)
    : QDialog(AParent)
{
    setObjectName(QStringLiteral("PsmDlgExamAsk"));
    setWindowTitle(QStringLiteral("选择练习方式"));
    auto *root = new QVBoxLayout(this);
    lblRuleName = new QLabel(QStringLiteral("题目类型：") + (ARule ? ARule->RuleName : QString()), this);
    lblRuleName->setObjectName(QStringLiteral("lblRuleName"));
    QFont f = lblRuleName->font();
    f.setPointSize(f.pointSize() + 3);
    f.setBold(true);
    lblRuleName->setFont(f);
    root->addWidget(lblRuleName);
    lstKinds = new QListWidget(this);
    lstKinds->setObjectName(QStringLiteral("lstKinds"));
    QList<int> counts { 10, 20, 50, 60, 80, 100, 120, 200 };
    // The extra row moves the others down by one, which is harmless because rows are found by
    // their data and not by their index.
    if (App && App->IsDevMode())
        counts.prepend(5);
    for (int n : counts)
        addKind(lstKinds, QStringLiteral("随机出题：%1题").arg(n), ltCount, n);
    auto *gap = new QListWidgetItem(QString(), lstKinds);
    // Without flags the blank row between the two groups cannot be selected.
    gap->setFlags(Qt::NoItemFlags);
    for (int m : { 1, 3, 5, 6, 8, 10 })
        addKind(lstKinds, QStringLiteral("倒计时方式：%1分钟").arg(m), ltMinutes, m);
    root->addWidget(lstKinds);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOK = new QPushButton(QStringLiteral("确定，开始练习"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    root->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, &TPsmDlgExamAsk::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lstKinds, &QListWidget::itemDoubleClicked, this, &TPsmDlgExamAsk::btnOKClick);

    // With no stored choice, 50 questions are preselected. A stored value that no row has, such as
    // 5 saved in dev mode and looked up outside it, makes the loop below select nothing.
    int lastType = ltCount;
    int lastValue = 50;
    if (Options && Options->PrimarySchoolMath->LastLimitValue > 0) {
        lastType = Options->PrimarySchoolMath->LastLimitType;
        lastValue = Options->PrimarySchoolMath->LastLimitValue;
    }
    for (int i = 0; i < lstKinds->count(); ++i) {
        const QListWidgetItem *item = lstKinds->item(i);
        if (item->flags() != Qt::NoItemFlags && item->data(Qt::UserRole).toInt() == lastType
            && item->data(Qt::UserRole + 1).toInt() == lastValue)
            lstKinds->setCurrentRow(i);
    }
    resize(400, 470);
}

void TPsmDlgExamAsk::btnOKClick()
{
    const QListWidgetItem *item = lstKinds->currentItem();
    // A row can be current without being selected, for example after Ctrl+click has deselected it.
    if (!item || !item->isSelected() || item->flags() == Qt::NoItemFlags) {
        TProcedure::ShowHintText(lstKinds, QStringLiteral("请选择练习方式"), 1500, MB_ERROR);
        return;
    }
    FLimitType = TExamLimitType(item->data(Qt::UserRole).toInt());
    FLimitValue = item->data(Qt::UserRole + 1).toInt();
    if (Options) {
        Options->PrimarySchoolMath->LastLimitType = FLimitType;
        Options->PrimarySchoolMath->LastLimitValue = FLimitValue;
        // Written at once, so the choice is remembered even if the exercise is then broken off.
        Options->SaveToIni();
    }
    accept();
}

bool TPsmDlgExamAsk_UI::Show(QWidget *AOwner, TPsmRule *ARule, TExamLimitType &ALimitType, int &ALimitValue)
{
    TPsmDlgExamAsk dlg(ARule, AOwner);
    TDialogPlacement::PlaceInUpperMiddle(&dlg);
    // On cancel the caller's two variables keep their values.
    if (dlg.exec() != QDialog::Accepted)
        return false;
    ALimitType = dlg.LimitType();
    ALimitValue = dlg.LimitValue();
    return true;
}

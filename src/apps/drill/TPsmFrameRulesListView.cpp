/*
 * Lists rules with the figures of their past exercises, with a blank row between sections. Each
 * rule row stores its RuleID in the user data of column 0, and refreshing, selecting and finding
 * the current rule all go by that number. LoadRules creates the rows and FillItem writes their
 * texts. Each view enters itself in a shared static list when created and leaves it when
 * destroyed, which lets a single RefreshRule call reach all existing views.
 */
#include "apps/drill/TPsmFrameRulesListView.h"

#include "core/drill/TPsmExamSummaryList.h"
#include "core/drill/TPsmExamUtils.h"
#include "core/drill/TPsmRule.h"
#include "core/drill/TPsmRuleList.h"

#include <QDate>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

QList<TPsmFrameRulesListView *> &TPsmFrameRulesListViewList::Items()
{
    // Created at the first call, so it is ready whenever the first view registers. It holds plain
    // pointers and does not own the views.
    static QList<TPsmFrameRulesListView *> items;
    return items;
}

void TPsmFrameRulesListViewList::RefreshRule(int ARuleID)
{
    for (TPsmFrameRulesListView *view : Items())
        view->RefreshRule(ARuleID);
}

TPsmFrameRulesListView::TPsmFrameRulesListView(QWidget *AParent)
    : QWidget(AParent)
{
    setObjectName(QStringLiteral("FrameRulesListView"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    ListView = new QTreeWidget(this);
    ListView->setObjectName(QStringLiteral("ListView"));
    ListView->setRootIsDecorated(false);
    ListView->setHeaderLabels({ QStringLiteral("题目类型"), QStringLiteral("练习次数"), QStringLiteral("累计答题"),
        QStringLiteral("平均正确率"), QStringLiteral("最后一次练习时间") });
    ListView->setColumnWidth(0, 230);
    ListView->setColumnWidth(1, 80);
    ListView->setColumnWidth(2, 90);
    ListView->setColumnWidth(3, 290);
    ListView->header()->setStretchLastSection(true);
    root->addWidget(ListView);
    connect(ListView, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *AItem) {
        // A blank row has no stored number and reads as 0, so a double click on it does not
        // activate anything.
        if (AItem && AItem->data(0, Qt::UserRole).toInt() > 0)
            emit RuleActivated();
    });
    TPsmFrameRulesListViewList::Items().append(this);
}

TPsmFrameRulesListView::~TPsmFrameRulesListView()
{
    // Without this the shared list would keep a dangling pointer, and the next RefreshRule would
    // call into it.
    TPsmFrameRulesListViewList::Items().removeAll(this);
}

void TPsmFrameRulesListView::LoadRules(const QList<TPsmRule *> &ARules)
{
    ListView->clear();
    int section = -1;
    for (const TPsmRule *rule : ARules) {
        // Sections 1, 1, 2 give one blank row, before the third rule. The start value -1 prevents
        // one before the first rule. Only neighbours are compared, so the rules must arrive
        // grouped: 1, 2, 1 would give two blank rows.
        if (section >= 0 && rule->RuleID_SectionID() != section) {
            auto *gap = new QTreeWidgetItem(ListView);
            gap->setFlags(Qt::NoItemFlags);
        }
        section = rule->RuleID_SectionID();
        auto *item = new QTreeWidgetItem(ListView);
        item->setData(0, Qt::UserRole, rule->RuleID);
        FillItem(item, rule);
    }
    // The first row is a rule and not a blank one, since no gap is added before the first rule.
    if (ListView->topLevelItemCount() > 0)
        ListView->setCurrentItem(ListView->topLevelItem(0));
}

void TPsmFrameRulesListView::FillItem(QTreeWidgetItem *AItem, const TPsmRule *ARule)
{
    AItem->setText(0, ARule->RuleName);
    const TPsmExamSummary *s = PsmExamSummaryList ? PsmExamSummaryList->Find_ByRuleID(ARule->RuleID) : nullptr;
    // The four figure columns are cleared first, so a rule without a summary shows blanks and a
    // refresh leaves no old figures behind.
    for (int c = 1; c < 5; ++c)
        AItem->setText(c, QString());
    if (!s)
        return;
    AItem->setText(1, TPsmExamUtils::TimesText(s));
    AItem->setText(2, TPsmExamUtils::QuestionsText(s));
    AItem->setText(3, TPsmExamUtils::RateText(s));
    AItem->setText(4, TPsmExamUtils::LastTimeText(s->Max_EndDateTime, QDate::currentDate()));
}

void TPsmFrameRulesListView::RefreshRule(int ARuleID)
{
    for (int i = 0; i < ListView->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = ListView->topLevelItem(i);
        // Blank rows read as 0 here too, so ARuleID should be a real, positive rule number.
        if (item->data(0, Qt::UserRole).toInt() != ARuleID)
            continue;
        // The rule is looked up among the loaded ones through its name cell.
        TPsmRule rule;
        // FillItem reads only RuleID and RuleName, so a temporary rule with these two is enough.
        // If FillItem comes to use further fields, they have to be set here as well.
        rule.RuleID = ARuleID;
        rule.RuleName = item->text(0);
        FillItem(item, &rule);
    }
}

TPsmRule *TPsmFrameRulesListView::CurrentRule() const
{
    const QTreeWidgetItem *item = ListView->currentItem();
    if (!item || !PsmRuleList)
        return nullptr;
    // The result is looked up in PsmRuleList by number, so it is not the pointer given to
    // LoadRules, and the caller does not own it.
    return PsmRuleList->Find_ByRuleID(item->data(0, Qt::UserRole).toInt());
}

// Takes the first row with the number. When there is none, the selection stays as it was and the
// result is false.
bool TPsmFrameRulesListView::SelectRule(int ARuleID)
{
    for (int i = 0; i < ListView->topLevelItemCount(); ++i) {
        if (ListView->topLevelItem(i)->data(0, Qt::UserRole).toInt() == ARuleID) {
            ListView->setCurrentItem(ListView->topLevelItem(i));
            return true;
        }
    }
    return false;
}

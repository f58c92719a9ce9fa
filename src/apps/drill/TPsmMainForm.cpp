/*
 * Builds the drill's window, where a tree of grades and rule groups decides which rules the list
 * beside it shows, and the buttons act on the rule current in that list. Tree items carry their
 * kind, grade and group as item data; the change handler reads these back and asks the global rule
 * list for the matching rules. The window keeps no rule pointer of its own, so each button asks
 * the list afresh and must allow for none being chosen.
 */
#include "apps/drill/TPsmMainForm.h"

#include "apps/drill/TPsmFormExamGrid.h"
#include "apps/drill/TPsmFormExamWrongQuestions.h"
#include "apps/drill/TPsmFormStudent.h"
#include "apps/drill/TPsmFrameRulesListView.h"
#include "apps/drill/TPsmUI.h"
#include "core/config/TApp.h"
#include "core/config/TClassRegistry.h"
#include "core/drill/TPsmQuestion.h"
#include "core/drill/TPsmQuestionList.h"
#include "core/drill/TPsmRule.h"
#include "core/drill/TPsmRuleList.h"
#include "gui/views/TDialogPlacement.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

MINIAPPS_REGISTER_CLASS(TPsmMainForm);

namespace {
// The kinds start at 1 because an item with nothing under Qt::UserRole, such as the 综合 heading,
// reads as 0 there and so matches no kind.
enum TNodeKind { nkGrade = 1, nkGroup = 2, nkStudents = 3 };

QPushButton *makeButton(QWidget *AParent, const char *AName, const QString &ACaption)
{
    auto *b = new QPushButton(ACaption, AParent);
    b->setObjectName(QLatin1String(AName));
    b->setMinimumSize(110, 30);
    return b;
}
} // namespace

// Grades run from 1 to 6: 3 gives names[2], 三年级, while 0 or 7 gives an empty string instead of
// reading outside the table.
QString TPsmMainForm::GradeCaption(int AGradeID)
{
    static const char *names[] = { "小学一年级", "二年级", "三年级", "四年级", "五年级", "六年级" };
    return AGradeID >= 1 && AGradeID <= 6 ? QString::fromUtf8(names[AGradeID - 1]) : QString();
}

TPsmMainForm::TPsmMainForm(QWidget *parent)
    : TBaseChildForm(parent)
{
    setObjectName(QStringLiteral("PsmMainForm"));
    auto *root = new QHBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    auto *split = new QSplitter(Qt::Horizontal, this);
    MenuTree = new QTreeWidget(split);
    MenuTree->setObjectName(QStringLiteral("MenuTree"));
    MenuTree->setHeaderHidden(true);
    MenuTree->setMinimumWidth(200);
    auto *right = new QWidget(split);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(6, 6, 6, 6);
    auto *bar = new QHBoxLayout;
    btnStartExam = makeButton(right, "btnStartExam", QStringLiteral("开始练习"));
    btnExamGrid = makeButton(right, "btnExamGrid", QStringLiteral("查看练习记录"));
    btnWrongQuestions = makeButton(right, "btnWrongQuestions", QStringLiteral("查看错题记录"));
    btnMakeQuestions = makeButton(right, "btnMakeQuestions", QStringLiteral("生成题目"));
    // Shown in developer mode only; a null App counts as not being in it.
    btnMakeQuestions->setVisible(App && App->IsDevMode());
    for (QPushButton *b : { btnStartExam, btnExamGrid, btnWrongQuestions, btnMakeQuestions })
        bar->addWidget(b);
    bar->addStretch();
    rightLayout->addLayout(bar);
    FrameRules = new TPsmFrameRulesListView(right);
    rightLayout->addWidget(FrameRules, 1);
    // Both widgets entered the splitter through their parent already. Adding them again moves each
    // to the end in turn, so the tree stays on the left; the stretch factor then gives extra width
    // to the rules.
    split->addWidget(MenuTree);
    split->addWidget(right);
    split->setStretchFactor(1, 1);
    split->setSizes({ 220, 880 });
    root->addWidget(split);
    connect(
        MenuTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *AItem) { MenuTreeChange(AItem); });
    // The pupils dialog hangs on activation, not on the current item, so moving through the tree
    // with the arrow keys does not open it.
    connect(MenuTree, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *AItem) {
        if (AItem && AItem->data(0, Qt::UserRole).toInt() == nkStudents)
            TPsmFormStudent_UI::Show(this);
    });
    connect(FrameRules, &TPsmFrameRulesListView::RuleActivated, this, &TPsmMainForm::btnStartExamClick);
    connect(btnStartExam, &QPushButton::clicked, this, &TPsmMainForm::btnStartExamClick);
    connect(btnExamGrid, &QPushButton::clicked, this, &TPsmMainForm::btnExamGridClick);
    connect(btnWrongQuestions, &QPushButton::clicked, this, &TPsmMainForm::btnWrongQuestionsClick);
    connect(btnMakeQuestions, &QPushButton::clicked, this, &TPsmMainForm::btnMakeQuestionsClick);
    // Must come after the connections: the tree's first selection reaches MenuTreeChange through
    // currentItemChanged, and that is what fills the rule list at the start.
    LoadMenuTree();
}

void TPsmMainForm::LoadMenuTree()
{
    MenuTree->clear();
    QTreeWidgetItem *first = nullptr;
    // Without a rule list no grade is added, but the 综合 branch below still is.
    for (int grade = 1; grade <= 6 && PsmRuleList; ++grade) {
        QStringList groups;
        PsmRuleList->PickGroupNames(grade, groups);
        if (groups.isEmpty())
            continue;
        auto *folder = new QTreeWidgetItem(MenuTree, { GradeCaption(grade) });
        // Item data: Qt::UserRole holds the kind, +1 the grade and, on group items only, +2 the
        // group name. MenuTreeChange relies on this layout.
        folder->setData(0, Qt::UserRole, nkGrade);
        folder->setData(0, Qt::UserRole + 1, grade);
        for (const QString &group : groups) {
            auto *item = new QTreeWidgetItem(folder, { group });
            item->setData(0, Qt::UserRole, nkGroup);
            item->setData(0, Qt::UserRole + 1, grade);
            item->setData(0, Qt::UserRole + 2, group);
        }
        folder->setExpanded(true);
        if (!first)
            first = folder;
    }
    auto *general = new QTreeWidgetItem(MenuTree, { QStringLiteral("综合") });
    general->setFlags(Qt::ItemIsEnabled);
    auto *students = new QTreeWidgetItem(general, { QStringLiteral("多学生账号") });
    students->setData(0, Qt::UserRole, nkStudents);
    general->setExpanded(true);
    // Selects the first grade that has groups, which loads its rules. When no grade has any,
    // nothing is selected here.
    if (first)
        MenuTree->setCurrentItem(first);
}

// The item is null when the tree has no current one. Headings and the pupils entry fail the kind
// test, so the rules shown before stay in place.
void TPsmMainForm::MenuTreeChange(QTreeWidgetItem *AItem)
{
    if (!AItem || !PsmRuleList)
        return;
    const int kind = AItem->data(0, Qt::UserRole).toInt();
    if (kind != nkGrade && kind != nkGroup)
        return;
    const int grade = AItem->data(0, Qt::UserRole + 1).toInt();
    // A group item passes its name, a grade item an empty string in its place.
    FrameRules->LoadRules(
        PsmRuleList->Rules_ByGrade(grade, kind == nkGroup ? AItem->data(0, Qt::UserRole + 2).toString() : QString()));
}

void TPsmMainForm::btnStartExamClick()
{
    // The rule may be null here; StartNewExam returns false for that before any dialog opens.
    TPsmUI::StartNewExam(this, FrameRules->CurrentRule());
}

void TPsmMainForm::btnExamGridClick()
{
    if (TPsmRule *rule = FrameRules->CurrentRule())
        TPsmFormExamGrid_UI::Show(this, rule);
}

void TPsmMainForm::btnWrongQuestionsClick()
{
    TPsmRule *rule = FrameRules->CurrentRule();
    if (!rule)
        return;
    TPsmFormExamWrongQuestions form(rule, this);
    TDialogPlacement::PlaceInUpperMiddle(&form);
    form.exec();
}

void TPsmMainForm::btnMakeQuestionsClick()
{
    TPsmRule *rule = FrameRules->CurrentRule();
    if (!rule)
        return;
    QDialog dlg(this);
    dlg.setWindowTitle(QStringLiteral("生成题目 - %1").arg(rule->RuleName));
    dlg.resize(420, 560);
    auto *layout = new QVBoxLayout(&dlg);
    auto *memo = new QPlainTextEdit(&dlg);
    auto *again = new QPushButton(QStringLiteral("重新生成"), &dlg);
    layout->addWidget(memo);
    layout->addWidget(again);
    // Each run starts with an empty list, so a new run knows nothing of the questions of the last
    // one. Within a run the list passed to CreateNextQuestion holds the questions made so far.
    const auto generate = [rule, memo] {
        TPsmQuestionList list;
        QStringList lines;
        for (int i = 0; i < 20; ++i) {
            TPsmQuestion *q = rule->CreateNextQuestion(&list);
            list.Add(q);
            lines.append(q->GetOutputText_001());
            // An empty line follows i = 4, 9, 14 and 19, which sets the 20 questions in four
            // blocks of five.
            if (i % 5 == 4)
                lines.append(QString());
        }
        memo->setPlainText(lines.join(QLatin1Char('\n')));
    };
    connect(again, &QPushButton::clicked, &dlg, generate);
    generate();
    dlg.exec();
}

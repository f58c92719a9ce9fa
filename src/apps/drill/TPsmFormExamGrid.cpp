#include "apps/drill/TPsmFormExamGrid.h"

#include "apps/drill/TPsmFrameExamInfo.h"
#include "apps/drill/TPsmUI.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbDataSet.h"
#include "core/drill/TPsmApp.h"
#include "core/drill/TPsmExam.h"
#include "core/drill/TPsmExamUtils.h"
#include "core/drill/TPsmQuestionList.h"
#include "core/drill/TPsmRule.h"
#include "core/drill/TPsmSpeedUnitList.h"
#include "core/drill/TPsmStudentList.h"
#include "core/settings/TOptions.h"
#include "core/util/TProcedure.h"
#include "gui/views/TDialogPlacement.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>

namespace {
QPushButton *makeButton(QWidget *AParent, const char *AName, const QString &ACaption)
{
    auto *b = new QPushButton(ACaption, AParent);
    b->setObjectName(QLatin1String(AName));
    b->setMinimumHeight(28);
    return b;
}
} // namespace

TPsmFormExamGrid::TPsmFormExamGrid(TPsmRule *ARule, QWidget *AParent)
    : QDialog(AParent)
    , FRule(ARule)
{
    setObjectName(QStringLiteral("PsmFormExamGrid"));
    setWindowTitle(QStringLiteral("查看练习记录 - %1").arg(ARule ? ARule->RuleName : QString()));
    resize(980, 640);
    auto *root = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    btnNewExam = makeButton(this, "btnNewExam", QStringLiteral("开始新练习"));
    btnRedoOld = makeButton(this, "btnRedoOld", QStringLiteral("重做旧题"));
    btnDetails = makeButton(this, "btnDetails", QStringLiteral("查看答题详情"));
    btnSpeedUnit = makeButton(this, "btnSpeedUnit", QStringLiteral("速度换算"));
    btnClose = makeButton(this, "btnClose", QStringLiteral("关闭返回"));
    for (QPushButton *b : { btnNewExam, btnRedoOld, btnDetails, btnSpeedUnit })
        bar->addWidget(b);
    bar->addStretch();
    bar->addWidget(btnClose);
    root->addLayout(bar);
    auto *split = new QSplitter(Qt::Vertical, this);
    Grid = new QTableWidget(0, 6, split);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setHorizontalHeaderLabels({ QStringLiteral("练习时间"), QStringLiteral("题目类型"),
        QStringLiteral("练习情况"), QStringLiteral("正确率"), QStringLiteral("速度"), QStringLiteral("学生") });
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->verticalHeader()->setDefaultSectionSize(24);
    Grid->setColumnWidth(0, 130);
    Grid->setColumnWidth(1, 170);
    Grid->setColumnWidth(2, 330);
    Grid->setColumnWidth(3, 80);
    Grid->setColumnWidth(4, 110);
    Grid->horizontalHeader()->setStretchLastSection(true);
    FrameInfo = new TPsmFrameExamInfo(split);
    split->addWidget(Grid);
    split->addWidget(FrameInfo);
    root->addWidget(split, 1);
    connect(Grid, &QTableWidget::currentCellChanged, this,
        [this](int, int, int, int) { FrameInfo->Display_ByExamID(CurrentExamID()); });
    connect(btnNewExam, &QPushButton::clicked, this, &TPsmFormExamGrid::btnNewExamClick);
    connect(btnRedoOld, &QPushButton::clicked, this, &TPsmFormExamGrid::btnRedoOldClick);
    connect(btnDetails, &QPushButton::clicked, this, &TPsmFormExamGrid::btnDetailsClick);
    connect(btnSpeedUnit, &QPushButton::clicked, this, &TPsmFormExamGrid::btnSpeedUnitClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    RefreshRecords();
}

void TPsmFormExamGrid::RefreshRecords()
{
    Grid->setRowCount(0);
    if (!AnyDB || !FRule || !PsmApp)
        return;
    AnyDB->ClearSqlTextAndParams();
    AnyDB->AddSqlText(QStringLiteral("select * from t_Psm_Exam"));
    AnyDB->AddSqlText(QStringLiteral("where StudentID=:StudentID and RuleID=:RuleID"));
    AnyDB->AddSqlText(QStringLiteral("order by ExamID"));
    AnyDB->AddWhereParam(QStringLiteral("StudentID"), PsmApp->StudentID);
    AnyDB->AddWhereParam(QStringLiteral("RuleID"), FRule->RuleID);
    std::unique_ptr<TDbDataSet> ds(AnyDB->DoSelect_DataSet());
    if (!ds || !ds->Active())
        return;
    const QString unit = Options ? Options->PrimarySchoolMath->SpeedUnitName : QString();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        TPsmExam exam;
        exam.ReadFromDataset(ds.get());
        const int row = Grid->rowCount();
        Grid->insertRow(row);
        const QStringList cells { exam.EndDateTime.toString(QStringLiteral("yyyy-MM-dd hh:mm")), FRule->RuleName,
            TPsmExamUtils::ExamStateText(&exam), QString::asprintf("%.2f%%", exam.RightRate * 100),
            TPsmExamUtils::GetSpeed2String(unit, exam.TotalMillSeconds, exam.ActualAnsweredCount()),
            PsmStudentList ? PsmStudentList->GetName_ByID(exam.StudentID) : QString() };
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells.at(c));
            item->setData(Qt::UserRole, exam.ExamID);
            if (c == 3 || c == 4)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Grid->setItem(row, c, item);
        }
    }
    if (Grid->rowCount() > 0)
        Grid->setCurrentCell(Grid->rowCount() - 1, 0);
    FrameInfo->Display_ByExamID(CurrentExamID());
}

int TPsmFormExamGrid::CurrentExamID() const
{
    const QTableWidgetItem *item = Grid->item(Grid->currentRow(), 0);
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

void TPsmFormExamGrid::btnNewExamClick()
{
    if (TPsmUI::StartNewExam(this, FRule))
        RefreshRecords();
}

void TPsmFormExamGrid::btnRedoOldClick()
{
    TPsmExam exam;
    if (CurrentExamID() <= 0 || !exam.Load_ByID(CurrentExamID()))
        return;
    if (TProcedure::MsgBox(this, QStringLiteral("真的要重做旧题吗？"), MB_QUESTION_YESNO, QStringLiteral("重做旧题"))
        != ID_YES)
        return;
    TPsmQuestionList list;
    list.AssignQuestionsText(exam.RuleID, exam.QuestionsText);
    if (TPsmUI::StartReview(this, FRule, &list, false))
        RefreshRecords();
}

void TPsmFormExamGrid::btnDetailsClick()
{
    if (CurrentExamID() <= 0)
        return;
    QDialog dlg(this);
    dlg.setWindowTitle(QStringLiteral("答题详情"));
    dlg.resize(520, 600);
    auto *layout = new QVBoxLayout(&dlg);
    auto *info = new TPsmFrameExamInfo(&dlg);
    layout->addWidget(info);
    info->Display_ByExamID(CurrentExamID());
    TDialogPlacement::PlaceInUpperMiddle(&dlg);
    dlg.exec();
}

void TPsmFormExamGrid::btnSpeedUnitClick()
{
    if (!PsmSpeedUnitList || !Options)
        return;
    QMenu menu(this);
    const TPsmSpeedUnit &current = PsmSpeedUnitList->Find_OrDefault(Options->PrimarySchoolMath->SpeedUnitName);
    bool minutes = true;
    for (int i = 0; i < PsmSpeedUnitList->Count(); ++i) {
        const TPsmSpeedUnit &unit = PsmSpeedUnitList->Items(i);
        if (minutes && !unit.IsMinutesUnit()) {
            menu.addSeparator();
            minutes = false;
        }
        QAction *action = menu.addAction(unit.MenuCaption());
        action->setCheckable(true);
        action->setChecked(unit.SpeedUnitName == current.SpeedUnitName);
        action->setData(unit.SpeedUnitName);
    }
    QAction *chosen = menu.exec(btnSpeedUnit->mapToGlobal(QPoint(0, btnSpeedUnit->height())));
    if (!chosen)
        return;
    Options->PrimarySchoolMath->SpeedUnitName = chosen->data().toString();
    Options->SaveToIni();
    RefreshRecords();
}

void TPsmFormExamGrid_UI::Show(QWidget *AOwner, TPsmRule *ARule)
{
    TPsmFormExamGrid form(ARule, AOwner);
    TDialogPlacement::PlaceInUpperMiddle(&form);
    form.exec();
}

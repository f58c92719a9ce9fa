#include "apps/drill/TPsmFormStudent.h"

#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbDataSet.h"
#include "core/drill/TPsmApp.h"
#include "core/drill/TPsmStudentList.h"
#include "core/util/TProcedure.h"
#include "gui/views/TDialogPlacement.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>

TPsmFormStudent::TPsmFormStudent(QWidget *AParent)
    : QDialog(AParent)
{
    setObjectName(QStringLiteral("PsmFormStudent"));
    setWindowTitle(QStringLiteral("多学生账号"));
    resize(460, 400);
    auto *root = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    btnAdd = new QPushButton(QStringLiteral("新增"), this);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnModify = new QPushButton(QStringLiteral("修改"), this);
    btnModify->setObjectName(QStringLiteral("btnModify"));
    btnDelete = new QPushButton(QStringLiteral("删除"), this);
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    btnClose = new QPushButton(QStringLiteral("关闭返回"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    for (QPushButton *b : { btnAdd, btnModify, btnDelete })
        bar->addWidget(b);
    bar->addStretch();
    bar->addWidget(btnClose);
    root->addLayout(bar);
    Grid = new QTableWidget(0, 2, this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setHorizontalHeaderLabels({ QStringLiteral("学生ID"), QStringLiteral("学生姓名") });
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->horizontalHeader()->setStretchLastSection(true);
    root->addWidget(Grid, 1);
    connect(btnAdd, &QPushButton::clicked, this, [this] {
        QString name;
        if (AskName(QStringLiteral("新增学生账号"), name))
            AddStudent(name);
    });
    connect(btnModify, &QPushButton::clicked, this, [this] {
        const int id = CurrentStudentID();
        QString name = Grid->currentRow() >= 0 ? Grid->item(Grid->currentRow(), 1)->text() : QString();
        if (id > 0 && AskName(QStringLiteral("修改学生账号"), name))
            RenameStudent(id, name);
    });
    connect(btnDelete, &QPushButton::clicked, this, [this] { DeleteStudent(CurrentStudentID()); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    RefreshRecords();
}

void TPsmFormStudent::RefreshRecords()
{
    Grid->setRowCount(0);
    if (!AnyDB)
        return;
    AnyDB->ClearSqlTextAndParams();
    std::unique_ptr<TDbDataSet> ds(
        AnyDB->DoSelect_DataSet(QStringLiteral("select * from t_Psm_Student order by StudentID")));
    for (ds && ds->Active() ? ds->First() : void(); ds && ds->Active() && !ds->Eof(); ds->Next()) {
        const int row = Grid->rowCount();
        Grid->insertRow(row);
        Grid->setItem(row, 0, new QTableWidgetItem(ds->FieldValue(QStringLiteral("StudentID")).toString()));
        Grid->setItem(row, 1, new QTableWidgetItem(ds->FieldValue(QStringLiteral("StudentName")).toString()));
    }
    if (Grid->rowCount() > 0)
        Grid->setCurrentCell(0, 0);
}

int TPsmFormStudent::CurrentStudentID() const
{
    const QTableWidgetItem *item = Grid->item(Grid->currentRow(), 0);
    return item ? item->text().toInt() : 0;
}

bool TPsmFormStudent::AskName(const QString &ATitle, QString &AName)
{
    bool ok = false;
    const QString name
        = QInputDialog::getText(this, ATitle, QStringLiteral("学生姓名："), QLineEdit::Normal, AName, &ok);
    if (!ok)
        return false;
    AName = name;
    return true;
}

bool TPsmFormStudent::AddStudent(const QString &AName)
{
    if (AName.trimmed().isEmpty()) {
        TProcedure::MsgBox(this, QStringLiteral("学生姓名不能为空！"), MB_WARNING);
        return false;
    }
    const int id
        = AnyDB ? AnyDB->DoSelect_ScalarInt(QStringLiteral("select max(StudentID) from t_Psm_Student")) + 1 : 0;
    const bool done = id > 0 && TPsmStudentList::DB_Insert(id, AName.trimmed());
    RefreshRecords();
    return done;
}

bool TPsmFormStudent::RenameStudent(int AStudentID, const QString &AName)
{
    if (AName.trimmed().isEmpty()) {
        TProcedure::MsgBox(this, QStringLiteral("学生姓名不能为空！"), MB_WARNING);
        return false;
    }
    AnyDB->ClearSqlTextAndParams();
    TPsmStudent s;
    s.StudentID = AStudentID;
    s.StudentName = AName.trimmed();
    AnyDB->AddInParams_FromObject(&s, QStringLiteral("all,-StudentID"));
    const bool done = AnyDB->DoUpdate(QStringLiteral("t_Psm_Student"), QStringLiteral("StudentID"), AStudentID);
    RefreshRecords();
    return done;
}

bool TPsmFormStudent::DeleteStudent(int AStudentID)
{
    if (AStudentID <= 0)
        return false;
    if (AStudentID == 1) {
        TProcedure::MsgBox(this, QStringLiteral("编号为1的学生账号为默认账号，不能删除！"), MB_WARNING);
        return false;
    }
    if (PsmApp && AStudentID == PsmApp->StudentID) {
        TProcedure::MsgBox(this,
            QStringLiteral("不能删除当前的学生账号。#13#10#13#10请以1号学生账号登录，再删除其它学生账号！"),
            MB_WARNING);
        return false;
    }
    if (TProcedure::MsgBox(this, QStringLiteral("真的要删除这个学生账号吗？"), MB_WARNING_YESNO) != ID_YES)
        return false;
    const bool done = AnyDB->DoDelete(QStringLiteral("t_Psm_Student"), QStringLiteral("StudentID"), AStudentID);
    RefreshRecords();
    return done;
}

void TPsmFormStudent_UI::Show(QWidget *AOwner)
{
    TPsmFormStudent form(AOwner);
    TDialogPlacement::PlaceInUpperMiddle(&form);
    form.exec();
    if (PsmStudentList)
        PsmStudentList->LoadFromDB();
}

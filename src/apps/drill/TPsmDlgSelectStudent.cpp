/*
 * Lets the user pick a student from PsmStudentList and returns the ID, where 0 means that nobody
 * was chosen. Each row keeps its StudentID as item data, which SelectedStudentID reads back;
 * btnOKClick accepts the dialog just when that ID is above 0.
 */
#include "apps/drill/TPsmDlgSelectStudent.h"

#include "core/drill/TPsmStudentList.h"
#include "core/util/TProcedure.h"
#include "gui/views/TDialogPlacement.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TPsmDlgSelectStudent::TPsmDlgSelectStudent(int ALastStudentID, QWidget *AParent)
    : QDialog(AParent, Qt::Window)
{
    setObjectName(QStringLiteral("PsmDlgSelectStudent"));
    setWindowTitle(QStringLiteral("请选择学生（只有一名学生时，不显示本窗口）"));
    auto *root = new QVBoxLayout(this);
    root->addWidget(new QLabel(QStringLiteral("请选择学生账号："), this));
    lstStudents = new QListWidget(this);
    lstStudents->setObjectName(QStringLiteral("lstStudents"));
    root->addWidget(lstStudents);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    root->addLayout(buttons);
    // The first row is preselected unless the last student is found below.
    int row = 0;
    // A missing list counts as empty: the dialog opens without rows, and OK then shows the hint.
    for (int i = 0; PsmStudentList && i < PsmStudentList->Count(); ++i) {
        const TPsmStudent *s = PsmStudentList->Items(i);
        auto *item = new QListWidgetItem(QStringLiteral("%1  %2").arg(s->StudentID).arg(s->StudentName), lstStudents);
        item->setData(Qt::UserRole, s->StudentID);
        // Each student adds one row in list order, so the index i is also the row number.
        if (s->StudentID == ALastStudentID)
            row = i;
    }
    lstStudents->setCurrentRow(row);
    connect(btnOK, &QPushButton::clicked, this, &TPsmDlgSelectStudent::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lstStudents, &QListWidget::itemDoubleClicked, this, &TPsmDlgSelectStudent::btnOKClick);
    resize(380, 320);
}

int TPsmDlgSelectStudent::SelectedStudentID() const
{
    const QListWidgetItem *item = lstStudents->currentItem();
    // A current row that has been deselected counts as no choice.
    return item && item->isSelected() ? item->data(Qt::UserRole).toInt() : 0;
}

void TPsmDlgSelectStudent::btnOKClick()
{
    // Reached by the button and by a double click, so both need a valid selection.
    if (SelectedStudentID() <= 0) {
        TProcedure::ShowHintText(lstStudents, QStringLiteral("请选择学生"), 1500, MB_ERROR);
        return;
    }
    accept();
}

int TPsmDlgSelectStudent_UI::Show(int ALastStudentID)
{
    // A top-level window of its own (its own taskbar button): the main window is not shown yet.
    TPsmDlgSelectStudent dlg(ALastStudentID);
    TDialogPlacement::PlaceInUpperMiddle(&dlg);
    if (dlg.exec() != QDialog::Accepted)
        return 0;
    // The dialog is closed but not yet destroyed, so its list can still be read.
    return dlg.SelectedStudentID();
}

#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

// The choice of the pupil at start when there are several: number and name, the last one
// preselected; OK needs a selection, a double click is OK.
class TPsmDlgSelectStudent : public QDialog
{
    Q_OBJECT
public:
    explicit TPsmDlgSelectStudent(int ALastStudentID, QWidget *AParent = nullptr);
    int SelectedStudentID() const;

    QListWidget *lstStudents = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

private:
    void btnOKClick();
};

class TPsmDlgSelectStudent_UI
{
public:
    // The chosen pupil, 0 when none.
    static int Show(int ALastStudentID);
};

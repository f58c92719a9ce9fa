#pragma once

#include <QDialog>

class QPushButton;
class QTableWidget;

// The pupils: add, rename and delete student accounts (not pupil 1, not the logged-in one).
class TPsmFormStudent : public QDialog
{
    Q_OBJECT
public:
    explicit TPsmFormStudent(QWidget *AParent = nullptr);
    void RefreshRecords();
    // The checks and the statements of the buttons, without the name dialog.
    bool AddStudent(const QString &AName);
    bool RenameStudent(int AStudentID, const QString &AName);
    bool DeleteStudent(int AStudentID);
    int CurrentStudentID() const;

    QTableWidget *Grid = nullptr;
    QPushButton *btnAdd = nullptr;
    QPushButton *btnModify = nullptr;
    QPushButton *btnDelete = nullptr;
    QPushButton *btnClose = nullptr;

private:
    bool AskName(const QString &ATitle, QString &AName);
};

class TPsmFormStudent_UI
{
public:
    // Shows the window; the pupil list is loaded again afterwards.
    static void Show(QWidget *AOwner);
};

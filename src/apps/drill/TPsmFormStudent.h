#pragma once

#include "gui/views/TBaseFormEdit.h"

class QTableView;
class TDBEdit;

// The pupils: add, rename and delete student accounts (not pupil 1, not the logged-in one).
class TPsmFormStudent : public TBaseFormEdit
{
    Q_OBJECT
public:
    explicit TPsmFormStudent(QWidget *AParent = nullptr);
    void RefreshRecords();
    // The checks and the writes of the buttons, without the edit panel.
    bool AddStudent(const QString &AName);
    bool RenameStudent(int AStudentID, const QString &AName);
    bool DeleteStudent(int AStudentID);
    int CurrentStudentID() const;

    // The list of pupils (the form's grid).
    QTableView *Grid = nullptr;
    TDBEdit *EditStudentName = nullptr;

protected:
    bool Sub_LoadRecords() override;
    bool Sub_SaveRecord() override;
    void btnDeleteClick() override;

private:
    // The edited row: refuses an empty name, gives a new row the next StudentID.
    bool PrepareRow();
    // Pupil 1 and the logged-in pupil are kept; the reason is shown.
    bool CanDelete(int AStudentID);
};

class TPsmFormStudent_UI
{
public:
    // Shows the window modally; the pupil list is loaded again afterwards.
    static void Show(QWidget *AOwner);
};

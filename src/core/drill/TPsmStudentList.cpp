/*
 * Keeps the rows of the student table as owned objects in memory and inserts new rows. Loading
 * replaces the whole list, and the lookups then read memory only. Inserting writes to the database
 * alone, so a new pupil shows up here after the next LoadFromDB.
 */
#include "core/drill/TPsmStudentList.h"

#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbDataSet.h"

#include <memory>

KOR_ENTITY_DEFINE(TEntity_Psm_Student, TMyEntityInfo, KOR_MEMBER(StudentID), KOR_MEMBER(StudentName))
KOR_ENTITY_DEFINE(TPsmStudent, TEntity_Psm_Student)

TPsmStudentList *PsmStudentList = nullptr;

TPsmStudentList::~TPsmStudentList()
{
    Clear();
}

void TPsmStudentList::Clear()
{
    qDeleteAll(FItems);
    FItems.clear();
}

bool TPsmStudentList::LoadFromDB()
{
    // Clearing before the checks means a failed load leaves an empty list, not the old one;
    // student pointers held elsewhere end here.
    Clear();
    if (!AnyDB)
        return false;
    AnyDB->ClearSqlTextAndParams();
    // The unique_ptr owns the dataset and frees it on each way out.
    std::unique_ptr<TDbDataSet> ds(
        AnyDB->DoSelect_DataSet(QStringLiteral("select * from t_Psm_Student order by StudentID")));
    if (!ds || !ds->Active())
        return false;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        auto *student = new TPsmStudent;
        student->ReadFromDataset(ds.get());
        FItems.append(student);
    }
    return true;
}

TPsmStudent *TPsmStudentList::Find_ByID(int AStudentID) const
{
    for (TPsmStudent *student : FItems)
        if (student->StudentID == AStudentID)
            return student;
    return nullptr;
}

QString TPsmStudentList::GetName_ByID(int AStudentID) const
{
    const TPsmStudent *student = Find_ByID(AStudentID);
    // An unknown number gives an empty name.
    return student ? student->StudentName : QString();
}

bool TPsmStudentList::DB_Insert(int AStudentID, const QString &AStudentName)
{
    if (!AnyDB)
        return false;
    TPsmStudent student;
    student.StudentID = AStudentID;
    student.StudentName = AStudentName;
    AnyDB->ClearSqlTextAndParams();
    AnyDB->AddInParams_FromObject(&student, QStringLiteral("all"));
    return AnyDB->DoInsert(QStringLiteral("t_Psm_Student"));
}

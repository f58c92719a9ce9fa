#pragma once

#include "core/db/TMyEntityInfo.h"

#include <QList>
#include <QString>

// A row of t_Psm_Student: a pupil (student account).
class TEntity_Psm_Student : public TMyEntityInfo
{
    KOR_ENTITY_CLASS(TEntity_Psm_Student)

public:
    qint32 StudentID = 0;
    QString StudentName;
};

class TPsmStudent : public TEntity_Psm_Student
{
    KOR_ENTITY_CLASS(TPsmStudent)
};

// The pupils, by StudentID, loaded from the database.
class TPsmStudentList
{
public:
    TPsmStudentList() = default;
    ~TPsmStudentList();
    TPsmStudentList(const TPsmStudentList &) = delete;
    TPsmStudentList &operator=(const TPsmStudentList &) = delete;

    int Count() const { return int(FItems.size()); }
    TPsmStudent *Items(int AIndex) const { return FItems.at(AIndex); }
    void Clear();
    bool LoadFromDB();
    TPsmStudent *Find_ByID(int AStudentID) const;
    QString GetName_ByID(int AStudentID) const;
    // A row of t_Psm_Student; true when the statement ran.
    static bool DB_Insert(int AStudentID, const QString &AStudentName);

private:
    QList<TPsmStudent *> FItems;
};

extern TPsmStudentList *PsmStudentList;

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TPsmRule;

// The rules of the drill, owned, in the order of the rules resource.
class TPsmRuleList
{
public:
    TPsmRuleList() = default;
    ~TPsmRuleList();
    TPsmRuleList(const TPsmRuleList &) = delete;
    TPsmRuleList &operator=(const TPsmRuleList &) = delete;

    int Count() const { return int(FItems.size()); }
    TPsmRule *Items(int AIndex) const { return FItems.at(AIndex); }
    void Clear();

    // All rules resources of the program ("PsmRules_801_ini").
    void LoadFromRes_All();
    void LoadFromRes_801(const QString &AResName);
    // The rules of an ini text in the form of the resource 801, added to the list.
    void LoadFromText_801(const QString &AText);

    // The distinct group names of the grade, in rule order, added to AGroupList.
    void PickGroupNames(int AGradeID, QStringList &AGroupList) const;
    // The rules of a grade, and of a group in it (an empty group name: all of the grade).
    QList<TPsmRule *> Rules_ByGrade(int AGradeID, const QString &AGroupName = QString()) const;
    TPsmRule *Find_ByRuleID(int ARuleID) const;
    int GetGrade_ByRuleID(int ARuleID) const;
    QString GetRuleName_ByRuleID(int ARuleID) const;

private:
    QList<TPsmRule *> FItems;
};

extern TPsmRuleList *PsmRuleList;

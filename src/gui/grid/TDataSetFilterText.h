#pragma once

#include <QString>

class TDbDataSet;

// A dataset filter given as text: comparisons of a field with a literal joined by "and" /
// "or" ("and" binds first), e.g. "GroupID = 3 and Reason <> '结婚'" or "FriendName like '张%'".
// Operators =, <>, !=, <, >, <=, >=, like (% and _ as wildcards); texts in single quotes
// ('' for a quote), numbers as they are.
class TDataSetFilterText
{
public:
    static QString Get(const TDbDataSet *ADataSet);
    // A non-empty text filters (false, leaving the rows unfiltered, when it cannot be read or
    // names an unknown field); an empty text switches filtering off.
    static bool Set(TDbDataSet *ADataSet, const QString &AText);
};

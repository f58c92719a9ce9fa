#pragma once

#include <QString>

// Member expressions choose the members an operation covers: empty = all; "all,-A,-B" = all
// but A and B; otherwise exactly the members listed. Separators are ",", "，", " " and "　";
// "－" counts as "-"; names without regard to case.
class TMemberExpression
{
public:
    static bool IsSelected(const QString &AMemberName, const QString &AExpression);
    // Names that no expression selects (bookkeeping members of the record classes).
    static bool IsNeverSelected(const QString &AMemberName);
};

#pragma once

#include <QList>
#include <QString>

// How rows of the book refer to each other, for the bin's checks. A child row names its
// parent by key in one column; 0 or NULL names none. A required parent must exist before its
// child is put back (a record of a friend who is gone is refused); the others only keep an
// added parent from being taken out under its children.
struct TRecycleLink
{
    QString ChildTable;
    QString ChildColumn;
    QString ParentTable;
    bool RequiredForRestore;
};

namespace TRecycleLinks {

const QList<TRecycleLink> &All();
// What a row of the table is called in messages ("亲友", "红包记录", "分组").
QString TableCaption(const QString &AStoredTable);
// Parents come before children when rows are put back, children first when taken out.
int Rank(const QString &AStoredTable);

} // namespace TRecycleLinks

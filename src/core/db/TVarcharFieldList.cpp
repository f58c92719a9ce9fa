/*
 * Builds a flat list of column lengths from an ini text and looks columns up by name. Lookups
 * ignore the table, so a name used in several tables has several entries: one lookup gives the
 * first of them, the other the smallest known length.
 */
#include "core/db/TVarcharFieldList.h"

#include "core/util/TxRes.h"

#include <QStringList>

void TVarcharFieldList::Add(const QString &ATableName, const QString &AFieldName, int ALength)
{
    FItems.append({ ATableName, AFieldName, ALength });
}

bool TVarcharFieldList::LoadFromRES()
{
    Clear();
    bool ok = false;
    const QByteArray bytes = TxRes::LoadBytes(QStringLiteral("VarCharFieldsLength"), QStringLiteral("RES"), &ok);
    if (ok)
        LoadFromText(TxRes::LoadText(QStringLiteral("VarCharFieldsLength")));
    return true;
}

void TVarcharFieldList::LoadFromText(const QString &AIniText)
{
    Clear();
    QString table;
    for (QString line : AIniText.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        // The section name holds for the lines below it; fields before the first section get an
        // empty table name.
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            table = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QString name = (eq < 0 ? line : line.left(eq)).trimmed();
        if (name.isEmpty())
            continue;
        bool ok = false;
        // "Name=20" gives 20; "Name" and "Name=x" both give 0, as ok stays false.
        int length = eq < 0 ? 0 : line.mid(eq + 1).trimmed().toInt(&ok);
        if (!ok)
            length = 0;
        Add(table, name, length);
    }
}

const TVarcharField *TVarcharFieldList::Find_ByFieldName(const QString &AFieldName) const
{
    const QString name = AFieldName.trimmed();
    for (const TVarcharField &f : FItems) {
        // The pointer leads into FItems, so it must not be kept across a change of the list.
        if (f.FieldName.trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

int TVarcharFieldList::GetFieldLength(const QString &AFieldName) const
{
    const QString name = AFieldName.trimmed();
    int best = 0;
    for (const TVarcharField &f : FItems) {
        // A length of 0 means unknown and must not win as the smallest: 50, 0 and 20 give 20.
        if (f.Length > 0 && f.FieldName.trimmed().compare(name, Qt::CaseInsensitive) == 0
            && (best == 0 || f.Length < best))
            best = f.Length;
    }
    return best;
}

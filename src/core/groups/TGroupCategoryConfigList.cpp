/*
 * Builds the category list from configuration values and answers lookups by number with a linear
 * search. Entries are heap objects that Clear frees, also from the destructor, so a pointer
 * returned by a search is valid only until then.
 */
#include "core/groups/TGroupCategoryConfigList.h"

TGroupCategoryConfigList::~TGroupCategoryConfigList()
{
    Clear();
}

void TGroupCategoryConfigList::Add(TGroupCategoryConfig *AConfig)
{
    if (AConfig)
        FItems.append(AConfig);
}

void TGroupCategoryConfigList::Clear()
{
    qDeleteAll(FItems);
    FItems.clear();
}

// Appends to what the list already holds; after a second read without Clear the older entries
// still win in searches.
void TGroupCategoryConfigList::ReadFromConfigStrings(const QStringList &AConfigStrings)
{
    for (QString line : AConfigStrings) {
        // A byte-order mark read in the wrong code page arrives as "?" at the ends.
        qsizetype b = 0, e = line.size();
        // Example: "? 1,a,b?" has size 8 and ends with b = 2 and e = 7, which leaves "1,a,b".
        while (b < e && (line.at(b).isSpace() || line.at(b) == QLatin1Char('?')))
            ++b;
        while (e > b && (line.at(e - 1).isSpace() || line.at(e - 1) == QLatin1Char('?')))
            --e;
        line = line.mid(b, e - b);
        if (line.isEmpty())
            continue;
        auto *config = new TGroupCategoryConfig;
        config->ReadOneLine(line);
        FItems.append(config);
    }
}

TGroupCategoryConfig *TGroupCategoryConfigList::Find_ByCategoryID(qint32 ACategoryID) const
{
    for (TGroupCategoryConfig *c : FItems)
        if (c->CategoryID == ACategoryID)
            return c;
    return nullptr;
}

QString TGroupCategoryConfigList::GetCategoryName_ByCategoryID(qint32 ACategoryID) const
{
    const TGroupCategoryConfig *c = Find_ByCategoryID(ACategoryID);
    return c ? c->CategoryName : QString();
}

QString TGroupCategoryConfigList::GetTableName_ByCategoryID(qint32 ACategoryID) const
{
    const TGroupCategoryConfig *c = Find_ByCategoryID(ACategoryID);
    return c ? c->TableName : QString();
}

/*
 * Filters a list by typed pinyin, keeping prepared names in a cache indexed by source row. SetText
 * turns the text into a query and refilters; the filter and the search for the best first row both
 * take names from NameOfRow, which fills the cache on demand. Signals of the source model empty
 * it.
 */
#include "core/pinyin/TPinyinFilterModel.h"

#include <algorithm>

TPinyinFilterModel::TPinyinFilterModel(QObject *AParent)
    : QSortFilterProxyModel(AParent)
{ }

void TPinyinFilterModel::setSourceModel(QAbstractItemModel *ASourceModel)
{
    if (sourceModel())
        disconnect(sourceModel(), nullptr, this, nullptr);
    ForgetNames();
    if (ASourceModel) {
        // Connected before the base class's own handlers, which filter the changed rows.
        connect(ASourceModel, &QAbstractItemModel::modelAboutToBeReset, this, &TPinyinFilterModel::ForgetNames);
        // An insertion at row 2 moves the old row 2 to 3, so entries kept by number would describe
        // the wrong rows.
        connect(ASourceModel, &QAbstractItemModel::rowsAboutToBeInserted, this, &TPinyinFilterModel::ForgetNames);
        connect(ASourceModel, &QAbstractItemModel::rowsAboutToBeRemoved, this, &TPinyinFilterModel::ForgetNames);
        connect(ASourceModel, &QAbstractItemModel::dataChanged, this, &TPinyinFilterModel::ForgetNames);
        connect(ASourceModel, &QAbstractItemModel::layoutAboutToBeChanged, this, &TPinyinFilterModel::ForgetNames);
    }
    QSortFilterProxyModel::setSourceModel(ASourceModel);
}

void TPinyinFilterModel::SetText(const QString &AText)
{
    if (AText == FText)
        return;
    FText = AText;
    FQuery = TPinyinMatch::Query(AText);
    invalidateFilter();
}

const TPinyinName &TPinyinFilterModel::NameOfRow(int ASourceRow) const
{
    const auto row = static_cast<std::size_t>(ASourceRow);
    // Resizing can move the entries, so a returned reference must not be kept across further
    // calls.
    if (FNames.size() <= row)
        FNames.resize(std::max(static_cast<std::size_t>(sourceModel()->rowCount()), row + 1));
    if (!FNames[row])
        FNames[row].emplace(sourceModel()->index(ASourceRow, filterKeyColumn()).data(filterRole()).toString());
    return *FNames[row];
}

bool TPinyinFilterModel::filterAcceptsRow(int ASourceRow, const QModelIndex &ASourceParent) const
{
    // The cache knows top-level rows only, so child rows pass unfiltered.
    if (ASourceParent.isValid() || FQuery.empty())
        return true;
    return NameOfRow(ASourceRow).Matches(FQuery);
}

int TPinyinFilterModel::FirstRowFromStart() const
{
    const int rows = rowCount();
    // Goes in displayed order: for "na", 李娜 passes the filter, but a later 娜娜 is chosen.
    for (int row = 0; row < rows; ++row)
        if (NameOfRow(mapToSource(index(row, 0)).row()).Matches(FQuery, true))
            return row;
    return rows > 0 ? 0 : -1;
}

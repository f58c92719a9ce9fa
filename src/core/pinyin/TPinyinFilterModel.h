#pragma once

#include "core/pinyin/TPinyinMatch.h"

#include <QSortFilterProxyModel>

#include <optional>
#include <vector>

// The rows of a list model whose text (display role of the filter column) is found by the
// typed text (TPinyinMatch); every row while the text is empty. The names are prepared once
// per change of the source rows, so that each keystroke only compares.
class TPinyinFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit TPinyinFilterModel(QObject *AParent = nullptr);

    void setSourceModel(QAbstractItemModel *ASourceModel) override;
    QString Text() const { return FText; }
    void SetText(const QString &AText);
    // The first row (of this model) whose text the typed text spells from its first character
    // on, as a typed name begins; else the first row; -1 without rows.
    int FirstRowFromStart() const;

protected:
    bool filterAcceptsRow(int ASourceRow, const QModelIndex &ASourceParent) const override;

private:
    const TPinyinName &NameOfRow(int ASourceRow) const;
    void ForgetNames() { FNames.clear(); }

    QString FText;
    std::u32string FQuery;
    // Prepared when first asked for (a list filled row by row prepares each row once).
    mutable std::vector<std::optional<TPinyinName>> FNames;
};

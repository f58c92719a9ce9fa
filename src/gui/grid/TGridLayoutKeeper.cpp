/*
 * Remembers a grid's design-time layout, lays the user's stored one over it, and later stores what
 * differs. SetStorage has to come before LoadAtConstruction, which records order and widths as the
 * baseline for the later save, compare and restore methods. GetIniKeyName answers with an empty
 * name when no storage is set, and the load and save methods then leave the file alone. Columns
 * are matched by field name, so widths do not depend on the order.
 */
#include "gui/grid/TGridLayoutKeeper.h"

#include "core/ini/TxIniFile.h"
#include "gui/grid/TDBGrid.h"
#include "gui/grid/TDBGridHelper.h"
#include "gui/grid/TGridLayoutUtils.h"

#include <QStringList>

namespace {
bool sameText(const QString &a, const QString &b)
{
    // Outer blanks and letter case do not count as a change, so a trailing line break does not
    // cause a write.
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}
} // namespace

void TGridLayoutKeeper::SetStorage(const QString &AIniFilePath, const QString &AGridKey)
{
    FIniFilePath = AIniFilePath;
    FGridKey = AGridKey;
}

QString TGridLayoutKeeper::GetIniKeyName(const QString &ASuffix) const
{
    if (FGridKey.isEmpty() || FIniFilePath.isEmpty())
        return QString();
    return FGridKey + ASuffix;
}

void TGridLayoutKeeper::LoadAtConstruction()
{
    // Has to be read before the stored order is applied, or the user's order would pass for the
    // design-time one.
    FOriginalColumnOrdersText = TDBGridHelper::GetColumnOrdersText(FGrid);
    const QString key = GetIniKeyName(QString());
    if (!key.isEmpty())
        TDBGridHelper::SetColumnOrdersText(FGrid, TxIniFile::ReadString(FIniFilePath, OrdersSection, key));
    // Must come before LoadColumnWidths for the same reason: these widths are what later changes
    // are measured against.
    FOriginalWidths.ReadFromGrid(FGrid);
    LoadColumnWidths();
}

void TGridLayoutKeeper::LoadColumnWidths()
{
    const QString section = GetIniKeyName(WidthsSuffix);
    if (section.isEmpty())
        return;
    // Kept as read, so that SaveColumnWidths can tell whether anything changed since.
    FComfortableColumnWidthsStringsText = TxIniFile::ReadOneSectionStringsText(FIniFilePath, section);
    SetComfortableColumnWidthsStringsText(FComfortableColumnWidthsStringsText);
}

void TGridLayoutKeeper::SetComfortableColumnWidthsStringsText(const QString &AValue)
{
    for (const QString &line : AValue.split(QLatin1Char('\n'))) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Skips lines without "=" and lines with nothing before it.
        if (eq <= 0)
            continue;
        bool ok = false;
        const int width = line.mid(eq + 1).trimmed().toInt(&ok);
        // A width that is no number or is at most 2 pixels is dropped, as it would leave the
        // column practically invisible.
        if (!ok || width <= 2)
            continue;
        const int logical = FGrid->FindColumn_ByFieldName(line.left(eq).trimmed());
        // Unknown fields are passed over. The limit is taken against the column's present width,
        // which during LoadAtConstruction is the one just recorded.
        if (logical < 0 || TGridLayoutUtils::IsOutOfMaxWidth(width, FGrid->columnWidth(logical)))
            continue;
        FGrid->setColumnWidth(logical, width);
    }
}

QString TGridLayoutKeeper::GetComfortableColumnWidthsStringsText() const
{
    QStringList lines;
    for (int logical : FGrid->ColumnsInDisplayOrder()) {
        const QString name = FGrid->ColumnFieldName(logical);
        if (name.isEmpty() || !FGrid->IsColumnVisible(logical))
            continue;
        const TOriginalColumnWidth *original = FOriginalWidths.Find_ByFieldName(name);
        if (!original || original->Width <= 0)
            continue;
        const int width = FGrid->columnWidth(logical);
        // For an original width of 100, 105 is not remembered but 106 is; 300 still is, while 301
        // is more than three times as wide and is left out.
        if (qAbs(width - original->Width) > 5 && !TGridLayoutUtils::IsOutOfMaxWidth(width, original->Width))
            lines.append(name + QLatin1Char('=') + QString::number(width));
    }
    return lines.join(QLatin1Char('\n'));
}

void TGridLayoutKeeper::SaveColumnOrders()
{
    const QString key = GetIniKeyName(QString());
    if (key.isEmpty())
        return;
    const QString current = TDBGridHelper::GetColumnOrdersText(FGrid);
    // An order equal to the design-time one is removed rather than stored, so the grid goes back
    // to following its design.
    if (sameText(current, FOriginalColumnOrdersText))
        TxIniFile::EraseNameValue(FIniFilePath, OrdersSection, key);
    else
        TxIniFile::WriteString(FIniFilePath, OrdersSection, current, key);
}

void TGridLayoutKeeper::SaveColumnWidths()
{
    const QString section = GetIniKeyName(WidthsSuffix);
    if (section.isEmpty())
        return;
    const QString current = GetComfortableColumnWidthsStringsText();
    // Compared with the text loaded from the file, not with the design: an untouched layout writes
    // nothing.
    if (sameText(current, FComfortableColumnWidthsStringsText))
        return;
    // No line left means the widths are back near the design, for example a stored 120 dragged
    // back to 103 for an original 100, so the section goes.
    if (!current.trimmed().isEmpty())
        TxIniFile::WriteOneSectionStringsText(FIniFilePath, section, current);
    else
        TxIniFile::EraseSection(FIniFilePath, section);
}

bool TGridLayoutKeeper::IsColumnOrdersUnchanged() const
{
    return sameText(TDBGridHelper::GetColumnOrdersText(FGrid), FOriginalColumnOrdersText);
}

bool TGridLayoutKeeper::IsColumnWidthsUnchanged() const
{
    for (int logical = 0; logical < FGrid->ColumnCount(); ++logical) {
        const QString name = FGrid->ColumnFieldName(logical);
        if (name.isEmpty() || !FGrid->IsColumnVisible(logical))
            continue;
        const TOriginalColumnWidth *original = FOriginalWidths.Find_ByFieldName(name);
        // An exact comparison, without the 5 pixel tolerance used for saving: 103 against 100
        // counts as changed here although it would not be stored.
        if (original && FGrid->columnWidth(logical) != original->Width)
            return false;
    }
    return true;
}

void TGridLayoutKeeper::RestoreOriginalColumnOrders()
{
    TDBGridHelper::SetColumnOrdersText(FGrid, FOriginalColumnOrdersText);
}

void TGridLayoutKeeper::RestoreOriginalColumnWidths()
{
    for (int logical = 0; logical < FGrid->ColumnCount(); ++logical) {
        const QString name = FGrid->ColumnFieldName(logical);
        // Hidden columns are left as they are, as in the comparison above.
        if (name.isEmpty() || !FGrid->IsColumnVisible(logical))
            continue;
        if (const TOriginalColumnWidth *original = FOriginalWidths.Find_ByFieldName(name))
            FGrid->setColumnWidth(logical, original->Width);
    }
}

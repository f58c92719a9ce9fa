#pragma once

#include "gui/grid/TOriginalColumnWidths.h"

#include <QString>

class TDBGrid;

// The user's column order and widths of one grid, kept in the options file where they differ
// from the design-time layout: the order in section "DBGridOrders" under the grid key, the
// widths in a section "<grid key>.ColumnWidths" of "field=width" lines. Read once when the
// frame is built, written once when it goes; an empty grid key reads and writes nothing.
class TGridLayoutKeeper
{
public:
    static inline const QString OrdersSection = QStringLiteral("DBGridOrders");
    static inline const QString WidthsSuffix = QStringLiteral(".ColumnWidths");

    explicit TGridLayoutKeeper(TDBGrid *AGrid)
        : FGrid(AGrid)
    { }

    void SetStorage(const QString &AIniFilePath, const QString &AGridKey);
    const QString &IniFilePath() const { return FIniFilePath; }
    // The grid key followed by ASuffix; empty without a key.
    QString GetIniKeyName(const QString &ASuffix) const;

    // Records the design-time layout and applies the stored one: order first, then widths.
    void LoadAtConstruction();
    void LoadColumnWidths();
    void SaveColumnOrders();
    void SaveColumnWidths();

    // Lines "field=width" of the columns worth remembering (changed by more than 5 pixels,
    // within the limits of TGridLayoutUtils::IsOutOfMaxWidth).
    QString GetComfortableColumnWidthsStringsText() const;
    void SetComfortableColumnWidthsStringsText(const QString &AValue);

    bool IsColumnOrdersUnchanged() const;
    bool IsColumnWidthsUnchanged() const;
    void RestoreOriginalColumnOrders();
    void RestoreOriginalColumnWidths();

    const QString &OriginalColumnOrdersText() const { return FOriginalColumnOrdersText; }
    const TOriginalColumnWidths &OriginalWidths() const { return FOriginalWidths; }
    const QString &ComfortableColumnWidthsStringsText() const { return FComfortableColumnWidthsStringsText; }

private:
    TDBGrid *FGrid;
    QString FIniFilePath;
    QString FGridKey;
    QString FOriginalColumnOrdersText;
    TOriginalColumnWidths FOriginalWidths;
    QString FComfortableColumnWidthsStringsText;
};

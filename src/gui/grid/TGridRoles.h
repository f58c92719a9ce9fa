#pragma once

#include <Qt>

// Header roles the grid reads from its model (horizontal header, per column).
enum TGridRole : int {
    FieldNameRole = Qt::UserRole + 100, // QString: the field shown by the column
    FieldVisibleRole, // bool: the field is visible
    FieldNumericRole, // bool: the field holds numbers
    FieldDisplayWidthRole, // int: the field's display width in characters
    FieldAlignmentRole, // int (Qt::Alignment): the field's own alignment
};

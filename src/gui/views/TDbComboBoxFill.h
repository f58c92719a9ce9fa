#pragma once

#include <QString>

class QComboBox;
class TAnyDB;

// Comboboxes filled from a statement of the database; each gives the final item count. An
// item's key is its data (Qt::UserRole).
class TDbComboBoxFill
{
public:
    // Column 0 as the texts.
    static int DoSelect_FillComboBox(TAnyDB *ADB, const QString &ASQL, QComboBox *AComboBox, bool AClear = true);
    // Column 0 trimmed, each text once, added to what the box holds.
    static int DoSelect_FillComboBox_NoRepeat(TAnyDB *ADB, const QString &ASQL, QComboBox *AComboBox);
    // Column 1 as the text, column 0 as the key; the first item is chosen.
    static int DoSelect_FillComboBox_ID_Text(
        TAnyDB *ADB, const QString &ASQL, QComboBox *AComboBox, bool AClear = true);
    // As above, the text followed by " (" + ADefaultID + key + ")".
    static int DoSelect_FillComboBox_ID_TextID(
        TAnyDB *ADB, const QString &ASQL, QComboBox *AComboBox, const QString &ADefaultID, bool AClear = true);
};

#pragma once

class QWidget;

// Where the program's dialogs open.
class TDialogPlacement
{
public:
    // Centred horizontally in the work area, two fifths down its free vertical space;
    // never above or left of the work area.
    static void PlaceInUpperMiddle(QWidget *AForm);
    // Exactly centred in the work area.
    static void PlaceInCentre(QWidget *AForm);
    // Caret after the last character of an edit, memo or combobox.
    static void PutCaretAtEnd(QWidget *AControl);
};

#pragma once

#include <QComboBox>

// Helpers for driving the book's dialogs.
namespace GiftbookUi {

// Picks an item of a list the way a user does (the list's "activated").
inline void Pick(QComboBox *ACombo, int AIndex)
{
    ACombo->setFocus();
    ACombo->setCurrentIndex(AIndex);
    emit ACombo->activated(AIndex);
}

} // namespace GiftbookUi

/*
 * Runs a statement through TAnyDB and puts its rows into a combobox, returning the number of items
 * the box then holds. The statement runs before the box is checked, so with a null box it is still
 * executed and the result is 0. The variants differ in what becomes text and key and in whether
 * old items stay.
 */
#include "gui/views/TDbComboBoxFill.h"

#include "core/db/TAnyDB.h"

#include <QComboBox>

int TDbComboBoxFill::DoSelect_FillComboBox(TAnyDB *ADB, const QString &ASQL, QComboBox *AComboBox, bool AClear)
{
    QStringList texts;
    ADB->DoSelect_Strings(ASQL, texts);
    if (!AComboBox)
        return 0;
    if (AClear)
        AComboBox->clear();
    AComboBox->addItems(texts);
    return AComboBox->count();
}

int TDbComboBoxFill::DoSelect_FillComboBox_NoRepeat(TAnyDB *ADB, const QString &ASQL, QComboBox *AComboBox)
{
    QStringList texts;
    ADB->DoSelect_Strings(ASQL, texts);
    if (!AComboBox)
        return 0;
    for (const QString &t : texts) {
        // The search also covers items added earlier in this loop, so "A" and "A " end as one
        // item, while "a" and "A" stay two.
        const QString s = t.trimmed();
        if (AComboBox->findText(s, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
            AComboBox->addItem(s);
    }
    return AComboBox->count();
}

int TDbComboBoxFill::DoSelect_FillComboBox_ID_Text(TAnyDB *ADB, const QString &ASQL, QComboBox *AComboBox, bool AClear)
{
    const QList<QPair<qint32, QString>> rows = ADB->DoSelect_IDTextList(ASQL);
    if (!AComboBox)
        return 0;
    if (AClear)
        AComboBox->clear();
    for (const auto &[id, text] : rows)
        AComboBox->addItem(text, id);
    // This moves the choice to the first item even when AClear is false and older items were kept.
    if (AComboBox->count() > 0)
        AComboBox->setCurrentIndex(0);
    return AComboBox->count();
}

int TDbComboBoxFill::DoSelect_FillComboBox_ID_TextID(
    TAnyDB *ADB, const QString &ASQL, QComboBox *AComboBox, const QString &ADefaultID, bool AClear)
{
    const QList<QPair<qint32, QString>> rows = ADB->DoSelect_IDTextList(ASQL);
    if (!AComboBox)
        return 0;
    if (AClear)
        AComboBox->clear();
    // Text "Box" with ADefaultID "K" and id 7 is shown as "Box (K7)"; the key stays the plain
    // number 7.
    for (const auto &[id, text] : rows)
        AComboBox->addItem(text + QStringLiteral(" (") + ADefaultID + QString::number(id) + QLatin1Char(')'), id);
    if (AComboBox->count() > 0)
        AComboBox->setCurrentIndex(0);
    return AComboBox->count();
}

#pragma once

#include <QStringList>

class QCollator;

// The order of texts in the book's lists: Chinese by its reading (pinyin), before letters,
// and letters of either case side by side ("abc", "ABC", "Abd"). The lists sorted by a text
// column (the friends by name) and the reasons offered by the record dialog share it.
class TDbTextOrder
{
public:
    static const QCollator &Collator();
    static void Sort(QStringList &ATexts);
};

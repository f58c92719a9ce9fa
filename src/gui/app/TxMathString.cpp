/*
 * Splits a size text such as "1200x680" into two numbers at a separator.
 */
#include "gui/app/TxMathString.h"

bool TxMathString::GetWidthHeight(const QString &AText, int *AWidth, int *AHeight)
{
    *AWidth = 0;
    *AHeight = 0;
    const QString text = AText.trimmed();
    if (text.isEmpty())
        return false;
    // The order here decides, not the position in the text: "3,4x5" splits at the x and gives 0
    // and 5.
    for (const QChar separator : { QLatin1Char('x'), QLatin1Char('X'), QLatin1Char('*'), QLatin1Char(',') }) {
        const qsizetype at = text.indexOf(separator);
        if (at < 0)
            continue;
        *AWidth = text.left(at).trimmed().toInt();
        *AHeight = text.mid(at + 1).trimmed().toInt();
        return true;
    }
    return false;
}

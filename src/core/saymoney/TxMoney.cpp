#include "core/saymoney/TxMoney.h"

#include <QLocale>
#include <cmath>

const QString TxMoney::BigChsTable = QStringLiteral("零壹贰叁肆伍陆柒捌玖-万仟佰拾亿仟佰拾万仟佰拾元角分");

QString TxMoney::MoneyToBigChs(double AMoney)
{
    if (!std::isfinite(AMoney))
        return QString();
    const bool negative = AMoney < 0;
    // Rounded half away from zero, as the amount is formatted with no decimals.
    const QString fen = QLocale::c().toString(std::round(std::fabs(AMoney) * 100), 'f', 0);
    const qsizetype len = fen.size();

    QString result;
    for (qsizetype p = 1; p <= len; ++p) {
        result += BigChsTable.at(fen.at(p - 1).digitValue());
        // An amount above the table's largest place keeps its upper digits without units
        // rather than reading before the table.
        const qsizetype unit = p - len + 25;
        if (unit >= 0)
            result += BigChsTable.at(unit);
    }

    static const char16_t *const replacements[][2] = {
        { u"零仟", u"零" },
        { u"零佰", u"零" },
        { u"零拾", u"零" },
        { u"零零零", u"零" },
        { u"零零", u"零" },
        { u"零亿", u"亿" },
        { u"零万", u"万" },
        { u"零元", u"元" },
        { u"亿万", u"亿" },
        { u"零角", u"零" },
        { u"零分", u"整" },
        { u"零整", u"整" },
    };
    for (const auto &pair : replacements)
        result.replace(QString::fromUtf16(pair[0]), QString::fromUtf16(pair[1]));

    if (result == QStringLiteral("整"))
        result = QStringLiteral("零元整");
    if (negative)
        result.prepend(QStringLiteral("负"));
    return result;
}

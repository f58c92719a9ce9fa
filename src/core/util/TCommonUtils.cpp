/*
 * Reduces a path to a short number. MakeMutexCode first normalises with MutexCodeText, so paths
 * differing only in ASCII case or outer spaces get the same code.
 */
#include "core/util/TCommonUtils.h"

QString TCommonUtils::MutexCodeText(const QString &S)
{
    QString s = S;
    for (QChar &c : s) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    }
    // Only spaces are trimmed, not every kind of white space.
    qsizetype begin = 0, end = s.size();
    while (begin < end && s.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && s.at(end - 1) == QLatin1Char(' '))
        --end;
    return s.mid(begin, end - begin);
}

QString TCommonUtils::MakeMutexCode(const QString &S)
{
    const QString s = MutexCodeText(S);
    qint32 h = 34223;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const qint32 c = s.at(i).unicode();
        // The position term makes the order of characters count. "A" is read as "a" (97): 34223 +
        // 97 * 777 + 1 * 913 = 110505. The remainder keeps h below 99997777, so the next sum fits
        // 32 bits for path-sized texts.
        h = (h + c * 777 + qint32(i + 1) * 913) % 99997777;
    }
    return QString::number(h);
}

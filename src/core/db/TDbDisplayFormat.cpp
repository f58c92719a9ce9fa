/*
 * Turns field values into display text, choosing the form by field type. Dates and times go
 * through a translation of the classic format into Qt's, numbers through a formatter that reads
 * decimals, grouping and surrounding text out of the pattern. Without a format each type has a
 * fixed default, and a null gives empty text. No state is kept between calls.
 */
#include "core/db/TDbDisplayFormat.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

// Walks the format in runs of one repeated letter, ignoring case, and writes the Qt counterpart of
// each run. For "h:mm" the hour sets afterHour, ":" leaves it set, and "mm" becomes minutes; in
// "yyyy/mm" it becomes the month "MM".
QString TDbDisplayFormat::ToQtDateTimeFormat(const QString &AFormat)
{
    QString out;
    const QString f = AFormat;
    bool afterHour = false;
    for (int i = 0; i < f.size();) {
        const QChar c = f.at(i).toLower();
        int run = 1;
        while (i + run < f.size() && f.at(i + run).toLower() == c)
            ++run;
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            // The literal ends at the same kind of quote that opened it; without a closing one it
            // takes the rest of the format.
            const int end = f.indexOf(f.at(i), i + 1);
            const QString lit = end < 0 ? f.mid(i + 1) : f.mid(i + 1, end - i - 1);
            out += QLatin1Char('\'') + lit + QLatin1Char('\'');
            i = end < 0 ? int(f.size()) : end + 1;
            continue;
        }
        switch (c.unicode()) {
        case 'y':
            out += run <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
            break;
        case 'm':
            // "m" right after an hour means minutes, as in the classic formats.
            if (afterHour)
                out += run >= 2 ? QStringLiteral("mm") : QStringLiteral("m");
            else
                out += QString(qMin(run, 4), QLatin1Char('M'));
            break;
        case 'd':
            out += QString(qMin(run, 4), QLatin1Char('d'));
            break;
        case 'h':
            // Upper-case H is Qt's 24-hour form.
            out += run >= 2 ? QStringLiteral("HH") : QStringLiteral("H");
            break;
        case 'n':
            out += run >= 2 ? QStringLiteral("mm") : QStringLiteral("m");
            break;
        case 's':
            out += run >= 2 ? QStringLiteral("ss") : QStringLiteral("s");
            break;
        case 'z':
            out += run >= 3 ? QStringLiteral("zzz") : QStringLiteral("z");
            break;
        default: {
            // Latin letters outside the known set are quoted, because Qt would read some of them,
            // such as "t" or "a", as format codes.
            const QString lit = f.mid(i, run);
            if (lit.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
                out += QLatin1Char('\'') + lit + QLatin1Char('\'');
            else
                out += lit;
        }
        }
        // Only an hour sets the flag and any other letter clears it; separators keep it, so the
        // minutes are still recognised after ":".
        if (c == QLatin1Char('h'))
            afterHour = true;
        else if (c.isLetter())
            afterHour = false;
        i += run;
    }
    return out;
}

QString TDbDisplayFormat::FormatNumber(double AValue, const QString &AFormat)
{
    // Only the part before a ";" (the positive section) is honoured.
    QString f = AFormat.section(QLatin1Char(';'), 0, 0);
    const int dot = int(f.indexOf(QLatin1Char('.')));
    // The most places shown, counting "0" and "#"; the value is rounded to this many.
    int decimals = 0;
    if (dot >= 0) {
        for (int i = dot + 1; i < f.size() && (f.at(i) == QLatin1Char('0') || f.at(i) == QLatin1Char('#')); ++i)
            ++decimals;
    }
    // The places always shown are the zeros directly after the point, so "0.0##" has decimals 3
    // and minDecimals 1.
    int minDecimals = 0;
    if (dot >= 0) {
        for (int i = dot + 1; i < f.size() && f.at(i) == QLatin1Char('0'); ++i)
            ++minDecimals;
    }
    const bool thousands = f.contains(QLatin1Char(','));
    // Works without the sign, which would otherwise get in the way of the grouping below.
    QString s = QString::number(std::fabs(AValue), 'f', decimals);
    if (decimals > minDecimals) {
        // With "0.0##", 2.5 goes from "2.500" to "2.5" and 3 stops at "3.0". With "0.##", 3 is cut
        // to "3." and then loses the point; that point also protects the zeros of a number like
        // 30.
        while (s.endsWith(QLatin1Char('0')) && s.size() - s.indexOf(QLatin1Char('.')) - 1 > minDecimals)
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    if (thousands) {
        int intEnd = int(s.indexOf(QLatin1Char('.')));
        if (intEnd < 0)
            intEnd = int(s.size());
        // Runs from right to left so that an inserted comma does not shift the places still to
        // come: 1234567 becomes 1234,567 and then 1,234,567.
        for (int i = intEnd - 3; i > 0; i -= 3)
            s.insert(i, QLatin1Char(','));
    }
    // The sign depends on the rounded digits, so -0.004 with "0.00" shows 0.00 and not -0.00.
    const bool negative = AValue < 0 && s.contains(QRegularExpression(QStringLiteral("[1-9]")));
    // Text around the digits stays, e.g. "￥#,##0.00" or "0.00元".
    const int first = int(f.indexOf(QRegularExpression(QStringLiteral("[0#,.]"))));
    int last = -1;
    for (int i = int(f.size()) - 1; i >= 0; --i) {
        if (QStringLiteral("0#,.").contains(f.at(i))) {
            last = i;
            break;
        }
    }
    const QString prefix = first > 0 ? f.left(first) : QString();
    const QString suffix = last >= 0 ? f.mid(last + 1) : QString();
    // The sign stands before the prefix: -5 with "￥0.00" gives -￥5.00.
    return (negative ? QStringLiteral("-") : QString()) + prefix + s + suffix;
}

QString TDbDisplayFormat::Format(TFieldType AType, const QVariant &AValue, const QString &AFormat)
{
    if (AValue.isNull() || !AValue.isValid())
        return QString();
    switch (AType) {
    case TFieldType::ftDate:
        return AValue.toDate().toString(AFormat.isEmpty() ? QStringLiteral("yyyy-MM-dd") : ToQtDateTimeFormat(AFormat));
    case TFieldType::ftTime:
        return AValue.toTime().toString(AFormat.isEmpty() ? QStringLiteral("HH:mm:ss") : ToQtDateTimeFormat(AFormat));
    case TFieldType::ftDateTime: {
        const QDateTime dt = AValue.toDateTime();
        if (!AFormat.isEmpty())
            return dt.toString(ToQtDateTimeFormat(AFormat));
        // A time of exactly midnight counts as no time and only the date is shown.
        return dt.time().msecsSinceStartOfDay() == 0 ? dt.toString(QStringLiteral("yyyy-MM-dd"))
                                                     : dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    case TFieldType::ftFloat:
    case TFieldType::ftBCD:
        if (!AFormat.isEmpty())
            return FormatNumber(AValue.toDouble(), AFormat);
        // Fifteen significant digits hide binary rounding, so 0.1 + 0.2 shows as 0.3. From 1e15
        // on, this form switches to an exponent.
        return QString::number(AValue.toDouble(), 'g', 15);
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint:
        if (!AFormat.isEmpty())
            return FormatNumber(double(AValue.toLongLong()), AFormat);
        return QString::number(AValue.toLongLong());
    case TFieldType::ftBoolean:
        return AValue.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case TFieldType::ftBlob:
        return QStringLiteral("(BLOB)");
    default:
        return AValue.toString();
    }
}

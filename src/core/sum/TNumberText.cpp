/*
 * Decides what counts as a number and how raw text is cut into lines and cleaned. Number checks go
 * through TryToFloat: scan first tests the syntax and builds an ASCII copy, then std::from_chars
 * converts that copy. The rough exponent from scan is needed only when the conversion reports a
 * value out of range.
 */
#include "core/sum/TNumberText.h"

#include <QStringList>
#include <charconv>
#include <limits>
#include <string>

namespace {
bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Whether the text has the number syntax; the ASCII copy (sign "+" dropped) goes to AOut.
// ADecimalExponent: a rough decimal exponent of the value, to tell an overflow from an
// underflow when the value does not fit a double.
bool scan(QStringView AText, std::string &AOut, long long &ADecimalExponent)
{
    const qsizetype n = AText.size();
    qsizetype i = 0;
    AOut.clear();
    AOut.reserve(size_t(n));
    // A leading "+" is left out of the copy because std::from_chars does not accept one; it does
    // accept a "+" inside the exponent.
    if (i < n && (AText[i] == u'+' || AText[i] == u'-')) {
        if (AText[i] == u'-')
            AOut.push_back('-');
        ++i;
    }
    long long intDigits = 0; // significant digits before the point
    long long leadingZeros = 0; // zeros after the point before the first significant digit
    bool significant = false;
    qsizetype digits = 0;
    for (; i < n && isDigit(AText[i].unicode()); ++i, ++digits) {
        const char c = char(AText[i].unicode());
        if (c != '0')
            significant = true;
        if (significant)
            ++intDigits;
        AOut.push_back(c);
    }
    if (i < n && AText[i] == u'.') {
        AOut.push_back('.');
        ++i;
        for (; i < n && isDigit(AText[i].unicode()); ++i, ++digits) {
            const char c = char(AText[i].unicode());
            if (c != '0')
                significant = true;
            else if (!significant)
                ++leadingZeros;
            AOut.push_back(c);
        }
    }
    // Digits on one side of the point are enough, so "5." and ".5" pass while "." and "-" fail.
    if (digits == 0)
        return false;
    long long exponent = 0;
    if (i < n && (AText[i] == u'e' || AText[i] == u'E')) {
        AOut.push_back('e');
        ++i;
        bool negative = false;
        if (i < n && (AText[i] == u'+' || AText[i] == u'-')) {
            negative = AText[i] == u'-';
            AOut.push_back(char(AText[i].unicode()));
            ++i;
        }
        qsizetype expDigits = 0;
        for (; i < n && isDigit(AText[i].unicode()); ++i, ++expDigits) {
            AOut.push_back(char(AText[i].unicode()));
            // Further digits are still checked and copied but no longer counted, which keeps a
            // very long exponent from overflowing the long long.
            if (exponent < 1000000000LL)
                exponent = exponent * 10 + (AText[i].unicode() - u'0');
        }
        if (expDigits == 0)
            return false;
        if (negative)
            exponent = -exponent;
    }
    // Leftover characters, such as an inner blank or a second point, make the whole text invalid.
    if (i != n)
        return false;
    // "1e400" gives 1 + 400 = 401, and "0.001" gives -2 from its two zeros after the point. Only
    // the sign of the result matters to the caller.
    ADecimalExponent = (intDigits > 0 ? intDigits : -leadingZeros) + exponent;
    return true;
}
} // namespace

bool TNumberText::TryToFloat(QStringView AText, double &AValue)
{
    // The buffer is reused between calls to save allocations, and each thread has its own.
    thread_local std::string ascii;
    long long decimalExponent = 0;
    if (AText.isEmpty() || !scan(AText, ascii, decimalExponent))
        return false;
    double value = 0;
    const auto [end, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    // "1e400" has exponent 401 and is refused; "1e-400" has 1 - 400 = -399 and becomes 0.
    if (ec == std::errc::result_out_of_range) {
        // Too large is no number; too small is 0.
        if (decimalExponent > 0)
            return false;
        value = 0;
    } else if (ec != std::errc() || end != ascii.data() + ascii.size()) {
        return false;
    }
    // Written only on success, so a caller's preset value survives a failed read.
    AValue = value;
    return true;
}

bool TNumberText::IsNumber(QStringView AText)
{
    double value;
    return TryToFloat(AText, value);
}

double TNumberText::ToFloatDef(const QString &AText, double ADefault)
{
    double value;
    return TryToFloat(QStringView(AText).trimmed(), value) ? value : ADefault;
}

// The result is a view into the caller's characters and must not outlive them.
QStringView TNumberText::CleanLine(QStringView ALine)
{
    const qsizetype n = ALine.size();
    const QChar *p = ALine.data();
    for (qsizetype i = 0; i + 1 < n; ++i) {
        if (p[i] == u'/' && p[i + 1] == u'/')
            return ALine.first(i).trimmed();
    }
    return ALine.trimmed();
}

QStringList TNumberText::SplitLines(const QString &AText)
{
    QStringList lines;
    const qsizetype n = AText.size();
    const QChar *p = AText.constData();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i].unicode();
        if (c != u'\n' && c != u'\r')
            continue;
        lines.append(AText.mid(start, i - start));
        // Skips the LF of a CR LF pair, which would otherwise add an empty line.
        if (c == u'\r' && i + 1 < n && p[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // A text without any break is returned as the same string instead of a copied part; an empty
    // text gives no lines.
    if (start < n)
        lines.append(start == 0 ? AText : AText.mid(start));
    return lines;
}

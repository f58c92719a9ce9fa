/*
 * Scans the SQL once from left to right, copying it out and swapping each placeholder for a
 * question mark while its name goes to Names. The nth name thus belongs to the nth mark, which
 * TDbStatement::Bind relies on. For example, "A = :x AND B = ':y'" gives "A = ? AND B = ':y'" and
 * the single name x.
 */
#include "core/db/TDbSqlPlaceholders.h"

namespace {
bool IsNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}
}

TDbSqlPlaceholders TDbSqlPlaceholders::Parse(const QString &ASql)
{
    TDbSqlPlaceholders result;
    QString &out = result.PositionalSql;
    out.reserve(ASql.size());
    const qsizetype n = ASql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = ASql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // Quoted text or identifier; a doubled quote stays inside.
            qsizetype j = i + 1;
            while (j < n) {
                if (ASql.at(j) == c) {
                    // In 'it''s' the doubled quote is skipped as a pair, so the text ends at the
                    // last quote.
                    if (j + 1 < n && ASql.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            const qsizetype end = qMin(j + 1, n);
            out += QStringView(ASql).mid(i, end - i);
            i = end;
        } else if (c == QLatin1Char('-') && i + 1 < n && ASql.at(i + 1) == QLatin1Char('-')) {
            qsizetype j = ASql.indexOf(QLatin1Char('\n'), i);
            if (j < 0)
                j = n;
            out += QStringView(ASql).mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('/') && i + 1 < n && ASql.at(i + 1) == QLatin1Char('*')) {
            // Searching after the opening pair keeps its star from also serving as the closing
            // one; an unclosed comment runs to the end.
            qsizetype j = ASql.indexOf(QStringLiteral("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            out += QStringView(ASql).mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char(':') && i + 1 < n && IsNameChar(ASql.at(i + 1))) {
            qsizetype j = i + 1;
            while (j < n && IsNameChar(ASql.at(j)))
                ++j;
            result.Names.append(ASql.mid(i + 1, j - i - 1));
            out += QLatin1Char('?');
            i = j;
        } else {
            // A colon with no name character after it also lands here, unchanged.
            out += c;
            ++i;
        }
    }
    return result;
}

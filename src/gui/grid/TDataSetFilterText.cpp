/*
 * Turns a filter text into a row filter on a dataset. Set parses the text into groups of
 * conditions, stores the text as a dynamic property for Get and installs a callback that tests
 * rows against the groups. A row passes when every condition of at least one group holds. Text
 * that is blank or cannot be parsed removes the filter, and only the latter gives false.
 */
#include "gui/grid/TDataSetFilterText.h"

#include "core/db/TDbDataSet.h"
#include "core/db/TDbField.h"

#include <QRegularExpression>
#include <memory>

namespace {
const char *const FilterProperty = "miniapps_FilterText";

// One comparison of a field with a literal. Like is filled only for the operator "like". The field
// is held by plain pointer, so it has to exist as long as the filter is in use.
struct TCondition
{
    TDbField *Field = nullptr;
    QString Op;
    QVariant Literal;
    QRegularExpression Like;
};

using TOrOfAnds = QList<QList<TCondition>>;

// Reads conditions of the form field, operator, literal, joined by "and" or "or"; there are no
// brackets. "and" binds tighter: "A = 1 or B > 2 and C = 3" gives the groups [A = 1] and [B > 2, C
// = 3]. On false AOut may already hold some groups and must be discarded.
bool parse(TDbDataSet *ADataSet, const QString &AText, TOrOfAnds *AOut)
{
    static const QRegularExpression token(QStringLiteral(
        R"(\s*(?:(?<str>'(?:[^']|'')*')|(?<num>-?\d+(?:\.\d+)?)|(?<op><>|!=|<=|>=|=|<|>)|(?<word>[A-Za-z_][A-Za-z0-9_]*)))"));
    QList<QRegularExpressionMatch> tokens;
    int pos = 0;
    while (pos < AText.size()) {
        if (AText.mid(pos).trimmed().isEmpty())
            break;
        // Anchored at pos, so a character that fits no token fails the parse instead of being
        // skipped.
        const QRegularExpressionMatch m
            = token.match(AText, pos, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        if (!m.hasMatch())
            return false;
        tokens.append(m);
        pos = int(m.capturedEnd());
    }
    QList<TCondition> group;
    for (int i = 0; i < tokens.size();) {
        // A condition needs three tokens, so a text that breaks off, such as "A =", is rejected
        // here.
        if (i + 2 >= tokens.size())
            return false;
        const QString fieldName = tokens.at(i).captured(QStringLiteral("word"));
        TDbField *field = fieldName.isEmpty() ? nullptr : ADataSet->FindField(fieldName);
        if (!field)
            return false;
        QString op = tokens.at(i + 1).captured(QStringLiteral("op"));
        if (op.isEmpty()
            && tokens.at(i + 1).captured(QStringLiteral("word")).compare(QLatin1String("like"), Qt::CaseInsensitive)
                == 0)
            op = QStringLiteral("like");
        if (op.isEmpty())
            return false;
        TCondition c;
        c.Field = field;
        c.Op = op == QLatin1String("!=") ? QStringLiteral("<>") : op;
        const QRegularExpressionMatch &lit = tokens.at(i + 2);
        // The capture includes the quotes, so even the empty literal '' is two characters long and
        // is recognised as a string.
        if (!lit.captured(QStringLiteral("str")).isEmpty()) {
            QString s = lit.captured(QStringLiteral("str"));
            // The outer quotes are cut off and doubled ones halved: 'it''s' becomes it's.
            c.Literal = s.mid(1, s.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
        } else if (!lit.captured(QStringLiteral("num")).isEmpty()) {
            c.Literal = lit.captured(QStringLiteral("num")).toDouble();
        } else {
            return false;
        }
        if (c.Op == QLatin1String("like")) {
            // "%" stands for any run of characters and "_" for exactly one; everything else is
            // escaped to match literally. 'a.b%' becomes a\.b.* and must cover the whole text.
            QString pattern;
            for (QChar ch : c.Literal.toString()) {
                if (ch == QLatin1Char('%'))
                    pattern += QStringLiteral(".*");
                else if (ch == QLatin1Char('_'))
                    pattern += QLatin1Char('.');
                else
                    pattern += QRegularExpression::escape(QString(ch));
            }
            c.Like = QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
        }
        group.append(c);
        i += 3;
        if (i == tokens.size())
            break;
        const QString joiner = tokens.at(i).captured(QStringLiteral("word")).toLower();
        if (joiner == QLatin1String("or")) {
            AOut->append(group);
            group.clear();
        } else if (joiner != QLatin1String("and")) {
            return false;
        }
        ++i;
        // A joiner at the end has no condition after it.
        if (i == tokens.size())
            return false;
    }
    if (group.isEmpty())
        return false;
    // "or" closes a group inside the loop; the last group is still open and is added here.
    AOut->append(group);
    return true;
}

bool matches(const TCondition &c)
{
    const QVariant v = c.Field->Value();
    if (c.Op == QLatin1String("like"))
        return c.Like.match(c.Field->AsString()).hasMatch();
    int cmp;
    if (c.Literal.typeId() == QMetaType::Double) {
        // A null fails every comparison with a number, "<>" included.
        if (v.isNull())
            return false;
        const double a = v.toDouble(), b = c.Literal.toDouble();
        cmp = a < b ? -1 : a > b ? 1 : 0;
    } else {
        // Compared as text and with regard to case, unlike "like". Order is by characters too, so
        // '10' comes before '9'.
        cmp = c.Field->AsString().compare(c.Literal.toString());
    }
    if (c.Op == QLatin1String("="))
        return cmp == 0;
    if (c.Op == QLatin1String("<>"))
        return cmp != 0;
    if (c.Op == QLatin1String("<"))
        return cmp < 0;
    if (c.Op == QLatin1String(">"))
        return cmp > 0;
    if (c.Op == QLatin1String("<="))
        return cmp <= 0;
    return cmp >= 0;
}
} // namespace

QString TDataSetFilterText::Get(const TDbDataSet *ADataSet)
{
    return ADataSet ? ADataSet->property(FilterProperty).toString() : QString();
}

bool TDataSetFilterText::Set(TDbDataSet *ADataSet, const QString &AText)
{
    if (!ADataSet)
        return false;
    if (AText.trimmed().isEmpty()) {
        ADataSet->setProperty(FilterProperty, QString());
        ADataSet->OnFilterRecord = nullptr;
        ADataSet->SetFiltered(false);
        return true;
    }
    // Shared ownership keeps the parsed conditions alive for as long as the callback, or a copy of
    // it, exists.
    auto conditions = std::make_shared<TOrOfAnds>();
    if (!parse(ADataSet, AText, conditions.get())) {
        ADataSet->setProperty(FilterProperty, QString());
        ADataSet->OnFilterRecord = nullptr;
        ADataSet->SetFiltered(false);
        return false;
    }
    ADataSet->setProperty(FilterProperty, AText);
    ADataSet->OnFilterRecord = [conditions](TDbDataSet *) {
        for (const QList<TCondition> &group : *conditions) {
            bool all = true;
            for (const TCondition &c : group)
                all = all && matches(c);
            if (all)
                return true;
        }
        return false;
    };
    // Switch off and on so that a new text takes effect while filtering is already on.
    ADataSet->SetFiltered(false);
    ADataSet->SetFiltered(true);
    return true;
}

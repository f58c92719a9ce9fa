/*
 * Holds the parameters of a statement and writes SQL that refers to them by placeholder, so the
 * values themselves stay out of the text. Input and where parameters share one list, and each
 * builder picks its kind by ParamDirection, keeping the order of addition. The update text carries
 * no condition; GetWhereSqlText supplies that part separately.
 */
#include "core/db/TAnyFieldParamList.h"

#include "core/db/TAnyDBLog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace {
// The stream's content is left out: a vtStream parameter shows its type and its other values only.
QJsonObject ParamJson(const TAnyFieldParam &P)
{
    QJsonObject o;
    o.insert(QStringLiteral("FieldName"), P.FieldName);
    o.insert(QStringLiteral("ParamName"), P.ParamName);
    o.insert(QStringLiteral("ParamDirection"),
        P.ParamDirection == pdIn ? QStringLiteral("pdIn") : QStringLiteral("pdWhere"));
    o.insert(QStringLiteral("ParamValueType"),
        P.ParamValueType == vtVariant    ? QStringLiteral("vtVariant")
            : P.ParamValueType == vtMemo ? QStringLiteral("vtMemo")
                                         : QStringLiteral("vtStream"));
    o.insert(QStringLiteral("VariantValue"), QJsonValue::fromVariant(P.VariantValue));
    o.insert(QStringLiteral("MemoValue"), P.MemoValue);
    return o;
}
}

QString TAnyFieldParam::ToJsonString_Helper(bool) const
{
    return QString::fromUtf8(QJsonDocument(ParamJson(*this)).toJson(QJsonDocument::Compact));
}

// The list keeps ownership. Each item has its own allocation, so the returned pointer survives
// later additions and ends with Delete, DeleteParam or Clear.
TAnyFieldParam *TAnyFieldParamList::Add()
{
    FItems.push_back(std::make_unique<TAnyFieldParam>());
    return FItems.back().get();
}

void TAnyFieldParamList::Delete(int AIndex)
{
    // An index out of range is ignored here, whereas Items throws for it.
    if (AIndex >= 0 && AIndex < Count())
        FItems.erase(FItems.begin() + AIndex);
}

bool TAnyFieldParamList::DeleteParam(const QString &AParamName)
{
    // One call removes one entry, the latest added of that name; to clear duplicates, a caller
    // repeats until the result is false.
    for (int i = Count() - 1; i >= 0; --i) {
        if (FItems[size_t(i)]->ParamName.compare(AParamName, Qt::CaseInsensitive) == 0) {
            Delete(i);
            return true;
        }
    }
    return false;
}

TAnyFieldParam *TAnyFieldParamList::FindParam(const QString &AParamName, TAnyParamDirection ADirection) const
{
    // Scans from the front, so among duplicates the earliest added is found, while DeleteParam
    // takes the latest.
    for (const auto &p : FItems) {
        if (p->ParamDirection == ADirection && p->ParamName.compare(AParamName, Qt::CaseInsensitive) == 0)
            return p.get();
    }
    return nullptr;
}

int TAnyFieldParamList::InParamsCount() const
{
    int n = 0;
    for (const auto &p : FItems)
        n += p->ParamDirection == pdIn ? 1 : 0;
    return n;
}

QString TAnyFieldParamList::GetWhereSqlText() const
{
    QStringList parts;
    for (const auto &p : FItems) {
        // The column and the placeholder are named separately, so one column can be both set and
        // tested: field A with parameters A and OLD_A gives "Set A=:A" and "where A=:OLD_A". A
        // null value matches no row, as "=" does not hold for NULL in SQL.
        if (p->ParamDirection == pdWhere)
            parts.append(QStringLiteral("%1=:%2").arg(p->FieldName, p->ParamName));
    }
    if (parts.isEmpty())
        return QString();
    return QStringLiteral(" where ") + parts.join(QStringLiteral(" and "));
}

QString TAnyFieldParamList::GetInsertSqlText(const QString &ATableName) const
{
    QStringList fields, values;
    for (const auto &p : FItems) {
        // Both lists grow in the same pass, which keeps each placeholder at its column's position:
        // A with P1 and B with P2 give (A,B) and (:P1,:P2).
        if (p->ParamDirection == pdIn) {
            fields.append(p->FieldName);
            values.append(QLatin1Char(':') + p->ParamName);
        }
    }
    QString sql;
    if (!fields.isEmpty() && !values.isEmpty())
        sql = QStringLiteral("Insert Into %1(%2) Values(%3)")
                  .arg(ATableName, fields.join(QLatin1Char(',')), values.join(QLatin1Char(',')));
    TAnyDBLog::Write(sql, QStringLiteral("TAnyParamList.GetInsertSqlText"));
    return sql;
}

QString TAnyFieldParamList::GetUpdateSqlText(const QString &ATableName) const
{
    QStringList sets;
    for (const auto &p : FItems) {
        if (p->ParamDirection == pdIn)
            sets.append(QStringLiteral("%1=:%2").arg(p->FieldName, p->ParamName));
    }
    QString sql;
    // Without input parameters the text stays empty, and the empty text is logged and returned
    // too.
    if (!sets.isEmpty())
        sql = QStringLiteral("Update %1 Set %2 ").arg(ATableName, sets.join(QLatin1Char(',')));
    TAnyDBLog::Write(sql, QStringLiteral("TAnyParamList.GetUpdateSqlText"));
    return sql;
}

QString TAnyFieldParamList::ToJsonString_Helper(bool AIncludeChildren) const
{
    QJsonObject o;
    o.insert(QStringLiteral("Count"), Count());
    if (AIncludeChildren) {
        QJsonArray items;
        for (const auto &p : FItems)
            items.append(ParamJson(*p));
        o.insert(QStringLiteral("Items"), items);
    }
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

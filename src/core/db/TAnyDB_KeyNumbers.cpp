/*
 * Reads key numbers and record counts for tables and fields named by the caller. The queries go
 * through FreshScalar, which leaves a pending SQL text and its parameters alone. Table and field
 * names are put into the SQL as text, while compared values are bound as parameters.
 */
#include "core/db/TAnyDB.h"

#include "core/db/TDbParams.h"

// Takes the list by value because it rewrites it: each separator becomes '|', which therefore
// always separates too. With ",;" the list "A, B;;C" turns into "A| B||C" and yields A, B and C,
// as pieces are trimmed and blank ones dropped.
QStringList TAnyDB::SplitTableNames(QString ATableNames, const QString &ASeparators)
{
    for (const QChar c : ASeparators)
        ATableNames.replace(c, QLatin1Char('|'));
    QStringList out;
    for (QString s : ATableNames.split(QLatin1Char('|'))) {
        s = s.trimmed();
        if (!s.isEmpty())
            out.append(s);
    }
    return out;
}

int TAnyDB::GetMaxKeyID(const QString &ATableNames, const QString &AKeyFieldName)
{
    int best = 0;
    for (const QString &table : SplitTableNames(ATableNames, QStringLiteral(",;\\/-"))) {
        QVariant v;
        // A table whose query fails is skipped, so the result then rests on the remaining tables.
        // Maxima of 7, NULL and 12 give 12; with nothing found the result is 0.
        if (!FreshScalar(QStringLiteral("Select Max(%1) from %2").arg(AKeyFieldName, table), TDbParams(), &v))
            continue;
        const int n = v.isNull() ? 0 : v.toInt();
        if (n >= best)
            best = n;
    }
    return best;
}

int TAnyDB::GetNextKeyID_WithOtherTables(
    const QString &ATableName, const QString &AKeyFieldName, const QString &AOtherTableNames)
{
    int best = GetNextKeyID(ATableName, AKeyFieldName);
    for (const QString &table : SplitTableNames(AOtherTableNames, QStringLiteral(";, "))) {
        // Both values are already next keys, so the larger one is taken without adding 1: 8 and 13
        // give 13.
        const int n = GetNextKeyID(table, AKeyFieldName);
        if (n > best)
            best = n;
    }
    return best;
}

int TAnyDB::GetGenerateID(const QString &AGenerateName)
{
    QVariant v;
    // GEN_ID with step 1 advances the generator, so each successful call uses up a number, and a
    // rollback doesn't return it. A result of 0 stands for failure.
    if (!FreshScalar(QStringLiteral("select GEN_ID(%1,1) from RDB$DATABASE").arg(AGenerateName), TDbParams(), &v))
        return 0;
    bool ok = false;
    const int n = v.toInt(&ok);
    return ok ? n : 0;
}

QString TAnyDB::GetNextNo(const QString &ATableName, const QString &ANoFieldName, const QDateTime &ADateTime)
{
    // The field name is a stem for two columns: "No" leads to No_Date and No_ID.
    return GetNextNo(
        ATableName, ANoFieldName + QStringLiteral("_Date"), ANoFieldName + QStringLiteral("_ID"), ADateTime);
}

int TAnyDB::GetRecordCount_ByForeignID(const QString &ATableName, const QString &AForeignFieldName, qint32 AForeignID)
{
    TDbParams p;
    p.SetValue(QStringLiteral("AForeignID"), AForeignID);
    QVariant v;
    if (!FreshScalar(
            QStringLiteral("select count(*) from %1 where %2=:AForeignID").arg(ATableName, AForeignFieldName), p, &v))
        return 0;
    return v.toInt();
}

int TAnyDB::GetRecordCount_ByTableName(const QString &ATableName, const QString &AFieldName, int, qint32 N)
{
    TDbParams p;
    p.SetValue(QStringLiteral("N"), N);
    QVariant v;
    if (!FreshScalar(QStringLiteral("select count(*) from %1 where %2=:N").arg(ATableName, AFieldName), p, &v))
        return 0;
    return v.toInt();
}

int TAnyDB::GetRecordCount_ByTableName(const QString &ATableName, int ADefWhenError)
{
    try {
        QVariant v;
        if (!FreshScalar(QStringLiteral("select count(*) from %1 ").arg(ATableName), TDbParams(), &v))
            return 0;
        return v.toInt();
    } catch (...) {
        return ADefWhenError;
    }
}

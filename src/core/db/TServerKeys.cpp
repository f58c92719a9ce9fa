#include "core/db/TServerKeys.h"

#include "core/db/EDbError.h"
#include "core/db/TDbConnection.h"
#include "core/db/TDbStatement.h"

#include <QCryptographicHash>
#include <QMutex>
#include <QSet>

namespace {
QString StoredTableName(const QString &AName)
{
    const QString s = AName.trimmed();
    if (s.size() >= 2 && s.startsWith(QLatin1Char('"')) && s.endsWith(QLatin1Char('"')))
        return s.mid(1, s.size() - 2);
    return s.toUpper();
}

bool Exists(TDbConnection *AConnection, const QString &AGenerator)
{
    TDbParams p;
    p.SetValue(QStringLiteral("G"), AGenerator);
    return TDbStatement::Scalar(AConnection,
               QStringLiteral("select count(*) from RDB$GENERATORS where trim(RDB$GENERATOR_NAME) = :G"), p)
               .toInt()
        > 0;
}

// Generators known to exist and to be past the largest key of their tables, per server
// database: only the first key of a table in a run needs the look at the table.
QMutex CheckedLock;
QSet<QString> Checked;

QString CheckedName(TDbConnection *AConnection, const QString &AGenerator)
{
    return AConnection->Param(QStringLiteral("Server")) + QLatin1Char('/') + AConnection->Param(QStringLiteral("Port"))
        + QLatin1Char(':') + AConnection->Param(QStringLiteral("Database")) + QLatin1Char('|') + AGenerator;
}

qint64 Step(TDbConnection *AConnection, const QString &AGenerator, qint64 AStep)
{
    return TDbStatement::Scalar(
        AConnection, QStringLiteral("select gen_id(\"%1\", %2) from RDB$DATABASE").arg(AGenerator).arg(AStep))
        .toLongLong();
}
} // namespace

QString TServerKeys::GeneratorName(const QString &ATableName)
{
    const QString name = QStringLiteral("GK_") + StoredTableName(ATableName);
    if (name.toUtf8().size() <= 31)
        return name;
    // Long names keep their head and a short digest of the whole, so that they stay distinct.
    const QString digest = QString::fromLatin1(
        QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Md5).toHex().left(8).toUpper());
    return name.left(22) + QLatin1Char('_') + digest;
}

void TServerKeys::Ensure(TDbConnection *AConnection, const QString &ATableName)
{
    const QString generator = GeneratorName(ATableName);
    if (Exists(AConnection, generator))
        return;
    try {
        TDbStatement::ExecSql(AConnection, QStringLiteral("create sequence \"%1\"").arg(generator));
    } catch (const EDbError &) {
        // Made by another computer in the meantime: fine; anything else fails again below.
        if (!Exists(AConnection, generator))
            throw;
    }
}

int TServerKeys::Next(TDbConnection *AConnection, const QStringList &ATables, const QString &AKeyFieldName)
{
    if (ATables.isEmpty())
        throw EDbError(QStringLiteral("没有表名，不能取得新的编号"));
    const QString generator = GeneratorName(ATables.first());
    const QString checked = CheckedName(AConnection, generator);
    {
        QMutexLocker lock(&CheckedLock);
        if (Checked.contains(checked)) {
            lock.unlock();
            const qint64 key = Step(AConnection, generator, 1);
            if (key > 0 && key <= std::numeric_limits<qint32>::max())
                return static_cast<int>(key);
        }
    }
    Ensure(AConnection, ATables.first());
    qint64 key = Step(AConnection, generator, 1);
    qint64 largest = 0;
    for (const QString &table : ATables) {
        const QVariant v
            = TDbStatement::Scalar(AConnection, QStringLiteral("select max(%1) from %2").arg(AKeyFieldName, table));
        if (!v.isNull())
            largest = std::max(largest, v.toLongLong());
    }
    // Every step of a generator returns a value of its own, also this one.
    if (key <= largest)
        key = Step(AConnection, generator, largest - key + 1);
    if (key > std::numeric_limits<qint32>::max())
        throw EDbError(QStringLiteral("编号已经用完，不能再增加新的记录"));
    QMutexLocker lock(&CheckedLock);
    Checked.insert(checked);
    return static_cast<int>(key);
}

/*
 * Builds the member lists that describe record classes and converts values to the types of their
 * members. A description copies its parent's finished list and appends its own members, so a
 * lookup searches one flat list and need not climb through the ancestors. TEntityMember's Set and
 * EmptyValue both go through Convert, which is where a NULL turns into the empty value of a type.
 */
#include "core/db/TEntityClassInfo.h"

#include "core/db/TDbDateTime.h"

#include <cmath>

TEntityClassInfo::TEntityClassInfo(
    const QString &AClassName, const TEntityClassInfo *AParent, std::initializer_list<TEntityMember> AMembers)
    : FClassName(AClassName)
    , FParent(AParent)
{
    // The parent's list is copied, so it must be complete by now. The parent pointer is kept as
    // well and must stay valid as long as this object.
    if (AParent)
        FAllMembers = AParent->Members();
    for (const TEntityMember &m : AMembers)
        FAllMembers.append(m);
}

const TEntityMember *TEntityClassInfo::FindMember(const QString &AName) const
{
    // Inherited members come first, so if a class repeats an inherited name, in whatever case, the
    // inherited member is found.
    for (const TEntityMember &m : FAllMembers) {
        if (m.Name.compare(AName, Qt::CaseInsensitive) == 0)
            return &m;
    }
    return nullptr;
}

bool TEntityClassInfo::HasEntityPrefix(const QString &AClassName)
{
    static const char *const prefixes[] = { "TEntity_", "TEntityInfo_", "T_Entity_", "T_EntityInfo_" };
    for (const char *p : prefixes) {
        if (AClassName.startsWith(QLatin1String(p), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

const TEntityClassInfo *TEntityClassInfo::EntityClass() const
{
    for (const TEntityClassInfo *c = this; c; c = c->FParent) {
        if (HasEntityPrefix(c->FClassName))
            return c;
    }
    return nullptr;
}

QVariant TEntityMember::Convert(TEntityMemberType AType, const QVariant &AValue)
{
    const bool isNull = AValue.isNull() || !AValue.isValid();
    const int from = AValue.metaType().id();
    switch (AType) {
    case TEntityMemberType::Integer:
        if (isNull)
            return QVariant::fromValue<qint32>(0);
        // Rounds to the nearest whole number, halves away from zero: 2.5 gives 3 and -2.5 gives
        // -3.
        if (from == QMetaType::Double)
            return QVariant::fromValue<qint32>(qint32(std::llround(AValue.toDouble())));
        // Text that is not a whole number gives 0: " 12 " gives 12, but "12.5" gives 0.
        if (from == QMetaType::QString)
            return QVariant::fromValue<qint32>(AValue.toString().trimmed().toInt());
        return QVariant::fromValue<qint32>(AValue.toInt());
    case TEntityMemberType::LargeInt:
        if (isNull)
            return QVariant::fromValue<qint64>(0);
        if (from == QMetaType::Double)
            return QVariant::fromValue<qint64>(std::llround(AValue.toDouble()));
        return QVariant::fromValue<qint64>(AValue.toLongLong());
    case TEntityMemberType::Double:
        if (isNull)
            return 0.0;
        if (from == QMetaType::QDateTime)
            return TDbDateTime::ToSerial(AValue.toDateTime());
        return AValue.toDouble();
    case TEntityMemberType::Boolean:
        if (isNull)
            return false;
        if (from == QMetaType::QString) {
            const QString s = AValue.toString().trimmed().toLower();
            // "TRUE" and "2" give true; "0", "yes" and empty text give false.
            return s == QLatin1String("true") || (s.toInt() != 0);
        }
        if (from == QMetaType::Double || from == QMetaType::Int || from == QMetaType::LongLong)
            return AValue.toDouble() != 0.0;
        return AValue.toBool();
    case TEntityMemberType::DateTime: {
        if (isNull)
            return TDbDateTime::Zero();
        if (from == QMetaType::QDateTime)
            return AValue.toDateTime();
        if (from == QMetaType::QDate)
            return QDateTime(AValue.toDate(), QTime(0, 0));
        if (from == QMetaType::Double || from == QMetaType::Int || from == QMetaType::LongLong)
            return TDbDateTime::FromSerial(AValue.toDouble());
        const QDateTime dt = AValue.toDateTime();
        // A value that cannot be read as a date-time becomes date-time 0, the same as NULL.
        return dt.isValid() ? dt : TDbDateTime::Zero();
    }
    case TEntityMemberType::String:
        if (isNull)
            return QString();
        if (from == QMetaType::QByteArray)
            return QString::fromUtf8(AValue.toByteArray());
        return AValue.toString();
    case TEntityMemberType::Bytes:
        if (isNull)
            return QByteArray();
        if (from == QMetaType::QString)
            return AValue.toString().toUtf8();
        return AValue.toByteArray();
    // The one type that keeps a NULL as it came.
    case TEntityMemberType::Variant:
        return AValue;
    }
    return AValue;
}

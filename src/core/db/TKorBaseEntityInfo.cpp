/*
 * Moves values between a record and a dataset, or between two records, by walking the member list
 * of the entity class instead of naming fields. Each operation asks for that class first and gives
 * an empty, invalid or false result when there is none. Members are matched by name, so one that
 * the other side lacks is skipped and keeps its value. Copying to another record is the same walk
 * started from the other side.
 */
#include "core/db/TKorBaseEntityInfo.h"

#include "core/db/EDbError.h"
#include "core/db/TDbDataSet.h"
#include "core/db/TMemberExpression.h"
#include "core/util/TProcedure.h"

#include <QStringList>

const TEntityClassInfo &TKorBaseEntityInfo::StaticClassInfo()
{
    // Built on the first call, so it is ready even when another file's static initialisation asks
    // for it; the returned reference stays valid.
    static const TEntityClassInfo info(QStringLiteral("TKorBaseEntityInfo"), nullptr);
    return info;
}

namespace {
QString SafeDisplayText(const TDbField *AField)
{
    // Used while an error is being reported: a second failure here must not cut that report short,
    // so it becomes an empty text.
    try {
        return AField->DisplayText();
    } catch (const EDbError &) {
        return QString();
    }
}
}

QString TKorBaseEntityInfo::ReadFromDataset(TDbDataSet *ADataset)
{
    const TEntityClassInfo *cls = GetEntityInfoClass();
    if (!cls || !ADataset)
        return QString();
    QStringList names;
    for (const TEntityMember &m : cls->Members()) {
        TDbField *field = ADataset->FindField(m.Name);
        if (!field)
            continue;
        QVariant value;
        try {
            value = field->Value();
        } catch (const EDbError &e) {
            QStringList lines;
            lines << e.Message() << QString()
                  << QStringLiteral("记录编号：%1/%2").arg(ADataset->RecNo()).arg(ADataset->RecordCount());
            // The first column helps the user find the record; it is left out when it is itself
            // the failing field, which is named below anyway.
            if (ADataset->FieldCount() > 0 && ADataset->Field(0) != field)
                lines << QStringLiteral("关键字段：%1=%2")
                             .arg(ADataset->Field(0)->FieldName(), SafeDisplayText(ADataset->Field(0)));
            lines << QStringLiteral("问题字段：%1=%2").arg(field->FieldName(), SafeDisplayText(field));
            TProcedure::MsgBox(
                nullptr, lines.join(QLatin1Char('\n')), MB_ERROR, QStringLiteral("读取DataSet记录时异常"));
            // After the message the member is still set, to an invalid value, and its name still
            // joins the result; the loop goes on with the next column.
            value = QVariant();
        }
        m.Set(this, value);
        names.append(m.Name);
    }
    return names.join(QLatin1Char(','));
}

bool TKorBaseEntityInfo::ClearEntityInfo()
{
    const TEntityClassInfo *cls = GetEntityInfoClass();
    if (!cls)
        return false;
    for (const TEntityMember &m : cls->Members())
        m.SetRaw(this, m.EmptyValue());
    return true;
}

QString TKorBaseEntityInfo::CopyFromOtherInfo(const TKorBaseEntityInfo *AOtherInfo, const QString &AMemberExpression)
{
    if (!AOtherInfo)
        return QString();
    const TEntityClassInfo *mine = GetEntityInfoClass();
    const TEntityClassInfo *other = AOtherInfo->GetEntityInfoClass();
    if (!mine || !other)
        return QString();
    QStringList names;
    for (const TEntityMember &m : mine->Members()) {
        if (!TMemberExpression::IsSelected(m.Name, AMemberExpression))
            continue;
        const TEntityMember *src = other->FindMember(m.Name);
        if (!src)
            continue;
        m.Set(this, src->Get(AOtherInfo));
        names.append(m.Name);
    }
    return names.join(QLatin1Char(','));
}

QString TKorBaseEntityInfo::CopyToOtherInfo(TKorBaseEntityInfo *AOtherInfo, const QString &AMemberExpression) const
{
    return AOtherInfo ? AOtherInfo->CopyFromOtherInfo(this, AMemberExpression) : QString();
}

QVariant TKorBaseEntityInfo::MemberValue(const QString &AName) const
{
    const TEntityClassInfo *cls = GetEntityInfoClass();
    const TEntityMember *m = cls ? cls->FindMember(AName) : nullptr;
    return m ? m->Get(this) : QVariant();
}

bool TKorBaseEntityInfo::SetMemberValue(const QString &AName, const QVariant &AValue)
{
    const TEntityClassInfo *cls = GetEntityInfoClass();
    const TEntityMember *m = cls ? cls->FindMember(AName) : nullptr;
    if (!m)
        return false;
    // The result tells only that the member exists, not how it took the value.
    m->Set(this, AValue);
    return true;
}

/*
 * Moves single option fields between memory and an ini section, the operation argument choosing
 * the direction. The plain kinds give accessKey a pair of TxIniFileObject member functions and a
 * policy for writing defaults; date-times take their own path because reading them needs a range
 * check, and a rectangle is handled as four integers. Nothing is kept here between calls.
 */
#include "core/ini/TzIniOptions.h"

#include "core/ini/TxIniFileObject.h"

namespace {
// 0001-01-01 and one past 9999-12-31 as days since 1899-12-30.
constexpr double MinDateTime = -693593.0;
// Exclusive, so that times on the last day still pass: 2958465.75 is 18:00 on 9999-12-31.
constexpr double EndDateTime = 2958466.0;

enum TDefaultOnWrite { KeepDefault, DeleteDefault };

// The rule all plain kinds share: reading takes ADefault for an absent or unusable key;
// writing stores the field, or with DeleteDefault removes the key when the field holds ADefault.
// The kinds without a default argument pass the field itself as ADefault.
template <class T, class TRead, class TWrite>
void accessKey(TxIniFileObject &AIni, TReadOrWrite AOperation, const QString &ASection, T &AField, const QString &AKey,
    const T ADefault, TDefaultOnWrite AOnWrite, TRead ARead, TWrite AWrite)
{
    if (AOperation == rwRead)
        AField = (AIni.*ARead)(ASection, AKey, ADefault);
    else if (AOnWrite == DeleteDefault && AField == ADefault)
        AIni.DeleteKey(ASection, AKey);
    else
        (AIni.*AWrite)(ASection, AKey, AField);
}
} // namespace

void TzIniOptionSection::AccessBool(
    TxIniFileObject &AIni, TReadOrWrite AOperation, const QString &ASection, bool &AField, const QString &AKey)
{
    // Field and default are the same value here, so DeleteDefault would remove the key on every
    // write.
    accessKey(AIni, AOperation, ASection, AField, AKey, AField, KeepDefault, &TxIniFileObject::ReadBool,
        &TxIniFileObject::WriteBool);
}

void TzIniOptionSection::AccessBoolDef(TxIniFileObject &AIni, TReadOrWrite AOperation, const QString &ASection,
    bool &AField, const QString &AKey, bool ADefault)
{
    accessKey(AIni, AOperation, ASection, AField, AKey, ADefault, DeleteDefault, &TxIniFileObject::ReadBool,
        &TxIniFileObject::WriteBool);
}

void TzIniOptionSection::AccessInteger(TxIniFileObject &AIni, TReadOrWrite AOperation, const QString &ASection,
    qint32 &AField, const QString &AKey, qint32 ADefault)
{
    accessKey(AIni, AOperation, ASection, AField, AKey, ADefault, KeepDefault, &TxIniFileObject::ReadInteger,
        &TxIniFileObject::WriteInteger);
}

void TzIniOptionSection::AccessIntegerDef(TxIniFileObject &AIni, TReadOrWrite AOperation, const QString &ASection,
    qint32 &AField, const QString &AKey, qint32 ADefault)
{
    // Callers need the same ADefault in both directions: if 5 is left out as the default and
    // reading passes 7, the field comes back as 7.
    accessKey(AIni, AOperation, ASection, AField, AKey, ADefault, DeleteDefault, &TxIniFileObject::ReadInteger,
        &TxIniFileObject::WriteInteger);
}

void TzIniOptionSection::AccessStringDef(TxIniFileObject &AIni, TReadOrWrite AOperation, const QString &ASection,
    QString &AField, const QString &AKey, const QString &ADefault)
{
    // ReadString trims, so spaces around the field's value do not survive a round trip.
    accessKey(AIni, AOperation, ASection, AField, AKey, ADefault, DeleteDefault, &TxIniFileObject::ReadString,
        &TxIniFileObject::WriteString);
}

void TzIniOptionSection::AccessDateTime(
    TxIniFileObject &AIni, TReadOrWrite AOperation, const QString &ASection, double &AField, const QString &AKey)
{
    if (AOperation == rwWrite) {
        AIni.WriteFloat(ASection, AKey, AField);
        return;
    }
    const double value = AIni.ReadFloat(ASection, AKey, AField);
    // A stored 3000000 fails the upper bound and leaves the field as it was.
    if (value >= MinDateTime && value < EndDateTime)
        AField = value;
}

void TzIniOptionSection::AccessWect(
    TxIniFileObject &AIni, TReadOrWrite AOperation, const QString &ASection, TWect &AField, const QString &AKey)
{
    // Each part falls back alone: with only AKey + "_Left" in the file, Left changes and the other
    // three keep their values.
    AccessInteger(AIni, AOperation, ASection, AField.Left, AKey + QStringLiteral("_Left"), AField.Left);
    AccessInteger(AIni, AOperation, ASection, AField.Top, AKey + QStringLiteral("_Top"), AField.Top);
    AccessInteger(AIni, AOperation, ASection, AField.Width, AKey + QStringLiteral("_Width"), AField.Width);
    AccessInteger(AIni, AOperation, ASection, AField.Height, AKey + QStringLiteral("_Height"), AField.Height);
}

/*
 * Moves single option fields between memory and an ini file, with one call serving both
 * directions: AOperation decides whether the field is filled or stored. A section can therefore
 * name each field and key once and use the same list for loading and saving. The Def variants for
 * bool, integer and string delete a key whose value equals its default, while the plain variants
 * write the value even then.
 */
#include "settings/TzIniOptions.h"

#include "settings/TxIniFileObject.h"

namespace {
// 0001-01-01 and one past 9999-12-31 as days since 1899-12-30.
constexpr double MinDateTime = -693593.0;
// The upper bound is exclusive so that every time on the last day passes: 2958465.75 (18:00) is
// accepted, 2958466.0 is not.
constexpr double EndDateTime = 2958466.0;
} // namespace

void TzIniOptionSection::AccessBool(TxIniFileObject &AIni, TReadOrWrite AOperation, const QString &ASection,
                                    bool &AField, const QString &AKey)
{
    // The field's current value is the fallback for a missing key, so it must be initialised
    // before loading.
    if (AOperation == rwRead)
        AField = AIni.ReadBool(ASection, AKey, AField);
    else
        AIni.WriteBool(ASection, AKey, AField);
}

void TzIniOptionSection::AccessBoolDef(TxIniFileObject &AIni, TReadOrWrite AOperation, const QString &ASection,
                                       bool &AField, const QString &AKey, bool ADefault)
{
    // Storing nothing for a default value lets a later change of ADefault reach everyone who kept
    // the default. With ADefault true, a true field deletes the key and a false one is written.
    if (AOperation == rwRead)
        AField = AIni.ReadBool(ASection, AKey, ADefault);
    else if (AField == ADefault)
        AIni.DeleteKey(ASection, AKey);
    else
        AIni.WriteBool(ASection, AKey, AField);
}

void TzIniOptionSection::AccessInteger(TxIniFileObject &AIni, TReadOrWrite AOperation, const QString &ASection,
                                       qint32 &AField, const QString &AKey, qint32 ADefault)
{
    // ADefault matters for reading only; a field equal to it is still written.
    if (AOperation == rwRead)
        AField = AIni.ReadInteger(ASection, AKey, ADefault);
    else
        AIni.WriteInteger(ASection, AKey, AField);
}

void TzIniOptionSection::AccessIntegerDef(TxIniFileObject &AIni, TReadOrWrite AOperation, const QString &ASection,
                                          qint32 &AField, const QString &AKey, qint32 ADefault)
{
    if (AOperation == rwRead)
        AField = AIni.ReadInteger(ASection, AKey, ADefault);
    else if (AField == ADefault)
        AIni.DeleteKey(ASection, AKey);
    else
        AIni.WriteInteger(ASection, AKey, AField);
}

void TzIniOptionSection::AccessStringDef(TxIniFileObject &AIni, TReadOrWrite AOperation, const QString &ASection,
                                         QString &AField, const QString &AKey, const QString &ADefault)
{
    if (AOperation == rwRead)
        AField = AIni.ReadString(ASection, AKey, ADefault);
    else if (AField == ADefault)
        AIni.DeleteKey(ASection, AKey);
    else
        AIni.WriteString(ASection, AKey, AField);
}

void TzIniOptionSection::AccessDateTime(TxIniFileObject &AIni, TReadOrWrite AOperation, const QString &ASection,
                                        double &AField, const QString &AKey)
{
    if (AOperation == rwWrite) {
        AIni.WriteFloat(ASection, AKey, AField);
        return;
    }
    const double value = AIni.ReadFloat(ASection, AKey, AField);
    // A value out of range leaves the field as it was. NaN fails both comparisons, so it is
    // dropped too.
    if (value >= MinDateTime && value < EndDateTime)
        AField = value;
}

void TzIniOptionSection::AccessWect(TxIniFileObject &AIni, TReadOrWrite AOperation, const QString &ASection,
                                    TWect &AField, const QString &AKey)
{
    // One rectangle takes four keys: AKey "Main" gives "Main_Left", "Main_Top", "Main_Width" and
    // "Main_Height". Each part falls back to its own current value, so one missing key does not
    // disturb the other three.
    AccessInteger(AIni, AOperation, ASection, AField.Left, AKey + QStringLiteral("_Left"), AField.Left);
    AccessInteger(AIni, AOperation, ASection, AField.Top, AKey + QStringLiteral("_Top"), AField.Top);
    AccessInteger(AIni, AOperation, ASection, AField.Width, AKey + QStringLiteral("_Width"), AField.Width);
    AccessInteger(AIni, AOperation, ASection, AField.Height, AKey + QStringLiteral("_Height"), AField.Height);
}

#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>
#include <vector>

class TxIniFileObject; // an ini file opened on a path (the ini engine)

enum TReadOrWrite { rwRead, rwWrite };

struct TWect
{
    qint32 Left = 0;
    qint32 Top = 0;
    qint32 Width = 0;
    qint32 Height = 0;
};

// One section of an options object: reads or writes all its fields.
class TzIniOptionSection
{
public:
    virtual ~TzIniOptionSection() = default;
    virtual void AccessIni(TxIniFileObject &AIni, TReadOrWrite AOperation) = 0;

    // One field each. Reading a key that is absent or no number gives the default; the kinds
    // without a default argument take the field's current value as default. The "Def" kinds
    // delete the key instead of writing the default.
    static void AccessBool(
        TxIniFileObject &AIni, TReadOrWrite AOperation, const QString &ASection, bool &AField, const QString &AKey);
    static void AccessBoolDef(TxIniFileObject &AIni, TReadOrWrite AOperation, const QString &ASection, bool &AField,
        const QString &AKey, bool ADefault);
    static void AccessInteger(TxIniFileObject &AIni, TReadOrWrite AOperation, const QString &ASection, qint32 &AField,
        const QString &AKey, qint32 ADefault);
    static void AccessIntegerDef(TxIniFileObject &AIni, TReadOrWrite AOperation, const QString &ASection,
        qint32 &AField, const QString &AKey, qint32 ADefault);
    static void AccessStringDef(TxIniFileObject &AIni, TReadOrWrite AOperation, const QString &ASection,
        QString &AField, const QString &AKey, const QString &ADefault);
    // Days since 1899-12-30, the fraction being the time of day; a value outside the years
    // 1 to 9999 reads as no date-time.
    static void AccessDateTime(
        TxIniFileObject &AIni, TReadOrWrite AOperation, const QString &ASection, double &AField, const QString &AKey);
    // The keys AKey + "_Left", "_Top", "_Width", "_Height".
    static void AccessWect(
        TxIniFileObject &AIni, TReadOrWrite AOperation, const QString &ASection, TWect &AField, const QString &AKey);
};

// An options object: its sections in creation order (owning).
class TzIniOptions
{
public:
    virtual ~TzIniOptions() = default;

    template <class TSection> TSection *CreateByClass_AsPointer()
    {
        auto section = std::make_unique<TSection>();
        TSection *p = section.get();
        FList.push_back(std::move(section));
        return p;
    }

    void AccessAll(TxIniFileObject &AIni, TReadOrWrite AOperation)
    {
        for (auto &section : FList)
            section->AccessIni(AIni, AOperation);
    }

    virtual void AccessIni(TxIniFileObject &AIni, TReadOrWrite AOperation) { }

protected:
    std::vector<std::unique_ptr<TzIniOptionSection>> FList;
};

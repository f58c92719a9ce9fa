#pragma once

#include <QtGlobal>
#include <memory>
#include <vector>

class TxIniFileObject; // an ini file opened on a path (the ini engine)

enum TReadOrWrite { rwRead, rwWrite };

struct TWect {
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
};

// An options object: its sections in creation order (owning).
class TzIniOptions
{
public:
    virtual ~TzIniOptions() = default;

    template<class TSection>
    TSection *CreateByClass_AsPointer()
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

    virtual void AccessIni(TxIniFileObject &AIni, TReadOrWrite AOperation) {}

protected:
    std::vector<std::unique_ptr<TzIniOptionSection>> FList;
};

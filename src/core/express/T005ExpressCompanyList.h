#pragma once

#include <QList>
#include <QString>

class T005ExpressCompany;

// The express companies of the resource "005_ExpressCompany", in resource order. Owns them.
class T005ExpressCompanyList
{
public:
    T005ExpressCompanyList() = default;
    ~T005ExpressCompanyList();
    T005ExpressCompanyList(const T005ExpressCompanyList &) = delete;
    T005ExpressCompanyList &operator=(const T005ExpressCompanyList &) = delete;

    // Clears the list and reads the resource: one company per section "number-name" with the
    // key "url"; sections without both parts or with a number below 1 are skipped.
    void ReadFromRes();
    // The same from an ini text.
    void ReadFromText(const QString &AIniText);
    void Clear();

    int Count() const { return int(FItems.size()); }
    T005ExpressCompany *Items(int AIndex) const { return FItems.at(AIndex); }

    // The first company with the number, or none.
    T005ExpressCompany *Find_ByCompanyID(qint32 ACompanyID) const;
    // Its full name, or empty.
    QString GetCompanyName_ByCompanyID(qint32 ACompanyID) const;

private:
    QList<T005ExpressCompany *> FItems;
};

// The one list of the run, filled from the resource when the application object is made.
extern T005ExpressCompanyList *ExpressCompanyList;

/*
 * Holds the one list of express companies and fills it from an ini resource while the application
 * object is being constructed. Code that runs earlier finds the list empty. Each read replaces the
 * former content, so company pointers are good only until the next read or Clear.
 */
#include "core/express/T005ExpressCompanyList.h"

#include "core/express/T005ExpressCompany.h"
#include "core/update/TMemIniText.h"
#include "core/util/TxRes.h"

#include <QCoreApplication>

namespace {
// A static inside a function is built at its first use, so the global pointer below can take its
// address whatever the order in which globals are initialised.
T005ExpressCompanyList &theList()
{
    static T005ExpressCompanyList list;
    return list;
}

// Before any window exists: every mini-app's code is in the program, so the list is read
// in every run; it is a few lines of text.
void readCompanies()
{
    theList().ReadFromRes();
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(readCompanies)

T005ExpressCompanyList *ExpressCompanyList = &theList();

T005ExpressCompanyList::~T005ExpressCompanyList()
{
    Clear();
}

void T005ExpressCompanyList::Clear()
{
    qDeleteAll(FItems);
    FItems.clear();
}

void T005ExpressCompanyList::ReadFromRes()
{
    ReadFromText(TxRes::LoadText(QStringLiteral("005_ExpressCompany")));
}

void T005ExpressCompanyList::ReadFromText(const QString &AIniText)
{
    Clear();
    const TMemIniText ini(AIniText);
    for (const QString &section : ini.SectionNames()) {
        // Only the first dash separates, so "2-A-B" gives number 2 and name "A-B", while "-5-X"
        // has an empty number part and is skipped.
        const qsizetype dash = section.indexOf(QLatin1Char('-'));
        if (dash < 0)
            continue;
        const QString numberPart = section.left(dash).trimmed();
        const QString namePart = section.mid(dash + 1).trimmed();
        if (numberPart.isEmpty() || namePart.isEmpty())
            continue;
        // Text that is no number converts to 0 and falls to the same test as numbers below 1.
        const qint32 id = numberPart.toInt();
        if (id < 1)
            continue;
        auto *company = new T005ExpressCompany;
        company->CompanyID = id;
        company->CompanyName = namePart;
        // A section without the key still makes a company; its template is empty, and so is the
        // address built from it.
        company->LinkUrlTemplate = ini.ReadString(section, QStringLiteral("url"), QString());
        FItems.append(company);
    }
}

T005ExpressCompany *T005ExpressCompanyList::Find_ByCompanyID(qint32 ACompanyID) const
{
    for (T005ExpressCompany *company : FItems)
        if (company->CompanyID == ACompanyID)
            return company;
    return nullptr;
}

QString T005ExpressCompanyList::GetCompanyName_ByCompanyID(qint32 ACompanyID) const
{
    const T005ExpressCompany *company = Find_ByCompanyID(ACompanyID);
    return company ? company->CompanyName : QString();
}

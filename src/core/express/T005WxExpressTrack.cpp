/*
 * Stores one shipment, reads it back and turns it into the message text. The database methods
 * return false without a connection object and clear its SQL text and parameters before they set
 * up their own statement. The message methods use the members as they stand: the company number
 * leads to the entry in ExpressCompanyList that supplies the header, number and link lines.
 */
#include "core/express/T005WxExpressTrack.h"

#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbDataSet.h"
#include "core/express/T005ExpressCompany.h"
#include "core/express/T005ExpressCompanyList.h"
#include "core/express/T005WxExpressUtils.h"
#include "core/express/TMyUtil.h"

#include <QStringList>
#include <memory>

KOR_ENTITY_DEFINE(TEntity_005_WxExpressTrack, TMyEntityInfo, KOR_MEMBER(TrackID), KOR_MEMBER(CompanyID),
    KOR_MEMBER(WayBillNo), KOR_MEMBER(ReceiverAddress), KOR_MEMBER(Freight), KOR_MEMBER(CreationDateTime),
    KOR_MEMBER(Remark))

KOR_ENTITY_DEFINE(T005WxExpressTrack, TEntity_005_WxExpressTrack)

const char *const T005WxExpressTrack::TableName = "t_005_WxExpress_Track";

namespace {
const QString CrLf = QStringLiteral("\r\n");

// The last line gets its CR LF too; breaks inside an item stay as they are.
QString joinLines(const QStringList &ALines)
{
    QString text;
    for (const QString &line : ALines)
        text += line + CrLf;
    return text;
}
} // namespace

bool T005WxExpressTrack::DB_Insert()
{
    // Resetting the key first makes an early return leave 0 instead of the key of an earlier
    // insert.
    TrackID = 0;
    if (!AnyDB)
        return false;
    AnyDB->ClearSqlTextAndParams();
    AnyDB->AddInParams_FromObject(this, QStringLiteral("all"));
    TrackID = AnyDB->DoInsert_ReturnNewNextID(QLatin1String(TableName), QStringLiteral("TrackID"));
    return TrackID > 0;
}

bool T005WxExpressTrack::Load_ByID(qint32 ATrackID)
{
    if (!AnyDB)
        return false;
    AnyDB->ClearSqlTextAndParams();
    return LoadSingleRecord_ByID(
        QStringLiteral("select * from t_005_WxExpress_Track"), QStringLiteral("TrackID"), ATrackID);
}

bool T005WxExpressTrack::Load_Last_ByCompanyID(qint32 ACompanyID)
{
    if (!AnyDB)
        return false;
    AnyDB->ClearSqlTextAndParams();
    // "first 1" is Firebird's row limit; together with the descending order it picks the highest
    // key, and without that order it could be any row of the company.
    AnyDB->AddSqlText(QStringLiteral("select first 1 * from t_005_WxExpress_Track"));
    AnyDB->AddSqlText(QStringLiteral("where CompanyID=:CompanyID"));
    AnyDB->AddSqlText(QStringLiteral("order by TrackID desc"));
    AnyDB->AddWhereParam(QStringLiteral("CompanyID"), ACompanyID);
    std::unique_ptr<TDbDataSet> ds(AnyDB->DoSelect_DataSet());
    // The members are written only after this check, so a company without shipments leaves the
    // object as it was.
    if (!ds || !ds->Active() || ds->IsEmpty())
        return false;
    ReadFromDataset(ds.get());
    return true;
}

QString T005WxExpressTrack::MakeText_WxCode() const
{
    const T005ExpressCompany *company = ExpressCompanyList->Find_ByCompanyID(CompanyID);
    if (!company)
        return QString();
    QStringList lines;
    lines << company->GetLine_Header();
    // The empty strings put in before each part become the blank lines of the message. An address
    // of nothing but spaces drops out together with its blank line.
    if (!ReceiverAddress.trimmed().isEmpty())
        lines << QString() << TMyUtil::GetLine_ReceiverAddress(ReceiverAddress);
    lines << QString() << company->GetLine_WaybillNo(WayBillNo);
    lines << QString() << company->GetLine_LinkUrl(WayBillNo);
    lines << QString();
    // The warning is for company number 1 only, for example with "SF123456789012", which has 14
    // characters. The message still carries the number as stored.
    if (CompanyID == 1 && T005WxExpressUtils::IsShortSFWaybillNo(WayBillNo)) {
        const QString stars(72, QLatin1Char('*'));
        lines << stars << QStringLiteral("***** 您填写的顺丰快递单号为14位，正确的快递单号为15位，请检查修正 *****")
              << stars << QString();
    }
    // An invalid date leaves nothing after the label.
    lines << QStringLiteral("寄件日期：") + CreationDateTime.toString(QStringLiteral("yyyy-MM-dd"));
    return joinLines(lines);
}

QString T005WxExpressTrack::MakeText_WxCodeWithRemark() const
{
    const QString wxCode = MakeText_WxCode();
    if (wxCode.isEmpty())
        return QString();
    QStringList items;
    items << QString() << wxCode;
    // The message already ends in CR LF and gets another when joined, so with the empty item two
    // blank lines stand above the remark. A remark with line breaks starts on its own line below
    // the label, a single-line one right behind it.
    if (!Remark.isEmpty()) {
        items << QString();
        // The memos of this platform break lines with LF alone.
        if (Remark.contains(QLatin1Char('\r')) || Remark.contains(QLatin1Char('\n')))
            items << QStringLiteral("备注：") + CrLf + Remark;
        else
            items << QStringLiteral("备注：") + Remark;
    }
    return joinLines(items);
}

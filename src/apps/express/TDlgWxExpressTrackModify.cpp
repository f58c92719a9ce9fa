/*
 * Edits one stored shipment through controls bound to a dataset. The constructor wires the
 * controls to FDQuery1 by way of DataSource1, Init opens the row with the given key, and OK posts
 * it and marks the table as changed. Init has to succeed before the dialog is run, since until
 * then the controls have no row to show. Posting happens in the OK handler alone, so cancelling
 * sends nothing to the database.
 */
#include "apps/express/TDlgWxExpressTrackModify.h"

#include "core/db/EDbError.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbDataSet.h"
#include "core/db/TDbDataSource.h"
#include "core/express/T005ExpressCompanyList.h"
#include "core/express/T005WxExpressTrack.h"
#include "core/util/TProcedure.h"
#include "gui/views/TDBEdit.h"
#include "gui/views/TDBMemo.h"
#include "gui/views/TTableChangeCounter.h"

#include <QLabel>
#include <QLineEdit>

namespace {
// ARight is the label's right edge: with left = 100 the callers pass 92, so the label spans 2 to
// 92 and leaves a gap of 8 before its field.
void rightLabel(QWidget *AParent, const QString &AText, int ARight, int ATop)
{
    auto *label = new QLabel(AText, AParent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(ARight - 90, ATop, 90, 22);
}
} // namespace

TDlgWxExpressTrackModify::TDlgWxExpressTrackModify(QWidget *AOwner)
    : TBaseDlgOKCancel(AOwner)
{
    setWindowTitle(QStringLiteral("修改"));
    SetClientSize(560, 400);
    FDQuery1 = new TDbDataSet(this);
    FDQuery1->setObjectName(QStringLiteral("FDQuery1"));
    DataSource1 = new TDbDataSource(this, FDQuery1);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));

    QWidget *client = ClientArea();
    const int left = 100;
    const int width = 420;
    rightLabel(client, QStringLiteral("快递公司"), left - 8, 24);
    // A plain line edit, as the row holds only the company's ID; Init looks the name up and fills
    // it in.
    edtCompanyName = new QLineEdit(client);
    edtCompanyName->setObjectName(QStringLiteral("edtCompanyName"));
    edtCompanyName->setReadOnly(true);
    edtCompanyName->setGeometry(left, 24, 200, 22);

    rightLabel(client, QStringLiteral("快递单号"), left - 8, 56);
    edtWaybillNo = new TDBEdit(client);
    edtWaybillNo->setObjectName(QStringLiteral("edtWaybillNo"));
    edtWaybillNo->setGeometry(left, 56, 260, 22);
    edtWaybillNo->SetDataSource(DataSource1);
    edtWaybillNo->SetDataField(QStringLiteral("WAYBILLNO"));

    rightLabel(client, QStringLiteral("收件信息"), left - 8, 88);
    MemoReceiverAddress = new TDBMemo(client);
    MemoReceiverAddress->setObjectName(QStringLiteral("MemoReceiverAddress"));
    MemoReceiverAddress->setGeometry(left, 88, width, 110);
    MemoReceiverAddress->SetDataSource(DataSource1);
    MemoReceiverAddress->SetDataField(QStringLiteral("RECEIVERADDRESS"));

    rightLabel(client, QStringLiteral("备  注"), left - 8, 210);
    MemoRemark = new TDBMemo(client);
    MemoRemark->setObjectName(QStringLiteral("MemoRemark"));
    MemoRemark->setGeometry(left, 210, width, 110);
    MemoRemark->SetDataSource(DataSource1);
    MemoRemark->SetDataField(QStringLiteral("REMARK"));

    rightLabel(client, QStringLiteral("寄件时间"), left - 8, 334);
    edtCreationDateTime = new TDBEdit(client);
    edtCreationDateTime->setObjectName(QStringLiteral("edtCreationDateTime"));
    edtCreationDateTime->setGeometry(left, 334, 200, 22);
    edtCreationDateTime->SetDataReadOnly(true);
    edtCreationDateTime->SetDataSource(DataSource1);
    edtCreationDateTime->SetDataField(QStringLiteral("CREATIONDATETIME"));
}

// False without a database, when the query fails or when no row has this key.
bool TDlgWxExpressTrackModify::Init(qint32 ATrackID)
{
    if (!AnyDB)
        return false;
    // AnyDB is shared, so SQL text and parameters left from an earlier query are cleared first.
    AnyDB->ClearSqlTextAndParams();
    if (!AnyDB->OpenDataSet_ByID(
            FDQuery1, QLatin1String(T005WxExpressTrack::TableName), QStringLiteral("TrackID"), ATrackID)
        || FDQuery1->IsEmpty())
        return false;
    // The sending time is locked on the field as well as in its edit box, so it can be read here
    // but not changed.
    if (TDbField *created = FDQuery1->FindField(QStringLiteral("CREATIONDATETIME"))) {
        created->SetDisplayFormat(QStringLiteral("YYYY-MM-DD hh:nn"));
        created->SetReadOnly(true);
    }
    const TDbField *company = FDQuery1->FindField(QStringLiteral("COMPANYID"));
    // A missing COMPANYID field is looked up as company 0.
    edtCompanyName->setText(ExpressCompanyList->GetCompanyName_ByCompanyID(company ? company->AsInteger() : 0));
    edtWaybillNo->setFocus();
    return true;
}

void TDlgWxExpressTrackModify::btnOKClick()
{
    TBaseDlgOKCancel::btnOKClick();
    // The dialog closes with OK either way; a failed post is shown first.
    SetModalResult(mrOk);
    try {
        // Typing in a bound control may have started the edit already. If not, it is started here,
        // so OK posts the row even when nothing was changed.
        if (!FDQuery1->IsEditing())
            FDQuery1->Edit();
        if (FDQuery1->IsEditing()) {
            FDQuery1->Post();
            // Comes after Post, which leaves by an exception when it fails, so a failed save does
            // not mark the table.
            TTableChangeCounter::MarkChanged(QLatin1String(T005WxExpressTrack::TableName));
        }
    } catch (const EDbError &e) {
        // Drops the pending edit, so the dataset is not left in edit state when the dialog closes.
        if (FDQuery1->IsEditing())
            FDQuery1->Cancel();
        TProcedure::MsgBox(
            this, QStringLiteral("出现错误提示，内容如下：#13#10") + e.Message(), MB_ERROR, QStringLiteral("错误提示"));
    }
}

// True means the dialog was closed with OK, which includes a post that failed and was reported;
// false means cancelled or no such row.
bool TDlgWxExpressTrackModify_UI::Show(QWidget *AOwner, qint32 ATrackID)
{
    TDlgWxExpressTrackModify dlg(AOwner);
    if (!dlg.Init(ATrackID))
        return false;
    return dlg.exec() == QDialog::Accepted;
}

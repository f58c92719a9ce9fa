/*
 * Lists the stored shipments in a grid and starts the dialogs that add, view, change, repeat or
 * delete one. The load methods assemble the SQL from lines and pass it to OpenLines, which puts it
 * into AnyDB and has the base class open it. The actions on a row first stop when there are no
 * records, then work on the current one. After a dialog reports a new ID or a change, the rows are
 * read again, so the grid shows what is stored.
 */
#include "apps/express/TFrameWxExpressTrackGrid.h"

#include "apps/express/TDlgWaitingForDup.h"
#include "apps/express/TDlgWxExpressTrack.h"
#include "apps/express/TDlgWxExpressTrackModify.h"
#include "apps/express/TDlgWxExpressTrackView.h"
#include "core/config/TClassRegistry.h"
#include "core/config/TVendorSettings.h"
#include "core/db/EDbError.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbDataSource.h"
#include "core/express/T005ExpressCompanyList.h"
#include "core/express/T005WxExpressTrackDataSet.h"
#include "core/util/TProcedure.h"
#include "gui/grid/TDBGrid.h"
#include "gui/grid/TDBGridHelper.h"
#include "gui/views/TDataSetTranslator.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

MINIAPPS_REGISTER_CLASS(TFrameWxExpressTrackGrid);

namespace {
// The select and the order are kept apart so that a where line can be put between them.
const QString SelectLine = QStringLiteral("select * from t_005_WxExpress_Track");
const QString OrderLine = QStringLiteral("order by TrackID");
} // namespace

TFrameWxExpressTrackGrid::TFrameWxExpressTrackGrid(QWidget *AParent)
    : TBaseFrameDataGrid(AParent)
{
    FDQuery1 = new TDbDataSet(this);
    FDQuery1->setObjectName(QStringLiteral("FDQuery1"));
    FDQuery1->SetSQLText(QStringLiteral("select * from T_005_WxExpress_Track"));
    // Declares the calculated fields; the CalcFields callback set below fills them in, and the
    // column list further down refers to them by their Calc_ names.
    T005WxExpressTrackDataSet::DeclareCalcFields(FDQuery1);
    FDQuery1->AddField(QStringLiteral("TRACKID"), TFieldType::ftInteger)->SetRequired(true);
    FDQuery1->AddField(QStringLiteral("COMPANYID"), TFieldType::ftInteger);
    FDQuery1->AddField(QStringLiteral("WAYBILLNO"), TFieldType::ftString, 30);
    FDQuery1->AddField(QStringLiteral("RECEIVERADDRESS"), TFieldType::ftString, 200);
    FDQuery1->AddField(QStringLiteral("FREIGHT"), TFieldType::ftFloat);
    FDQuery1->AddField(QStringLiteral("CREATIONDATETIME"), TFieldType::ftDateTime);
    FDQuery1->AddField(QStringLiteral("REMARK"), TFieldType::ftString, 500);
    FDQuery1->OnCalcFields = [](TDbDataSet *ds) { T005WxExpressTrackDataSet::CalcFields(ds); };

    DataSource1 = new TDbDataSource(this, FDQuery1);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    DataSetTranslator1 = new TDataSetTranslator(this);
    DataSetTranslator1->setObjectName(QStringLiteral("DataSetTranslator1"));
    DataSetTranslator1->LangStrings1 = QStringList {
        QStringLiteral("TRACKID"),
        QStringLiteral("COMPANYID"),
        QStringLiteral("Calc_CREATIONDATETIME,寄件时间,18,left"),
        QStringLiteral("Calc_RECEIVERADDRESS,收件人地址,80,left"),
        QStringLiteral("Calc_CompanyName,快递公司,12,center"),
        QStringLiteral("WAYBILLNO,快递单号,20,left"),
        QStringLiteral("//FREIGHT,运费,10,right"),
        QStringLiteral("REMARK,备注,80,left"),
    };

    btnAddSF = AddToolButton(QStringLiteral("btnAddSF"), QStringLiteral("顺丰微信填单"), btnBaseSearch);
    btnAddDB = AddToolButton(QStringLiteral("btnAddDB"), QStringLiteral("德邦微信填单"), btnBaseSearch);
    btnOtherExpress = AddToolButton(QStringLiteral("btnOtherExpress"), QStringLiteral("其它快递"), btnBaseSearch);
    btnView = AddToolButton(QStringLiteral("btnView"), QStringLiteral("查看"), btnBaseSearch);
    btnModify = AddToolButton(QStringLiteral("btnModify"), QStringLiteral("修改"), btnBaseSearch);
    btnDuplicate = AddToolButton(QStringLiteral("btnDuplicate"), QStringLiteral("重复寄件"), btnBaseSearch);
    btnDelete = AddToolButton(QStringLiteral("btnDelete"), QStringLiteral("删除"), btnBaseSearch);

    PopupMenuOtherExpress = new QMenu(this);
    PopupMenuOtherExpress->setObjectName(QStringLiteral("PopupMenuOtherExpress"));
    // The menu has this one entry, a notice rather than a command, so it is disabled and has no
    // handler.
    QAction *none = PopupMenuOtherExpress->addAction(
        QStringLiteral("暂无其它快递，请联系%1添加").arg(TVendorSettings::CurrentBrandWord()));
    none->setEnabled(false);

    // 1 and 2 are company IDs that go unchanged to the fill-in dialog, so each must stay with the
    // company its button names.
    connect(btnAddSF, &QToolButton::clicked, this, [this] { Sub_AddRecord(1); });
    connect(btnAddDB, &QToolButton::clicked, this, [this] { Sub_AddRecord(2); });
    connect(btnOtherExpress, &QToolButton::clicked, this, &TFrameWxExpressTrackGrid::btnOtherExpressClick);
    connect(btnView, &QToolButton::clicked, this, &TFrameWxExpressTrackGrid::Sub_View);
    connect(btnModify, &QToolButton::clicked, this, &TFrameWxExpressTrackGrid::Sub_Modify);
    connect(btnDuplicate, &QToolButton::clicked, this, [this] { Sub_Duplicate(); });
    connect(btnDelete, &QToolButton::clicked, this, &TFrameWxExpressTrackGrid::Sub_Delete);

    AfterConstruction();
    // The base search button is still passed to AddToolButton above, so it is hidden here and not
    // removed.
    btnBaseSearch->hide();
    btnBaseToolsBox->hide();
    F_TableName = QStringLiteral("t_005_WxExpress_Track");
    F_KeyFieldName = QStringLiteral("TrackID");
    F_DoubleClickButton = btnView;
}

// Takes the statement line by line and binds the two range ends only if at least one is valid.
// LoadRecords_All leaves both at their default, an invalid QDateTime, so its text without :SS and
// :EE gets no parameters.
bool TFrameWxExpressTrackGrid::OpenLines(const QStringList &ALines, const QDateTime &SS, const QDateTime &EE)
{
    // Text and parameters of an earlier statement would otherwise end up in front of the new
    // lines.
    AnyDB->ClearSqlTextAndParams();
    for (const QString &line : ALines)
        AnyDB->AddSqlText(line);
    if (SS.isValid() || EE.isValid()) {
        AnyDB->AddWhereParam(QStringLiteral("SS"), SS);
        AnyDB->AddWhereParam(QStringLiteral("EE"), EE);
    }
    return Sub_Base_OpenPending();
}

bool TFrameWxExpressTrackGrid::LoadRecords_All()
{
    ClearLastWhereAndTextColor();
    FLastWhere.SetAll();
    return OpenLines({ SelectLine, OrderLine });
}

// The range includes SS and excludes EE. With SS = 1 May 00:00 and EE = 2 May 00:00, a shipment
// made at 23:59:59 on 1 May is found and one made at 00:00 on 2 May is not, so adjoining ranges
// neither overlap nor leave a gap.
bool TFrameWxExpressTrackGrid::LoadRecords_ByDateRange(const QDateTime &SS, const QDateTime &EE)
{
    ClearLastWhereAndTextColor();
    FLastWhere.SetAll();
    return OpenLines(
        { SelectLine, QStringLiteral("where CreationDateTime>=:SS and CreationDateTime<:EE"), OrderLine }, SS, EE);
}

// An ID of zero or less means that nothing was added; the grid then keeps its rows and its
// position.
void TFrameWxExpressTrackGrid::AfterAdd(int ANewID)
{
    if (ANewID > 0)
        RefreshAllRecords_LocateNew(ANewID);
}

int TFrameWxExpressTrackGrid::Sub_AddRecord(qint32 ACompanyID)
{
    const int newID = TDlgWxExpressTrack_UI::Show_ForAdd(this, ACompanyID);
    AfterAdd(newID);
    return newID;
}

int TFrameWxExpressTrackGrid::Sub_Duplicate()
{
    if (Check_IsNoRecords())
        return 0;
    // The ID is read before the waiting window appears, so the shipment repeated is the one that
    // was current at the click.
    const int trackID = GetCurrentTrackID();
    TDlgWaitingForDup_UI::Show(this, QStringLiteral("正在读取旧数据..."), 800);
    const int newID = TDlgWxExpressTrack_UI::Show_ForDuplication(this, trackID);
    AfterAdd(newID);
    return newID;
}

void TFrameWxExpressTrackGrid::Sub_View()
{
    if (Check_IsNoRecords())
        return;
    const int trackID = GetCurrentTrackID();
    // Looking at a shipment costs no reload; the rows are read again only if it was changed from
    // within the viewer.
    if (trackID > 0 && TDlgWxExpressTrackView_UI::Show(this, trackID))
        RefreshAllRecords_HoldOld();
}

void TFrameWxExpressTrackGrid::Sub_Modify()
{
    if (Check_IsNoRecords())
        return;
    // Cancelling the dialog leaves the grid as it is, without another query.
    if (TDlgWxExpressTrackModify_UI::Show(this, GetCurrentTrackID()))
        RefreshAllRecords_HoldOld();
}

void TFrameWxExpressTrackGrid::Sub_Delete()
{
    if (Check_IsNoRecords())
        return;
    // The name is looked up by the row's company ID, and the question is put together before
    // Delete, while the row is still there to be read.
    const QString company = ExpressCompanyList->GetCompanyName_ByCompanyID(
        FDQuery1->FieldByName(QStringLiteral("CompanyID"))->AsInteger());
    // The two-argument form of arg fills %1 and %2 in one pass, so a percent sign within the
    // company name is not taken for a placeholder. The empty string separates the question from
    // the details.
    const QStringList lines {
        QStringLiteral("真的要删除当前微信填单记录吗？"),
        QString(),
        QStringLiteral("%1：%2").arg(company, FDQuery1->FieldByName(QStringLiteral("WayBillNo"))->AsString()),
        QStringLiteral("收件地址：") + FDQuery1->FieldByName(QStringLiteral("ReceiverAddress"))->AsString(),
    };
    // The separator is the literal six characters #13#10, not a real line break, and MsgBox
    // receives it as it stands. Any answer but yes skips the deletion.
    if (TProcedure::MsgBox(this, lines.join(QStringLiteral("#13#10")), MB_WARNING_YESNO, QStringLiteral("删除确认"))
        == ID_YES) {
        // A refusal by the database is shown to the user and goes no further, so the steps below
        // still run.
        try {
            FDQuery1->Delete();
        } catch (const EDbError &e) {
            TProcedure::MsgBox(this, e.Message(), MB_ERROR, QStringLiteral("错误"));
        }
    }
    // Reached after yes, no and a failed delete alike: the focus returns from the message box to
    // the grid, and the footers are worked out again.
    Grid1->setFocus();
    TDBGridHelper::RecalcFooters(Grid1);
}

void TFrameWxExpressTrackGrid::btnOtherExpressClick()
{
    // Opens the menu at the button's lower left corner: for a button 26 high the local point (0,
    // 26) is turned into screen coordinates. popup returns at once, without waiting for a choice.
    PopupMenuOtherExpress->popup(btnOtherExpress->mapToGlobal(QPoint(0, btnOtherExpress->height())));
}

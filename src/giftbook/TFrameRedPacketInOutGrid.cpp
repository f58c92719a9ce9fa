#include "giftbook/TFrameRedPacketInOutGrid.h"

#include "app/TClassRegistry.h"
#include "db/TAnyDB_Firedac_Firebird.h"
#include "db/TDbDataSource.h"
#include "giftbook/TDlgBusinessRecords.h"
#include "giftbook/TDlgRedPacketInOut.h"
#include "giftbook/TRedPacketInOutDataSet.h"
#include "views/TDataSetTranslator.h"
#include "views/TxDateTime.h"
#include "views/grid/TDBGrid.h"
#include "views/grid/TDBGridHelper.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QToolButton>

MINIAPPS_REGISTER_CLASS(TFrameRedPacketInOutGrid);

namespace {
const QString SelectLine = QStringLiteral("select * from t_006_RedPacket_InOut");
const QString OrderLine = QStringLiteral("order by BusinessDateTime, InOutID");
} // namespace

TFrameRedPacketInOutGrid::TFrameRedPacketInOutGrid(QWidget *AParent)
    : TBaseFrameDataGrid(AParent)
{
    QueryRedPacketIn = new TDbDataSet(this);
    QueryRedPacketIn->setObjectName(QStringLiteral("QueryRedPacketIn"));
    QueryRedPacketIn->SetSQLText(QStringLiteral("select * from T_006_RedPacket_InOut"));
    QueryRedPacketIn->AddCalcField(QStringLiteral("Calc_FriendName"), TFieldType::ftString, 100);
    QueryRedPacketIn->AddCalcField(QStringLiteral("Calc_InReason"), TFieldType::ftString, 50);
    QueryRedPacketIn->AddCalcField(QStringLiteral("Calc_OutReason"), TFieldType::ftString, 50);
    QueryRedPacketIn->AddCalcField(QStringLiteral("Calc_InMoney"), TFieldType::ftInteger);
    QueryRedPacketIn->AddCalcField(QStringLiteral("Calc_OutMoney"), TFieldType::ftInteger);
    QueryRedPacketIn->AddField(QStringLiteral("INOUTID"), TFieldType::ftInteger)->SetRequired(true);
    QueryRedPacketIn->AddField(QStringLiteral("FRIENDID"), TFieldType::ftInteger);
    QueryRedPacketIn->AddField(QStringLiteral("REASON"), TFieldType::ftString, 50);
    QueryRedPacketIn->AddField(QStringLiteral("MONEY"), TFieldType::ftInteger);
    QueryRedPacketIn->AddField(QStringLiteral("REMARK"), TFieldType::ftString, 500);
    QueryRedPacketIn->AddField(QStringLiteral("ISIN"), TFieldType::ftSmallint);
    QueryRedPacketIn->AddField(QStringLiteral("BUSINESSDATETIME"), TFieldType::ftDateTime);
    QueryRedPacketIn->OnCalcFields = [this](TDbDataSet *ds) { QueryRedPacketInCalcFields(ds); };

    DataSource1 = new TDbDataSource(this, QueryRedPacketIn);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    DataSetTranslator1 = new TDataSetTranslator(this);
    DataSetTranslator1->setObjectName(QStringLiteral("DataSetTranslator1"));
    DataSetTranslator1->LangStrings1 = QStringList{
        QStringLiteral("INID"),
        QStringLiteral("FRIENDID"),
        QStringLiteral("Calc_FriendName,亲友姓名,20,left"),
        QString(),
        QStringLiteral("//REASON,事项,30,center"),
        QString(),
        QStringLiteral("Calc_InReason,收红包事项,20,center"),
        QStringLiteral("Calc_INMONEY,收红包金额,11,center"),
        QString(),
        QString(),
        QStringLiteral("Calc_OutReason,发红包事项,20,center"),
        QStringLiteral("Calc_OutMoney,发红包金额,11,center"),
        QString(),
        QStringLiteral("BusinessDATETIME,时间,11,center,yyyy-mm-dd"),
        QStringLiteral("REMARK,备注,30,left"),
    };

    btnAddIn = AddToolButton(QStringLiteral("btnAddIn"), QStringLiteral("收红包"), btnBaseSearch);
    btnAddOut = AddToolButton(QStringLiteral("btnAddOut"), QStringLiteral("发红包"), btnBaseSearch);
    btnModify = AddToolButton(QStringLiteral("btnModify"), QStringLiteral("修改"), btnBaseSearch);
    btnDelete = AddToolButton(QStringLiteral("btnDelete"), QStringLiteral("删除"), btnBaseSearch);

    auto action = [this](const char *AName, const QString &ACaption) {
        auto *a = new QAction(ACaption, this);
        a->setObjectName(QLatin1String(AName));
        return a;
    };
    Action_AddIn = action("Action_AddIn", QStringLiteral("收红包"));
    Action_AddOut = action("Action_AddOut", QStringLiteral("发红包"));
    Action_Modify = action("Action_Modify", QStringLiteral("修改"));
    Action_Delete = action("Action_Delete", QStringLiteral("删除"));
    Action_Refresh = action("Action_Refresh", QStringLiteral("刷新"));
    Action_ViewRelationsByFriend = action("Action_ViewRelationsByFriend", QStringLiteral("查看红包记录"));
    Action_ViewRelationsByReason = action("Action_ViewRelationsByReason", QStringLiteral("查看红包记录"));
    connect(Action_AddIn, &QAction::triggered, this, [this] { Sub_AddRecord(true); });
    connect(Action_AddOut, &QAction::triggered, this, [this] { Sub_AddRecord(false); });
    connect(Action_Modify, &QAction::triggered, this, [this] { Sub_ModifyRecord(); });
    connect(Action_Delete, &QAction::triggered, this, [this] { Sub_Base_Delete(QString()); });
    connect(Action_Refresh, &QAction::triggered, btnBaseRefresh, &QToolButton::click);
    connect(Action_ViewRelationsByFriend, &QAction::triggered, this,
            &TFrameRedPacketInOutGrid::Action_ViewRelationsByFriendExecute);
    connect(Action_ViewRelationsByReason, &QAction::triggered, this,
            &TFrameRedPacketInOutGrid::Action_ViewRelationsByReasonExecute);
    connect(btnAddIn, &QToolButton::clicked, Action_AddIn, &QAction::trigger);
    connect(btnAddOut, &QToolButton::clicked, Action_AddOut, &QAction::trigger);
    connect(btnModify, &QToolButton::clicked, Action_Modify, &QAction::trigger);
    connect(btnDelete, &QToolButton::clicked, Action_Delete, &QAction::trigger);
    connect(btnSearchOK, &QToolButton::clicked, this, &TFrameRedPacketInOutGrid::btnSearchOKClick);

    PopupMenuRight = new QMenu(this);
    PopupMenuRight->setObjectName(QStringLiteral("PopupMenuRight"));
    PopupMenuRight->addAction(Action_AddIn);
    PopupMenuRight->addAction(Action_AddOut);
    PopupMenuRight->addAction(Action_Modify);
    PopupMenuRight->addAction(Action_Delete);
    PopupMenuRight->addSeparator();
    popViewRelations_ByFriend = Action_ViewRelationsByFriend;
    popViewRelations_ByReason = Action_ViewRelationsByReason;
    PopupMenuRight->addAction(popViewRelations_ByFriend);
    PopupMenuRight->addAction(popViewRelations_ByReason);
    PopupMenuRight->addSeparator();
    PopupMenuRight->addAction(Action_Refresh);
    connect(PopupMenuRight, &QMenu::aboutToShow, this, &TFrameRedPacketInOutGrid::PopupMenuRightPopup);

    AfterConstruction();
    F_TableName = QStringLiteral("t_006_RedPacket_InOut");
    F_KeyFieldName = QStringLiteral("InOutID");
    F_DoubleClickButton = btnModify;
    TDBGridHelper::SetFooterSum(Grid1, QStringLiteral("Calc_InMoney"));
    TDBGridHelper::SetFooterSum(Grid1, QStringLiteral("Calc_OutMoney"));
}

void TFrameRedPacketInOutGrid::QueryRedPacketInCalcFields(TDbDataSet *ADataSet)
{
    TRedPacketInOutDataSet::Calc_FriendName(ADataSet);
    const bool isIn = ADataSet->FieldByName(QStringLiteral("IsIn"))->AsInteger() == 1;
    const QString reason = ADataSet->FieldByName(QStringLiteral("Reason"))->AsString();
    const QVariant money = ADataSet->FieldByName(QStringLiteral("Money"))->Value();
    ADataSet->FieldByName(isIn ? QStringLiteral("Calc_InReason") : QStringLiteral("Calc_OutReason"))->SetAsString(reason);
    ADataSet->FieldByName(isIn ? QStringLiteral("Calc_InMoney") : QStringLiteral("Calc_OutMoney"))->SetValue(money);
}

bool TFrameRedPacketInOutGrid::OpenLines(const QStringList &ALines, const QList<QPair<QString, QVariant>> &AParams)
{
    AnyDB->ClearSqlTextAndParams();
    for (const QString &line : ALines)
        AnyDB->AddSqlText(line);
    for (const auto &p : AParams)
        AnyDB->AddWhereParam(p.first, p.second);
    const bool ok = AnyDB->OpenDataSet(QueryRedPacketIn);
    if (ok)
        QueryRedPacketIn->Last();
    return ok;
}

bool TFrameRedPacketInOutGrid::LoadRecords_All()
{
    return OpenLines({SelectLine, OrderLine});
}

bool TFrameRedPacketInOutGrid::LoadRecords_ByDateRange(const QDateTime &SS, const QDateTime &EE)
{
    return OpenLines({SelectLine, QStringLiteral("where BusinessDateTime>=:SS and BusinessDateTime<:EE"), OrderLine},
                     {{QStringLiteral("SS"), SS}, {QStringLiteral("EE"), EE}});
}

bool TFrameRedPacketInOutGrid::LoadRecords_ByDateRangeMenuItem(QObject *AMenuItemSender)
{
    if (!qobject_cast<QAction *>(AMenuItemSender))
        return false;
    QDateTime SS, EE;
    if (!TxDateTime::Get_SS_EE_ByMenuItem(AMenuItemSender, SS, EE))
        return false;
    FLastWhere.Clear();
    CloseDataSetAndDelay100ms();
    return LoadRecords_ByDateRange(SS, EE);
}

bool TFrameRedPacketInOutGrid::LoadRecords_ByFriendID(int AFriendID)
{
    FLastWhere.SetFriendID(AFriendID);
    CloseDataSetAndDelay100ms();
    return OpenLines({SelectLine, QStringLiteral("where FriendID=:FriendID"), OrderLine},
                     {{QStringLiteral("FriendID"), AFriendID}});
}

bool TFrameRedPacketInOutGrid::LoadRecords_ByReason(const QString &AReason, bool AIsIn)
{
    FLastWhere.Clear();
    return OpenLines({SelectLine, QStringLiteral("where Reason=:Reason and IsIn=:IsIn"), OrderLine},
                     {{QStringLiteral("Reason"), AReason}, {QStringLiteral("IsIn"), AIsIn ? 1 : 0}});
}

bool TFrameRedPacketInOutGrid::LoadRecords_ByKey(const QString &AKey)
{
    FLastWhere.Clear();
    CloseDataSetAndDelay100ms();
    const QString key = AKey.trimmed();
    if (key.isEmpty())
        return LoadRecords_All();
    AnyDB->ClearSqlTextAndParams();
    AnyDB->AddSqlText(SelectLine);
    AnyDB->AddSQLText_Where_Likes(QStringLiteral("Reason,Remark"), key);
    // The friend's name is tested like the reason and the remark: upper-cased on both sides,
    // under a parameter of its own.
    AnyDB->AddSqlText(QStringLiteral(" or (FriendID in (select FriendID from t_006_RedPacket_Friend where "
                                     "Upper(FriendName) Like :Key2) )"));
    AnyDB->AddSqlText(OrderLine);
    AnyDB->AddWhereParam(QStringLiteral("Key2"), QString(QLatin1Char('%') + key.toUpper() + QLatin1Char('%')));
    const bool ok = AnyDB->OpenDataSet(QueryRedPacketIn);
    if (ok)
        QueryRedPacketIn->Last();
    return ok;
}

bool TFrameRedPacketInOutGrid::LoadRecords_NoRecord()
{
    FLastWhere.Clear();
    CloseDataSetAndDelay100ms();
    return OpenLines({QStringLiteral("select * from %1 where 1=2").arg(QStringLiteral("t_006_RedPacket_InOut"))});
}

int TFrameRedPacketInOutGrid::Sub_AddRecord(bool AIsIn)
{
    const int newID = TDlgRedPacketInOut_UI::Show_ForAdd(this, GetLastWhereFriendID_Or_CurrentFriendID(), QString(), AIsIn);
    if (newID > 0)
        RefreshAllRecords_LocateNew(newID);
    return newID;
}

bool TFrameRedPacketInOutGrid::Sub_ModifyRecord()
{
    if (Check_IsNoRecords())
        return false;
    if (!TDlgRedPacketInOut_UI::Show_ForModify(this, GetCurrentInOutID()))
        return false;
    RefreshAllRecords_HoldOld();
    return true;
}

void TFrameRedPacketInOutGrid::PopupMenuRightPopup()
{
    const bool hasRows = QueryRedPacketIn->Active() && !QueryRedPacketIn->IsEmpty();
    Action_Modify->setEnabled(hasRows);
    Action_Delete->setEnabled(hasRows);
    popViewRelations_ByFriend->setEnabled(hasRows);
    popViewRelations_ByReason->setEnabled(hasRows);
    if (hasRows) {
        popViewRelations_ByFriend->setText(QStringLiteral("查看红包记录 <亲友：%1>").arg(GetCurrentFriendName()));
        popViewRelations_ByReason->setText(QStringLiteral("查看红包记录 <事项：%1>").arg(GetCurrentReason()));
    } else {
        popViewRelations_ByFriend->setText(QStringLiteral("查看红包记录"));
        popViewRelations_ByReason->setText(QStringLiteral("查看红包记录"));
    }
}

void TFrameRedPacketInOutGrid::Action_ViewRelationsByFriendExecute()
{
    TDlgBusinessRecords_006_UI::Show_ByFriendID(this, GetCurrentFriendID());
}

void TFrameRedPacketInOutGrid::Action_ViewRelationsByReasonExecute()
{
    const bool isIn = QueryRedPacketIn->Active() && !QueryRedPacketIn->IsEmpty()
                      && QueryRedPacketIn->FieldByName(QStringLiteral("IsIn"))->AsInteger() == 1;
    TDlgBusinessRecords_006_UI::Show_ByReason(this, GetCurrentReason(), isIn);
}

void TFrameRedPacketInOutGrid::btnSearchOKClick()
{
    const QString key = cboKey->currentText().trimmed();
    if (key.isEmpty())
        LoadRecords_All();
    else
        LoadRecords_ByKey(key);
}

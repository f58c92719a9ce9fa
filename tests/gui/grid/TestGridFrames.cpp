/*
 * Builds three small grid frames over the red packet tables, each creating its own dataset and
 * data source and loading its rows through the global AnyDB. The constructors run in a fixed
 * order: dataset, source, fields or translator, then AfterConstruction(), then the table and key
 * names. LoadRecords_All() closes the dataset before opening it with a fixed query sorted by the
 * key, so the row order is known to the tests.
 */
#include "TestGridFrames.h"

#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbField.h"

#include "gui/views/TDataSetTranslator.h"

#include <QToolButton>

TFrameTestRecords::TFrameTestRecords(QWidget *AParent)
    : TBaseFrameDataGrid(AParent)
{
    FDQuery1 = new TDbDataSet(this);
    FDQuery1->setObjectName(QStringLiteral("FDQuery1"));
    DataSource1 = new TDbDataSource(this, FDQuery1);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    // Returns the new field so that a caller can chain one more setting, as the key and the date
    // below do.
    auto field = [this](const char *AName, TFieldType AType, int ASize, const QString &ALabel, int AWidth) {
        TDbField *f = FDQuery1->AddField(QLatin1String(AName), AType, ASize);
        f->SetDisplayLabel(ALabel);
        f->SetDisplayWidth(AWidth);
        return f;
    };
    // The key is loaded but hidden: the frame needs it to find and delete rows, the user does not
    // see it.
    field("InOutID", TFieldType::ftInteger, 0, QStringLiteral("编号"), 6)->SetVisible(false);
    field("FriendID", TFieldType::ftInteger, 0, QStringLiteral("亲友编号"), 8);
    field("Reason", TFieldType::ftString, 50, QStringLiteral("事由"), 16);
    field("Money", TFieldType::ftInteger, 0, QStringLiteral("收红包金额"), 12);
    field("BusinessDateTime", TFieldType::ftDateTime, 0, QStringLiteral("日期"), 12)
        ->SetDisplayFormat(QStringLiteral("yyyy-mm-dd"));
    field("Remark", TFieldType::ftString, 500, QStringLiteral("备注"), 30);
    // Passing btnBaseSearch puts the button before the search button in the toolbar.
    btnModify = AddToolButton(QStringLiteral("btnModify"), QStringLiteral("修改"), btnBaseSearch);
    // Comes after the fields are declared, so the grid has its columns before any row is loaded.
    AfterConstruction();
    F_TableName = QStringLiteral("t_006_RedPacket_InOut");
    F_KeyFieldName = QStringLiteral("InOutID");
}

bool TFrameTestRecords::LoadRecords_All()
{
    CloseDataSetAndDelay100ms();
    // This frame alone also records that the last load had no condition.
    FLastWhere.SetAll();
    return AnyDB->OpenDataSet(FDQuery1,
        QStringLiteral("select InOutID, FriendID, Reason, Money, BusinessDateTime, "
                       "Remark from t_006_RedPacket_InOut order by InOutID"));
}

TFrameTestFriends::TFrameTestFriends(QWidget *AParent)
    : TBaseFrameDataGrid(AParent)
{
    FDQuery1 = new TDbDataSet(this);
    DataSource1 = new TDbDataSource(this, FDQuery1);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    FDQuery1->AddField(QStringLiteral("FriendID"), TFieldType::ftInteger)->SetVisible(false);
    FDQuery1->AddField(QStringLiteral("GroupID"), TFieldType::ftInteger)->SetDisplayLabel(QStringLiteral("分组"));
    FDQuery1->AddField(QStringLiteral("FriendName"), TFieldType::ftString, 50)
        ->SetDisplayLabel(QStringLiteral("亲友姓名"));
    AfterConstruction();
    F_TableName = QStringLiteral("t_006_RedPacket_Friend");
    F_KeyFieldName = QStringLiteral("FriendID");
}

bool TFrameTestFriends::LoadRecords_All()
{
    CloseDataSetAndDelay100ms();
    return AnyDB->OpenDataSet(FDQuery1,
        QStringLiteral("select FriendID, GroupID, FriendName from "
                       "t_006_RedPacket_Friend order by FriendID"));
}

TFrameTestTranslated::TFrameTestTranslated(QWidget *AParent)
    : TBaseFrameDataGrid(AParent)
{
    FDQuery1 = new TDbDataSet(this);
    auto *source = new TDbDataSource(this, FDQuery1);
    source->setObjectName(QStringLiteral("DataSource1"));
    auto *translator = new TDataSetTranslator(this);
    translator->setObjectName(QStringLiteral("DataSetTranslator1"));
    // Each line holds field, caption, width and alignment. The slash before REMARK hides that
    // field, and InOutID, which has no line, ends up hidden too. The order of the lines becomes
    // the original column order.
    translator->LangStrings1 = { QStringLiteral("MONEY,收红包金额,12,right"), QStringLiteral("REASON,事由,16,left"),
        QStringLiteral("/REMARK,备注,40,left") };
    AfterConstruction();
    F_TableName = QStringLiteral("t_006_RedPacket_InOut");
    F_KeyFieldName = QStringLiteral("InOutID");
}

bool TFrameTestTranslated::LoadRecords_All()
{
    CloseDataSetAndDelay100ms();
    return AnyDB->OpenDataSet(FDQuery1,
        QStringLiteral("select InOutID, Reason, Money, Remark from "
                       "t_006_RedPacket_InOut order by InOutID"));
}

/*
 * Builds a records grid frame with a dataset and data source of its own, declares seven columns on
 * that dataset, then names the table and its key field. The column list is a static method that
 * touches only the dataset it is given, so the grid bench can declare the same columns on a
 * dataset without a grid and compare the two loads.
 */
#include "TBenchRecordsFrame.h"

#include "core/db/TDbDataSet.h"
#include "core/db/TDbDataSource.h"
#include "core/db/TDbField.h"

TBenchRecordsFrame::TBenchRecordsFrame(QWidget *AParent)
    : TBaseFrameDataGrid(AParent)
{
    FDQuery1 = new TDbDataSet(this);
    auto *source = new TDbDataSource(this, FDQuery1);
    source->setObjectName(QStringLiteral("DataSource1"));
    DeclareFields(FDQuery1);
    AfterConstruction();
    F_TableName = QStringLiteral("t_006_RedPacket_InOut");
    F_KeyFieldName = QStringLiteral("InOutID");
}

void TBenchRecordsFrame::DeclareFields(TDbDataSet *ADataSet)
{
    // Returns the new field so that a setting which just one column needs can be chained on, as
    // InOutID and BusinessDateTime do below.
    auto field = [ADataSet](const char *AName, TFieldType AType, int ASize, const QString &ALabel, int AWidth) {
        TDbField *f = ADataSet->AddField(QLatin1String(AName), AType, ASize);
        f->SetDisplayLabel(ALabel);
        f->SetDisplayWidth(AWidth);
        return f;
    };
    field("InOutID", TFieldType::ftInteger, 0, QStringLiteral("编号"), 8)->SetVisible(false);
    field("FriendID", TFieldType::ftInteger, 0, QStringLiteral("亲友编号"), 8);
    field("IsIn", TFieldType::ftSmallint, 0, QStringLiteral("收"), 4);
    field("Reason", TFieldType::ftString, 50, QStringLiteral("事由"), 16);
    field("Money", TFieldType::ftInteger, 0, QStringLiteral("收红包金额"), 12);
    field("BusinessDateTime", TFieldType::ftDateTime, 0, QStringLiteral("日期"), 12)
        ->SetDisplayFormat(QStringLiteral("yyyy-mm-dd"));
    field("Remark", TFieldType::ftString, 500, QStringLiteral("备注"), 30);
}

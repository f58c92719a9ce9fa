#pragma once

#include "gui/grid/TBaseFrameDataGrid.h"

#include <QDateTime>

class QAction;
class QMenu;
class QToolButton;
class TDataSetTranslator;
class TDbDataSource;

// The gift-money records: received and given money in separate columns with their sums in
// the footer, loaded by date range, friend, reason or key. The content of the "收发红包"
// module, the detail of the friends module and of the record viewers.
class TFrameRedPacketInOutGrid : public TBaseFrameDataGrid
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFrameRedPacketInOutGrid(QWidget *AParent = nullptr);

    TDbDataSet *QueryRedPacketIn = nullptr;
    TDbDataSource *DataSource1 = nullptr;
    TDataSetTranslator *DataSetTranslator1 = nullptr;

    QToolButton *btnAddIn = nullptr;
    QToolButton *btnAddOut = nullptr;
    QToolButton *btnModify = nullptr;
    QToolButton *btnDelete = nullptr;
    QToolButton *btnPrintGiftBook = nullptr;

    QAction *Action_AddIn = nullptr;
    QAction *Action_AddOut = nullptr;
    QAction *Action_Modify = nullptr;
    QAction *Action_Delete = nullptr;
    QAction *Action_Refresh = nullptr;
    QAction *Action_ViewRelationsByFriend = nullptr;
    QAction *Action_ViewRelationsByReason = nullptr;

    QMenu *PopupMenuRight = nullptr;
    QAction *popViewRelations_ByFriend = nullptr;
    QAction *popViewRelations_ByReason = nullptr;

    // Every loader orders oldest first (ties by key) and makes the newest record current.
    bool LoadRecords_All();
    bool LoadRecords_ByDateRange(const QDateTime &SS, const QDateTime &EE);
    // A date item of a module's menu; nothing changes for another sender, no range or a
    // cancelled range dialog.
    bool LoadRecords_ByDateRangeMenuItem(QObject *AMenuItemSender);
    bool LoadRecords_ByFriendID(int AFriendID);
    bool LoadRecords_ByReason(const QString &AReason, bool AIsIn);
    // Records whose reason, remark or friend's name contains the key, without regard to case.
    bool LoadRecords_ByKey(const QString &AKey);
    // Records of a condition on the table's columns (written after "where") with its parameters.
    bool LoadRecords_ByCondition(const QString &ACondition, const QList<QPair<QString, QVariant>> &AParams);
    // No rows, the columns kept.
    bool LoadRecords_NoRecord();

    int Sub_AddRecord(bool AIsIn);
    bool Sub_ModifyRecord();
    // "打印礼簿" over the listed records; false when the list is empty.
    bool Sub_PrintGiftBook();

    void PopupMenuRightPopup();
    void btnSearchOKClick();

    QStringList ShownTableNames() const override;

protected:
    QString RecycleLabel() const override;

private:
    // How the rows were last loaded, so that a new record can join them in place.
    enum class TLoadKind { None, All, DateRange, FriendID, Reason, Other };
    struct TLastLoad
    {
        TLoadKind Kind = TLoadKind::None;
        QDateTime SS, EE;
        int FriendID = 0;
        QString Reason;
        bool IsIn = false;
    };

    // Puts the saved record among the rows in memory at its place in the order and makes it
    // current, without reading all rows again; false when the rows must be reloaded.
    bool ShowNewRecordInPlace(int ANewID);
    bool OpenLines(const QStringList &ALines, const QList<QPair<QString, QVariant>> &AParams = {});
    void QueryRedPacketInCalcFields(TDbDataSet *ADataSet);
    void Action_ViewRelationsByFriendExecute();
    void Action_ViewRelationsByReasonExecute();

    TLastLoad FLastLoad;
    // The fields the calculation reads and writes, found once (they are declared, so they
    // stay the same objects across openings).
    struct TCalcFields
    {
        TDbField *FriendID, *IsIn, *Reason, *Money, *FriendName, *InReason, *OutReason, *InMoney, *OutMoney;
    } FCalc {};
};

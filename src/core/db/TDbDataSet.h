#pragma once

#include "core/db/TDbField.h"
#include "core/db/TDbParams.h"
#include "core/db/TDbRowLayout.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <vector>

class TDbConnection;

using TBookmark = qint64; // -1: none

enum TLocateOption : int { loNone = 0, loCaseInsensitive = 1, loPartialKey = 2 };

// The rows of a query held in memory, with typed fields, calculated fields, a current row
// and writes back to the table by its key. A post writes one statement and raises EDbError
// when it fails, leaving the dataset in its edit state and the stored row unchanged.
//
// Before Open, fields may be declared (AddField / AddCalcField); their display settings are
// kept across Close and Open. The data fields of a query that were not declared are added
// after the declared ones, in the query's order.
//
// Moving to another row, Refresh and Close while editing post the edit first (Close cancels).
class TDbDataSet : public QObject
{
    Q_OBJECT

public:
    using TDataSetNotify = std::function<void(TDbDataSet *)>;
    using TFilterRecord = std::function<bool(TDbDataSet *)>;

    explicit TDbDataSet(QObject *AParent = nullptr);
    ~TDbDataSet() override;

    // The statement.
    TDbConnection *Connection() const { return FConnection; }
    void SetConnection(TDbConnection *AConnection) { FConnection = AConnection; }
    const QString &SQLText() const { return FSQLText; }
    void SetSQLText(const QString &ASql) { FSQLText = ASql; }
    TDbParams &Params() { return FParams; }
    const TDbParams &Params() const { return FParams; }

    // Where posts go: the table (by default the one table all data columns come from) and the
    // key columns separated by ";" (by default the table's primary key).
    const QString &UpdateTableName() const { return FUpdateTableName; }
    void SetUpdateTableName(const QString &AName) { FUpdateTableName = AName; }
    const QString &KeyFields() const { return FKeyFields; }
    void SetKeyFields(const QString &AFieldNames) { FKeyFields = AFieldNames; }
    // Posts and deletes change only the rows in memory.
    bool UpdatesInMemoryOnly() const { return FMemoryOnly; }
    void SetUpdatesInMemoryOnly(bool AValue) { FMemoryOnly = AValue; }

    // Fields.
    TDbField *AddField(const QString &AName, TFieldType AType, int ASize = 0);
    TDbField *AddCalcField(const QString &AName, TFieldType AType, int ASize = 0);
    int FieldCount() const { return int(FFields.size()); }
    TDbField *Field(int AIndex) const { return FFields.at(AIndex); }
    const QList<TDbField *> &Fields() const { return FFields; }
    TDbField *FindField(const QString &AName) const;
    // Raises EDbError when there is no such field.
    TDbField *FieldByName(const QString &AName) const;
    QVariant FieldValue(const QString &AName) const { return FieldByName(AName)->Value(); }

    // Open and close.
    void Open();
    void Close();
    bool Active() const { return FState != TDataSetState::dsInactive; }
    void SetActive(bool AValue) { AValue ? Open() : Close(); }
    // Runs the statement again and stays on the same record (by key, else by number).
    void Refresh();
    TDataSetState State() const { return FState; }
    bool IsEditing() const { return FState == TDataSetState::dsEdit || FState == TDataSetState::dsInsert; }

    // Navigation over the rows that pass the filter, in index order.
    int RecordCount() const { return int(FView.size()); }
    bool IsEmpty() const { return FView.empty(); }
    // 1-based number of the current row; 0 without rows.
    int RecNo() const { return FCur + 1; }
    void SetRecNo(int ARecNo);
    bool Bof() const { return FBof; }
    bool Eof() const { return FEof; }
    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int ADistance);
    // Fields separated by ";"; values a single value or a list. Moves there when found.
    bool Locate(const QString &AKeyFields, const QVariant &AKeyValues, int AOptions = loNone);
    TBookmark GetBookmark() const;
    bool BookmarkValid(TBookmark ABookmark) const;
    void GotoBookmark(TBookmark ABookmark);

    // While disabled, the change signals for views are held back; enabling sends one reset.
    void DisableControls() { ++FDisableCount; }
    void EnableControls();
    bool ControlsDisabled() const { return FDisableCount > 0; }

    // Editing.
    void Append();
    void Insert();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    bool Modified() const { return FModified; }

    // Filtering and ordering.
    TFilterRecord OnFilterRecord;
    bool Filtered() const { return FFiltered; }
    void SetFiltered(bool AValue);
    // Fields separated by ";", each optionally followed by ":D" for descending order.
    const QString &IndexFieldNames() const { return FIndexFieldNames; }
    void SetIndexFieldNames(const QString &AValue);

    // Rows by position (0-based, in the order shown) for views and totals.
    int CurrentRow() const { return FCur; }
    QVariant RowValue(int ARow, const TDbField *AField) const;
    QString RowDisplayText(int ARow, const TDbField *AField) const;
    // Sum of a field over the rows shown (NULL counts as 0).
    double Sum(const QString &AFieldName) const;

    // Events, one handler each.
    TDataSetNotify AfterOpen;
    TDataSetNotify AfterClose;
    TDataSetNotify AfterScroll;
    TDataSetNotify BeforePost;
    TDataSetNotify AfterPost;
    TDataSetNotify BeforeDelete;
    TDataSetNotify AfterDelete;
    TDataSetNotify AfterRefresh;
    TDataSetNotify AfterInsert;
    TDataSetNotify AfterEdit;
    TDataSetNotify AfterCancel;
    TDataSetNotify OnNewRecord;
    TDataSetNotify OnCalcFields;

    // For the fields.
    QVariant ActiveValue(const TDbField *AField) const;
    void SetActiveValue(TDbField *AField, const QVariant &AValue);
    void NotifyFieldsChanged();

signals:
    void DataReset();
    void RowInserted(int ARow);
    void RowRemoved(int ARow);
    void RowChanged(int ARow);
    void CurrentRowChanged(int ARow);
    void StateChanged();
    void FieldValueChanged(TDbField *AField);
    void FieldsChanged();

private:
    friend class TDbField;
    friend class TDbDataSetWriter;
    static constexpr qint64 NoRow = -1;
    static constexpr qint64 BufferRow = -2;

    void CheckActive() const;
    void CheckBrowseMode();
    void Load();
    void FreeRows();
    void BuildFields(const QList<class TDbColumnInfo> &AColumns);
    void RebuildView(qint64 AKeepStorageRow);
    bool PassesFilter(qint64 AStorageRow);
    void SortView();
    qint64 ActiveSource() const;
    QVariant SourceValue(qint64 ASource, const TDbField *AField) const;
    void EnsureCalc(qint64 ASource) const;
    void InvalidateCalc() const { FCalcSource = NoRow; }
    void MoveTo(int APos, bool AForceScrollEvent);
    void DoNotify(const TDataSetNotify &AHandler)
    {
        if (AHandler)
            AHandler(this);
    }
    bool Signals() const { return FDisableCount == 0; }
    void FieldsReindexed();
    QList<TDbField *> KeyFieldList();
    int FieldColumnCount() const { return FLayout.Count(); }
    QVariant StoredValue(qint64 AStorageRow, const TDbField *AField) const;

    TDbConnection *FConnection = nullptr;
    QString FSQLText;
    TDbParams FParams;
    QString FUpdateTableName;
    QString FKeyFields;
    QString FDetectedTable;
    QString FDetectedKeys;
    bool FKeysDetected = false;
    bool FMemoryOnly = false;

    QList<TDbField *> FFields;
    QList<TDbField *> FDataFields; // by store column
    QList<TDbField *> FCalcFields; // by calculated slot
    TDbRowLayout FLayout;

    std::vector<uint8_t *> FRows; // storage; deleted rows become null
    std::vector<uint32_t> FNatural; // storage rows in their natural order
    std::vector<uint32_t> FView; // rows shown: filtered, then ordered
    int FCur = -1;
    bool FBof = true;
    bool FEof = true;

    TDataSetState FState = TDataSetState::dsInactive;
    QList<QVariant> FBuffer;
    QList<bool> FBufferChanged;
    bool FModified = false;
    qint64 FEditRow = NoRow; // storage row being edited
    int FInsertNatural = -1; // natural position of the row being inserted

    mutable QList<QVariant> FCalcValues;
    mutable qint64 FCalcSource = NoRow;
    mutable bool FInCalc = false;
    mutable qint64 FContext = NoRow; // row (or BufferRow) read while calculating or filtering

    bool FFiltered = false;
    QString FIndexFieldNames;
    int FDisableCount = 0;
};

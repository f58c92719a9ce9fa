#pragma once

#include "gui/views/TBaseDlgOKCancel.h"

class TDbDataSet;
class TDbDataSource;

enum TEditMode { emAdd, emModify };

// An OK/Cancel dialog that adds or modifies one row of a table. Its caption, as set by the
// derived dialog, holds both titles: add title "/" modify title, optionally ending in "/Icon"
// for the add or modify window icon ("添加亲友/修改/Icon").
//
// The flow: the derived Init_ForAdd calls OpenForAdd (empty row appended, nulls given empty
// values) and sets its defaults; Init_ForModify calls OpenForModify. OK writes the bound
// controls, then Sub_Save: Save_ForAdd / Save_ForModify copy the unbound controls
// (Sub_CopyUnboundValues), give a new row its key and post. A failed post shows "错误提示"
// and keeps the dialog open with the user's input.
//
// The dialog holds a query "FDQuery1" and a data source "DataSource1" for its bound controls.
class TBaseDlgOKCancel_ForAddModify : public TBaseDlgOKCancel
{
    Q_OBJECT
public:
    explicit TBaseDlgOKCancel_ForAddModify(QWidget *AOwner = nullptr);

    // 0: add mode; above 0: the key of the row being modified. Sets title and icon.
    void SetModifyingID(int AValue);
    int ModifyingID() const { return FModifyingID; }
    bool IsAddMode() const { return FModifyingID == 0; }
    bool IsModifyMode() const { return FModifyingID > 0; }
    TEditMode AddOrModify() const { return FModifyingID > 0 ? emModify : emAdd; }

    // The dataset of "DataSource1", else the query "FDQuery1", else the first query.
    TDbDataSet *FDataSet() const;
    TDbDataSource *DataSource1 = nullptr;
    TDbDataSet *FDQuery1 = nullptr;

    const QString &TableName() const { return FTableName; }
    const QString &KeyFieldName() const { return FKeyFieldName; }
    // The key of the dialog's row (after an add: the new key); 0 without one.
    int RowID() const;

    // Modal run of a dialog made ready by Init_ForAdd: the new key, 0 when cancelled.
    int ExecForAdd();
    // Modal run of a dialog made ready by Init_ForModify: whether OK was pressed.
    bool ExecForModify();

protected:
    // Add mode: opens the table's columns without rows ("first 0") and appends a row whose
    // null fields get empty values by type ("", 0, false, 1900-01-01 00:00).
    bool OpenForAdd(const QString &ATableName, const QString &AKeyFieldName);
    // Modify mode: opens the one row whose key is AID.
    bool OpenForModify(const QString &ATableName, const QString &AKeyFieldName, int AID);

    void btnOKClick() override;
    virtual bool Sub_Save();
    virtual bool Save_ForAdd();
    virtual bool Save_ForModify();
    // Values of the controls that are not bound to fields go into the row here.
    virtual void Sub_CopyUnboundValues() { }
    // Add mode: the new row's key, one more than the largest in use.
    virtual void Sub_AssignNewKey();
    // Posts the row; a failure shows "错误提示" and gives false.
    bool Sub_Post();

    int FModifyingID = 0;
    QString FTableName;
    QString FKeyFieldName;
};

#pragma once

#include "views/TBaseDlgOKCancel.h"

enum TEditMode { emAdd, emModify };

// An OK/Cancel dialog that adds or modifies one row. Its caption, as set by the derived
// dialog, holds both titles: add title "/" modify title, optionally ending in "/Icon"
// for the add or modify window icon ("添加亲友/修改/Icon").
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

protected:
    int FModifyingID = 0;
};

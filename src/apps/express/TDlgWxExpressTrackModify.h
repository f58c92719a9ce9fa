#pragma once

#include "gui/views/TBaseDlgOKCancel.h"

class QLineEdit;
class TDBEdit;
class TDBMemo;
class TDbDataSet;
class TDbDataSource;

// Changes the number, the receiver and the remark of one shipment; the company and the
// moment it was made stay.
class TDlgWxExpressTrackModify : public TBaseDlgOKCancel
{
    Q_OBJECT
public:
    explicit TDlgWxExpressTrackModify(QWidget *AOwner = nullptr);

    // Opens the shipment's row; false when there is none.
    bool Init(qint32 ATrackID);

    TDbDataSet *FDQuery1 = nullptr;
    TDbDataSet *FDataSet() const { return FDQuery1; }
    TDbDataSource *DataSource1 = nullptr;

    QLineEdit *edtCompanyName = nullptr;
    TDBEdit *edtWaybillNo = nullptr;
    TDBMemo *MemoReceiverAddress = nullptr;
    TDBMemo *MemoRemark = nullptr;
    TDBEdit *edtCreationDateTime = nullptr;

protected:
    void btnOKClick() override;
};

class TDlgWxExpressTrackModify_UI
{
public:
    // True when the dialog closed with OK; false without a dialog when there is no shipment.
    static bool Show(QWidget *AOwner, qint32 ATrackID);
};

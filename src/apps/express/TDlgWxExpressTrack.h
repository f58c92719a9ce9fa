#pragma once

#include "gui/views/TBaseDlgOKCancel.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QTimer;
class QToolButton;

// The WeChat fill-in dialog: the user types (or scans) the waybill number and the receiver;
// the message for WeChat is built as he types. OK copies it to the clipboard and keeps a
// record of the shipment.
class TDlgWxExpressTrack : public TBaseDlgOKCancel
{
    Q_OBJECT
public:
    explicit TDlgWxExpressTrack(QWidget *AOwner = nullptr);

    // Always true.
    bool Init_ForAdd(qint32 ACompanyID);
    // The company and receiver of an earlier shipment, for a new number; false when there is
    // no such shipment.
    bool Init_ForDuplication(qint32 ATrackID);

    // The number as it will be stored (T005WxExpressUtils::NormalizeWaybillNo of the box).
    QString WaybillNo() const;

    qint32 FCompanyID = 0;
    // The key of the record saved by OK, 0 when none.
    qint32 FResult_TrackID = 0;

    QLabel *lblWaybillNo = nullptr;
    QComboBox *cboWaybillNo = nullptr;
    QToolButton *btnCorrectWaybillNo = nullptr;
    QPlainTextEdit *MemoReceiverAddress = nullptr;
    QPlainTextEdit *MemoWxCode = nullptr;
    QTimer *TimerAfterSelectWaybillNo = nullptr;

protected:
    void btnOKClick() override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void FormCreate();
    void Sub_InitForCompany(qint32 ACompanyID);
    void Sub_MakeWxCodeText();
    void Sub_SelectTrailingStars();
    qint32 Sub_Save();
    void btnCorrectWaybillNoClick();
    void ShowNotKept();
};

class TDlgWxExpressTrack_UI
{
public:
    // The key of the saved shipment when the dialog closed with OK, else 0.
    static int Show_ForAdd(QWidget *AOwner, qint32 ACompanyID);
    static int Show_ForDuplication(QWidget *AOwner, qint32 ATrackID);
};

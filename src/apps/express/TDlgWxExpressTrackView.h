#pragma once

#include "gui/views/TBaseDlgTopBar.h"

#include <memory>

class QPlainTextEdit;
class QToolButton;
class T005WxExpressTrack;

// Shows one shipment's message with its remark, to copy it again or to change the shipment.
class TDlgWxExpressTrackView : public TBaseDlgTopBar
{
    Q_OBJECT
public:
    explicit TDlgWxExpressTrackView(QWidget *AOwner = nullptr);
    ~TDlgWxExpressTrackView() override;

    // False when there is no such shipment.
    bool Init(qint32 ATrackID);

    std::unique_ptr<T005WxExpressTrack> FTrack;
    bool FResult_IsModified = false;

    QPlainTextEdit *Memo1 = nullptr;
    QToolButton *btnModify = nullptr;
    QToolButton *btnCopyAll = nullptr;
    QToolButton *btnCopyAndClose = nullptr;

private:
    void ShowTrack();
    void CopyAll();
    void btnModifyClick();
    void btnCopyAllClick();
    void btnCopyAndCloseClick();
};

class TDlgWxExpressTrackView_UI
{
public:
    // True when the shipment was changed from the view.
    static bool Show(QWidget *AOwner, qint32 ATrackID);
};

#pragma once

#include <QPointer>
#include <QWidget>

class QFrame;
class QHBoxLayout;
class QToolButton;
class QVBoxLayout;

// The base of every data frame: a toolbar panel on top (pnlBasicToolBar, 41 pixels) with a
// hidden "关闭返回" button at its right end. Below the toolbar the frame's body lays out
// in BodyLayout().
class TBaseFrameDataControl : public QWidget
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TBaseFrameDataControl(QWidget *AParent = nullptr);

    QFrame *pnlBasicToolBar;
    QToolButton *btnBaseClose;
    bool FIsFirstShow = true;

    // A derived frame calls this as the last step of its constructor (its components exist
    // then); the base runs it at the latest when the frame is first shown.
    virtual void AfterConstruction();
    bool IsConstructed() const { return FConstructed; }
    // Runs once, the first time the frame is shown.
    virtual void AfterFirstShow() { }

    TBaseFrameDataControl *FMaster() const { return F_FrameMaster; }
    void SetFMaster(TBaseFrameDataControl *AMaster);
    // The master's current key when it is a grid frame, else 0.
    int GetMasterKeyID() const;

    // Adds a speed button to the toolbar before ABefore (at the end of the left group when
    // none); derived frames make their own buttons with it.
    QToolButton *AddToolButton(const QString &AName, const QString &ACaption, QToolButton *ABefore = nullptr);

    void ToolBar_HideAllButtons();
    void ToolBar_HideAllButtons_HoldRefreshToolsBox();
    void ToolBar_HidePanel();
    void ToolBar_HideToolsBox();
    void ToolBar_ShowCloseButton();
    void ToolBar_SetAsMaster();
    void ToolBar_SetAsDetail();

    void btnBaseCloseClick();

protected:
    QVBoxLayout *BodyLayout() const { return FBody; }
    void showEvent(QShowEvent *AEvent) override;
    QHBoxLayout *FToolBarLayout;

private:
    QVBoxLayout *FBody;
    QPointer<TBaseFrameDataControl> F_FrameMaster;
    bool FConstructed = false;
};

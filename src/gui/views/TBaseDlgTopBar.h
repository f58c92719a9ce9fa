#pragma once

#include <QDialog>

class QFrame;
class QToolButton;

// A fixed-size dialog with a toolbar on top ("pnlToolbar") and a "关闭返回" button instead of
// OK/Cancel, for viewers and tools. Escape and the button close it with the cancel result.
class TBaseDlgTopBar : public QDialog
{
    Q_OBJECT
public:
    explicit TBaseDlgTopBar(QWidget *AOwner = nullptr);

    bool IsFirstActive = true;
    QWidget *CallerHandle() const;

    QWidget *ClientArea() const { return FClient; }
    void SetClientSize(int AWidth, int AHeight);
    // A tool button on the toolbar, left of the buttons already there (btnClose stays last).
    QToolButton *AddToolButton(const QString &AName, const QString &ACaption);

    // The master toolbar look for the panels "pnlToolbar", "pnlSpace" and "pnlBack".
    void UnifyFormStyles_TopBar();

    QFrame *pnlToolbar = nullptr;
    QToolButton *btnClose = nullptr;

    void setVisible(bool AVisible) override;

protected:
    virtual void btnCloseClick();
    virtual void FormActivate();

    bool event(QEvent *AEvent) override;
    void keyPressEvent(QKeyEvent *AEvent) override;

private:
    QWidget *FClient = nullptr;
    bool FPlaced = false;
    // Brought to the front once: two dialogs raising themselves on every activation would
    // take the focus from each other without end.
    bool FBroughtToFront = false;
};

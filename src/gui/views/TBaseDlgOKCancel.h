#pragma once

#include <QDialog>

class QFrame;
class QPushButton;

// Modal result codes of the dialogs (the classic values).
enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2 };

// A fixed-size dialog with an OK/Cancel bar at the bottom ("pnlOKCancel"), opened in the
// upper middle of the work area. Derived dialogs put their controls on ClientArea() and
// give their size with SetClientSize. Escape presses Cancel.
class TBaseDlgOKCancel : public QDialog
{
    Q_OBJECT
public:
    explicit TBaseDlgOKCancel(QWidget *AOwner = nullptr);

    bool IsFirstActive = true;
    // The owner's window, when the owner is a widget.
    QWidget *CallerHandle() const;

    QWidget *ClientArea() const { return FClient; }
    void SetClientSize(int AWidth, int AHeight);

    // The result OK closes with; btnOKClick may set mrNone to keep the dialog open.
    int ModalResult() const { return FModalResult; }
    void SetModalResult(int AValue) { FModalResult = AValue; }

    // A panel "pnlTopToolbar", when present: no bevels, height 39; its tool buttons at top 4,
    // height 29, hand cursor.
    void UnifyFormStyles_TopBar();

    // Writes what the bound controls of the dialog still hold into their fields. A value a
    // field refuses is shown in an error box; the result is then false.
    bool UpdateBoundControls();

    QFrame *pnlOKCancel = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

    void setVisible(bool AVisible) override;

protected:
    // Moves the focus to OK so the control being edited gives up its value first; when a
    // bound control's value is refused the dialog stays open (mrNone).
    virtual void btnOKClick();
    virtual void btnCancelClick() { }
    virtual void FormActivate();

    bool event(QEvent *AEvent) override;
    void keyPressEvent(QKeyEvent *AEvent) override;

private:
    void OKClicked();

    QWidget *FClient = nullptr;
    int FModalResult = mrNone;
    bool FPlaced = false;
    // Brought to the front once: two dialogs raising themselves on every activation would
    // take the focus from each other without end.
    bool FBroughtToFront = false;
};

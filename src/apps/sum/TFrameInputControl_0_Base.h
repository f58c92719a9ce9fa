#pragma once

#include "core/sum/T001_Sum.h"
#include "core/sum/TMySumResult.h"

#include <QPointer>
#include <QWidget>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;
class QVBoxLayout;

// The base of the three input frames of the sum calculator: the descendant's toolbar
// (pnlToolbar) and input in layoutClient, below them either the summary footer (count, sum
// and "保存记录") or, while the input has errors, the red error footer. Every change of the
// input restarts the recalculation timer, so the sum is computed once typing pauses.
class TFrameInputControl_0_Base : public QWidget
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFrameInputControl_0_Base(QWidget *AParent = nullptr);

    QFrame *pnlToolbar = nullptr;
    QWidget *layoutClient = nullptr;
    QFrame *pnlFooterSummary = nullptr;
    QLabel *lblSumHeader = nullptr;
    QLineEdit *EditSumValue = nullptr;
    QPushButton *btnSaveResult = nullptr;
    QFrame *pnlFooterError = nullptr;
    QLabel *lblError = nullptr;
    QMenu *PopupMenuSaveResult = nullptr;
    QAction *popSaveResultToPre = nullptr;
    QAction *popSaveResultToNew = nullptr;
    QTimer *TimerDelayCalc = nullptr;

    // The record the input was last saved to or loaded from (SumID 0: none).
    T001_Sum FPreSum;
    TMySumResult FSumResult;

    // 1, 2 or 3 by class.
    virtual int GetKind() const { return T001_Sum::kNumberLines; }
    virtual QString GetInputValuesText() const { return QString(); }
    virtual void SetInputValuesText(const QString &AValue) { Q_UNUSED(AValue); }
    virtual QString GetInputValuesDesc() const { return QString(); }
    // The summation into FSumResult; false when an entry is invalid.
    virtual bool DoSum() { return true; }
    // The control the user types into.
    virtual QWidget *InputControl() const { return nullptr; }
    // For the review dialog: the save button and the tools that fill the input are hidden.
    virtual void SetReviewMode();

    int GetNumberCount() const { return FSumResult.NumberCount; }
    double GetSumValue() const { return FSumResult.SumValue; }
    void DisplaySumResult(int ANumberCount, double ASumValue);
    void DisplaySumError(const QString &AErrorLines);
    bool IsErrorShown() const;
    // True, with the message box, when there is nothing to save.
    virtual bool Check_IsEmpty();
    void LoadLastSum();
    bool Sub_SaveToPre();
    bool Sub_SaveToNew();
    void btnSaveResultClick();

    // The input changed: the summation runs when the timer fires.
    void RestartDelayCalc();
    // Runs the summation now (the timer handler).
    void TimerDelayCalcTimer();

    // Before saving: the goods frame closes its cell editor and sums again.
    virtual void BeforeSave() { }

    // The unsaved text of this kind kept in the system record.
    QString StoredInputValuesText() const;
    void SetStoredInputValuesText(const QString &AText) const;

protected:
    // The toolbar panel of the descendant goes above the input.
    void SetToolbar(QFrame *AToolbar);
    // The sum as the footer shows it ("%g"; the goods frame "%.2f").
    virtual QString FormatSumValue(double AValue) const;
    // Where the hint after saving is shown.
    QWidget *HintControl();

private:
    void ShowSavedHint();
    QVBoxLayout *FLayout = nullptr;
};

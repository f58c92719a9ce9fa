/*
 * Declares the frame that sums a plain list of numbers, with its toolbar and menu. DoSum fills
 * FStat from Memo1 and copies the outcome to the FSumResult of the base, while the tools that
 * rewrite the text share the private ReplaceText.
 */
#pragma once

#include "apps/sum/TFrameInputControl_0_Base.h"
#include "core/sum/TMemoStat.h"

#include <QPointer>

class QLabel;
class QPlainTextEdit;
class QToolButton;
class THintPanel;

// Number lines: one number a line in Memo1, summed 20 ms after typing pauses; the tools
// clear, copy, align, group, sort and fill in sample lines.
class TFrameInputControl_1_Memo : public TFrameInputControl_0_Base
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFrameInputControl_1_Memo(QWidget *AParent = nullptr);

    QLabel *lblCaption = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QToolButton *btnClear = nullptr;
    QToolButton *btnCopy = nullptr;
    QToolButton *btnAlign = nullptr;
    QToolButton *btnSortAsc = nullptr;
    QToolButton *btnDemo = nullptr;
    QToolButton *btnMore = nullptr;
    QMenu *PopupMenuMore = nullptr;

    // Refilled from the whole text by DoSum, so between an edit and the timer it still describes
    // the older text.
    TMemoStat FStat;

    int GetKind() const override { return T001_Sum::kNumberLines; }
    QString GetInputValuesText() const override;
    void SetInputValuesText(const QString &AValue) override;
    QString GetInputValuesDesc() const override;
    bool DoSum() override;
    QWidget *InputControl() const override;
    bool Check_IsEmpty() override;
    void SetReviewMode() override;

    void btnClearClick();
    void btnCopyClick();
    void btnAlignClick();
    void Sub_Group(int AGroupSize);
    void Sub_AlignLeft();
    void Sub_AlignRight();
    void Sub_SortAsc();
    void Sub_SortDesc();
    void btnDemoClick();

private:
    void ReplaceText(const QString &AText);
    // Turns null by itself when the hint is destroyed, so DoSum can test it before closing.
    QPointer<THintPanel> FErrorHint;
};

#pragma once

#include <QFrame>

class QComboBox;
class QLabel;
class QToolButton;

// The hidden bar under a list's toolbar (pnlSearch): "关键词：" and a key box with "查找" and
// "取消". Enter in the key box presses "查找", whose handler the derived frame gives; "取消"
// hides the bar and leaves the list as it is.
class TDataGridSearchBar : public QFrame
{
    Q_OBJECT

public:
    explicit TDataGridSearchBar(QWidget *AParent);

    QLabel *lblKeywords;
    QComboBox *cboKey;
    QToolButton *btnSearchOK;
    QToolButton *btnSearchCancel;

    // Shows the bar when hidden and hides it when shown; a bar just shown gives the key box
    // the focus when the box can take it.
    void Toggle();
    // The bar shown (not hidden again) with the key box's text selected for typing over.
    void ShowReady();

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;
};

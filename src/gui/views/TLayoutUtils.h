#pragma once

#include <QFont>

class QWidget;

// The uniform look of toolbars and module layouts. Toolbar buttons are the QToolButton
// children of a panel; a button's "Tag" property chooses the toolbars it shows on
// (1: master only, 2: detail only, 12: both); a button whose "Align" property is "right"
// sits at the right end.
class TLayoutUtils
{
public:
    enum TToolBarMode { tbMaster, tbDetail };

    static void SetToolBarAsMaster(QWidget *APanel);
    static void SetToolBarAsDetail(QWidget *APanel);
    static void StyleToolBar(QWidget *APanel, TToolBarMode AMode);

    static void SetFormStyle_Left_Right(QWidget *AChildForm);
    static void SetFormStyle_WebHome(QWidget *AForm);

    // Width a toolbar button gets: its icon (half of it for a two-image glyph) + 6, its caption + 8.
    static int ToolButtonWidth(const QWidget *AButton);

    // 宋体 9 point, with the installed CJK fonts behind it.
    static QFont StandardFont();
    // Removes the panel's frame ("bevels").
    static void RemoveBevels(QWidget *APanel);
};

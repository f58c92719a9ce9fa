#pragma once

class QFrame;
class QSplitter;
class QVBoxLayout;
class QWidget;

// The frame both book modules share: a group or date tree on the left ("layoutLeft" with its
// 34-pixel "pnlBack" on top) and the grids on the right ("layoutRight"), in "Splitter1".
struct TModuleLeftRightLayout
{
    QSplitter *Splitter1 = nullptr;
    QFrame *layoutLeft = nullptr;
    QFrame *pnlBack = nullptr;
    QVBoxLayout *LeftLayout = nullptr; // below pnlBack: where the tree goes
    QFrame *layoutRight = nullptr;

    static TModuleLeftRightLayout Build(QWidget *AForm);
};

/*
 * Declares a form whose date-range actions, shown as a tree, decide which gift records its grid
 * loads.
 */
#pragma once

#include "gui/app/TBaseChildForm.h"

class QAction;
class QFrame;
class QMenu;
class QSplitter;
class TFrameGeneralMenuTree;
class TFrameRedPacketInOutGrid;

// The tab module "收发红包": the date-range tree on the left, the records on the right.
class TFormRedPacketInOut : public TBaseChildForm
{
    Q_OBJECT
public:
    // Q_INVOKABLE lets Qt's meta-object system construct the form at run time. Such a call matches
    // the argument types, so the QWidget * parameter must stay.
    Q_INVOKABLE explicit TFormRedPacketInOut(QWidget *parent = nullptr);

    // The pointers start as null but are set by FormCreate() in the constructor, and Qt parents
    // own the objects.
    TFrameGeneralMenuTree *frmLeftTree = nullptr;
    TFrameRedPacketInOutGrid *frmInOut = nullptr;

    QFrame *layoutLeft = nullptr;
    QFrame *pnlBack = nullptr;
    QSplitter *Splitter1 = nullptr;
    QFrame *layoutRight = nullptr;

    QMenu *PopupMenu_LeftTree1 = nullptr;
    QAction *menuAllDays = nullptr;
    QAction *menuInDateTime_Today = nullptr;
    QAction *menuInDateTime_Yesterday = nullptr;
    QAction *menuInDateTime_10Days = nullptr;
    QAction *menuInDateTime_30Days = nullptr;
    QAction *menuInDateTime_ThisYear = nullptr;
    QAction *menuInDateTime_PreYear = nullptr;
    QAction *menuInDateTime_OtherDays = nullptr;
    QAction *menuInDateTime_AllDays = nullptr;
    QAction *popOtherSelects = nullptr;
    QAction *menuSelectTransactionMode = nullptr;

    void FormActivate() override;

private:
    void FormCreate();
    void menuAllDaysClick();
    // ASender is the action that was triggered, whichever of the ranges it is.
    void menuInDateTime_TodayClick(QAction *ASender);
};

#pragma once

#include <QWidget>

// The base of every module window: shown maximized inside the main window, one per class.
// Descendants have a Q_INVOKABLE constructor taking the parent and are registered by name
// (MINIAPPS_REGISTER_CLASS) so that Tabs lines can name them.
class TBaseChildForm : public QWidget
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit TBaseChildForm(QWidget *parent = nullptr);

    bool IsFirstActive = true;
    // Set to 2 ("cancel") when Esc closed a free-standing window.
    int ModalResult = 0;

    // The main window made this module the visible one; the base does nothing.
    virtual void FormActivate() { }

    void UnifyStyles_001_Left_Right_Master_Details();
    void UnifyStyles_002_WebHome();
    void UnifyStyles_003_Toolbar();

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

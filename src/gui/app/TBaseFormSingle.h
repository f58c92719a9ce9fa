#pragma once

#include <QDialog>

// The base of free-standing single windows of the mini-apps (not tabs): centred in the
// work area at two fifths of the free height, brought to the front on first activation,
// Esc cancels.
class TBaseFormSingle : public QDialog
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit TBaseFormSingle(QWidget *parent = nullptr);

    bool IsFirstActive = true;

    void UnifyStyles_Normal();
    // Left (work width - width) div 2, top (work height - height) * 2 / 5 rounded.
    void PlaceInWorkArea();

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    bool FPlaced = false;
};

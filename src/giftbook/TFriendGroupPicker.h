#pragma once

class QLabel;
class QWidget;

// The group picker of the friend dialog (category 1), placed on the row of its label at the
// left edge and width of the name box.
class TFriendGroupPicker
{
public:
    TFriendGroupPicker(QLabel *ALabel, QWidget *AEdit);

    QWidget *Widget() const { return FWidget; }
    // The picked group's key, 0 when none.
    int CurrentGroupID() const;
    void SetCurrentGroupID(int AGroupID);

private:
    QWidget *FWidget = nullptr;
};

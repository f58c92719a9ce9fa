#pragma once

#include "core/groups/IGroupNotice.h"

#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;

// A drop-down list of the groups of one category (second-level groups indented under their
// parent) with a "新建分组" button; Ctrl+click makes a second-level group under the selected
// entry's first-level group. Follows groups added, deleted or renamed anywhere.
class TFrameGroupComboBox : public QWidget, public IGroupNotice
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFrameGroupComboBox(QWidget *AParent = nullptr);
    ~TFrameGroupComboBox() override;

    // Reloads the groups from the database and fills the list; the first entry is selected.
    void FillCbo();

    qint32 CategoryID() const { return FCategoryID; }
    void SetCategoryID(qint32 AValue);
    // The key of the selected entry, 0 when none.
    qint32 CurrentGroupID() const;
    void SetCurrentGroupID(qint32 AValue);
    // The list's width; setting it sizes the frame to hold the list and the button.
    int ComboWidth() const;
    void SetComboWidth(int AValue);

    void popAddGroup1Click();
    void popAddGroup2Click();

    void DoNotice_AddGroup(int AGroupID) override;
    void DoNotice_DeleteGroup(int AGroupID) override;
    void DoNotice_RefreshAllGroups() override;

    QComboBox *cbo = nullptr;
    QPushButton *btnNew = nullptr;
    QMenu *PopupMenu_New = nullptr;
    QAction *popAddGroup1 = nullptr;
    QAction *popAddGroup2 = nullptr;

    static constexpr int ButtonWidth = 61;
    static constexpr int ComboMarginLeft = 0;
    static constexpr int ComboMarginRight = 2;
    static constexpr int ButtonMarginLeft = 0;
    static constexpr int ButtonMarginRight = 0;

protected:
    void resizeEvent(QResizeEvent *AEvent) override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void LayoutChildren();
    void btnNewClick();
    void AfterAdd(int AGroupID);
    void RefillKeepingSelection();

    qint32 FCategoryID = 0;
    Qt::KeyboardModifiers FClickModifiers;
};

// Places a group picker beside a label, lined up with the edit control of the row above.
class TFrameGroupComboBoxFactory
{
public:
    static TFrameGroupComboBox *CreateAt(QLabel *lblGroupName, int AEditControlLeft, int AEditControlWidth);
    static TFrameGroupComboBox *CreateAt(QLabel *lblGroupName, QWidget *AEdit);
    static TFrameGroupComboBox *CreateAt(QLabel *lblGroupName, QWidget *AEdit, int AEditControlWidth);
};

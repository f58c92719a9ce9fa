/*
 * Keeps a combo box in step with the groups of one category, storing each group's key as item data
 * so that selection works by key rather than by position. Setting the category fills the list, and
 * group notices refill it while restoring the selected key. The button goes through one of two
 * menu actions to the group dialog, and a positive key coming back is selected after another
 * refill. The factory at the end creates the frame and aligns it with a label, which needs the
 * height set before the width.
 */
#include "gui/groups/TFrameGroupComboBox.h"

#include "core/groups/TGroup.h"
#include "core/groups/TGroupList.h"
#include "core/groups/TGroupNoticeList.h"
#include "gui/groups/TDlgGroup.h"
#include "gui/views/TFrameFactory.h"
#include "gui/views/TLayoutUtils.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

namespace {
constexpr int kHeight = 22;
}

TFrameGroupComboBox::TFrameGroupComboBox(QWidget *AParent)
    : QWidget(AParent)
{
    setObjectName(QStringLiteral("FrameGroupComboBox"));
    setFont(TLayoutUtils::StandardFont());
    resize(240, kHeight);

    cbo = new QComboBox(this);
    cbo->setObjectName(QStringLiteral("cbo"));
    cbo->setEditable(false);
    cbo->setMaxVisibleItems(20);
    cbo->setStyleSheet(QStringLiteral("QComboBox, QComboBox QAbstractItemView { color: blue; }"));

    btnNew = new QPushButton(QStringLiteral("新建分组"), this);
    btnNew->setObjectName(QStringLiteral("btnNew"));
    btnNew->setFlat(true);
    btnNew->setCursor(Qt::PointingHandCursor);
    btnNew->setStyleSheet(QStringLiteral("QPushButton { color: blue; }"));
    // Inside a dialog an auto-default button could be pressed by Enter, which would open the group
    // dialog instead of confirming.
    btnNew->setAutoDefault(false);
    btnNew->installEventFilter(this);

    PopupMenu_New = new QMenu(this);
    popAddGroup1 = PopupMenu_New->addAction(QStringLiteral("新建一级分组"));
    popAddGroup1->setObjectName(QStringLiteral("popAddGroup1"));
    popAddGroup2 = PopupMenu_New->addAction(QStringLiteral("新建二级分组"));
    popAddGroup2->setObjectName(QStringLiteral("popAddGroup2"));

    LayoutChildren();

    connect(btnNew, &QPushButton::clicked, this, &TFrameGroupComboBox::btnNewClick);
    connect(popAddGroup1, &QAction::triggered, this, &TFrameGroupComboBox::popAddGroup1Click);
    connect(popAddGroup2, &QAction::triggered, this, &TFrameGroupComboBox::popAddGroup2Click);

    if (GroupNoticeList)
        GroupNoticeList->Add(this);
}

TFrameGroupComboBox::~TFrameGroupComboBox()
{
    if (GroupNoticeList)
        GroupNoticeList->TryRemoveItem(this);
}

void TFrameGroupComboBox::resizeEvent(QResizeEvent *AEvent)
{
    QWidget::resizeEvent(AEvent);
    LayoutChildren();
}

// Also called directly: a frame not shown yet gets its resize event only when it is shown.
void TFrameGroupComboBox::LayoutChildren()
{
    btnNew->setGeometry(width() - ButtonMarginRight - ButtonWidth, 0, ButtonWidth, height());
    cbo->setGeometry(ComboMarginLeft, 0, ComboWidth(), height());
}

int TFrameGroupComboBox::ComboWidth() const
{
    return qMax(0, width() - ComboMarginLeft - ComboMarginRight - ButtonMarginLeft - ButtonWidth - ButtonMarginRight);
}

// Inverse of ComboWidth(): the margins and the button take 63 pixels, so a list of 200 makes the
// frame 263 wide. The button then starts at 202, two pixels after the list.
void TFrameGroupComboBox::SetComboWidth(int AValue)
{
    resize(AValue + ComboMarginLeft + ComboMarginRight + ButtonWidth + ButtonMarginLeft + ButtonMarginRight, height());
    LayoutChildren();
}

void TFrameGroupComboBox::SetCategoryID(qint32 AValue)
{
    FCategoryID = AValue;
    FillCbo();
}

void TFrameGroupComboBox::FillCbo()
{
    cbo->clear();
    if (!GroupList)
        return;
    GroupList->LoadRecords_All();
    std::unique_ptr<TGroupList> groups = GroupList->PickList_ByCategoryID(FCategoryID);
    groups->Sort_ByLastOrdersText();
    // Children are placed by parent key, whatever their position in the sorted list. A
    // second-level group whose parent is not in this category's list gets no entry.
    for (const TGroup *first : *groups) {
        if (first->Level() != 1)
            continue;
        cbo->addItem(first->GroupName, first->GroupID);
        for (const TGroup *child : *groups)
            if (child->ParentGroupID == first->GroupID)
                cbo->addItem(QStringLiteral("  ") + child->GroupName, child->GroupID);
    }
    if (cbo->count() > 0)
        cbo->setCurrentIndex(0);
}

qint32 TFrameGroupComboBox::CurrentGroupID() const
{
    return cbo->currentIndex() < 0 ? 0 : cbo->currentData().toInt();
}

void TFrameGroupComboBox::SetCurrentGroupID(qint32 AValue)
{
    // An unknown key (0: none) selects nothing rather than leaving some group selected.
    cbo->setCurrentIndex(cbo->findData(AValue));
}

bool TFrameGroupComboBox::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // The Ctrl key as it was when the button was clicked with the mouse.
    if (AWatched == btnNew && AEvent->type() == QEvent::MouseButtonRelease)
        FClickModifiers = static_cast<QMouseEvent *>(AEvent)->modifiers();
    // The event is passed on, so the button still handles the release and emits clicked after the
    // modifiers were stored.
    return QWidget::eventFilter(AWatched, AEvent);
}

void TFrameGroupComboBox::btnNewClick()
{
    const Qt::KeyboardModifiers modifiers = FClickModifiers | QGuiApplication::keyboardModifiers();
    // Cleared after use, so that a Ctrl stored for this click does not turn a later keyboard click
    // into a second-level add.
    FClickModifiers = Qt::NoModifier;
    if (modifiers & Qt::ControlModifier)
        popAddGroup2->trigger();
    else
        popAddGroup1->trigger();
}

void TFrameGroupComboBox::AfterAdd(int AGroupID)
{
    if (AGroupID <= 0)
        return;
    // The list is refilled first because the new key can be selected only once it has an entry.
    FillCbo();
    SetCurrentGroupID(AGroupID);
}

void TFrameGroupComboBox::popAddGroup1Click()
{
    AfterAdd(TDlgGroup_UI::Show_ForAdd(this, FCategoryID));
}

void TFrameGroupComboBox::popAddGroup2Click()
{
    const TGroup *g = GroupList ? GroupList->Find_ByGroupID(CurrentGroupID()) : nullptr;
    if (!g) {
        popAddGroup1Click();
        return;
    }
    // The parent key is computed before the dialog opens, so the group pointer is not used after
    // the dialog has run. With a second-level entry selected, the new group becomes its sibling.
    AfterAdd(TDlgGroup_UI::Show_ForAdd(this, FCategoryID, g->FirstGroupID()));
}

void TFrameGroupComboBox::RefillKeepingSelection()
{
    // The key must be read before FillCbo(), which clears the list and selects the first entry. If
    // that group was deleted, nothing is selected afterwards.
    const qint32 current = CurrentGroupID();
    FillCbo();
    SetCurrentGroupID(current);
}

void TFrameGroupComboBox::DoNotice_AddGroup(int)
{
    RefillKeepingSelection();
}

void TFrameGroupComboBox::DoNotice_DeleteGroup(int)
{
    RefillKeepingSelection();
}

void TFrameGroupComboBox::DoNotice_RefreshAllGroups()
{
    RefillKeepingSelection();
}

TFrameGroupComboBox *TFrameGroupComboBoxFactory::CreateAt(
    QLabel *lblGroupName, int AEditControlLeft, int AEditControlWidth)
{
    if (!lblGroupName || !lblGroupName->parentWidget())
        return nullptr;
    auto *frame = static_cast<TFrameGroupComboBox *>(TFrameFactory::CreateAndShow(
        &TFrameGroupComboBox::staticMetaObject, lblGroupName->parentWidget(), 0, AEditControlLeft));
    if (!frame)
        return nullptr;
    // SetComboWidth() keeps the current height, so the height is fixed first.
    frame->resize(frame->width(), kHeight);
    frame->SetComboWidth(AEditControlWidth);
    // Centres the frame on the label: for a label at y 50 with height 16 the frame goes to 50 -
    // (22 - 16) / 2 = 47.
    frame->move(AEditControlLeft, lblGroupName->y() - (kHeight - lblGroupName->height()) / 2);
    return frame;
}

TFrameGroupComboBox *TFrameGroupComboBoxFactory::CreateAt(QLabel *lblGroupName, QWidget *AEdit)
{
    return AEdit ? CreateAt(lblGroupName, AEdit->x(), AEdit->width()) : nullptr;
}

TFrameGroupComboBox *TFrameGroupComboBoxFactory::CreateAt(QLabel *lblGroupName, QWidget *AEdit, int AEditControlWidth)
{
    return AEdit ? CreateAt(lblGroupName, AEdit->x(), AEditControlWidth) : nullptr;
}

/*
 * Puts a group picker beside a label and hands its choice over as a group key. It wraps the shared
 * picker frame if that header is present at build time, otherwise a plain combo box filled from
 * the group table. FWidget holds whichever was made, and the methods cast it back to that type.
 */
#include "giftbook/TFriendGroupPicker.h"

#include <QLabel>

#if __has_include("groups/TFrameGroupComboBox.h")
#include "groups/TFrameGroupComboBox.h"

TFriendGroupPicker::TFriendGroupPicker(QLabel *ALabel, QWidget *AEdit)
{
    auto *frame = TFrameGroupComboBoxFactory::CreateAt(ALabel, AEdit);
    frame->SetCategoryID(1);
    FWidget = frame;
}

int TFriendGroupPicker::CurrentGroupID() const
{
    return static_cast<TFrameGroupComboBox *>(FWidget)->CurrentGroupID();
}

void TFriendGroupPicker::SetCurrentGroupID(int AGroupID)
{
    static_cast<TFrameGroupComboBox *>(FWidget)->SetCurrentGroupID(AGroupID);
}

#else
// Until the shared group picker is part of the program: a list of the groups of category 1.
#include "db/TAnyDB_Firedac_Firebird.h"

#include <QComboBox>

TFriendGroupPicker::TFriendGroupPicker(QLabel *ALabel, QWidget *AEdit)
{
    auto *cbo = new QComboBox(ALabel->parentWidget());
    cbo->setObjectName(QStringLiteral("frmGroup"));
    cbo->setMaxVisibleItems(20);
    cbo->setStyleSheet(QStringLiteral("QComboBox { color: blue; }"));
    // Centres the 22 pixel high box on the label: a label at y 40 with height 16 puts it at 40 - 3
    // = 37, both centred on 48.
    cbo->setGeometry(AEdit->x(), ALabel->y() - (22 - ALabel->height()) / 2, AEdit->width(), 22);
    if (AnyDB)
        AnyDB->DoSelect_FillComboBox_ID_Text(
            QStringLiteral("select GroupID, GroupName from t_006_Group where CategoryID=1 order by GroupID"), cbo);
    // A combo box selects its first item when filled; this makes it start with no group picked.
    cbo->setCurrentIndex(-1);
    FWidget = cbo;
}

int TFriendGroupPicker::CurrentGroupID() const
{
    auto *cbo = static_cast<QComboBox *>(FWidget);
    return cbo->currentIndex() >= 0 ? cbo->currentData().toInt() : 0;
}

void TFriendGroupPicker::SetCurrentGroupID(int AGroupID)
{
    auto *cbo = static_cast<QComboBox *>(FWidget);
    // An unknown key gives index -1, which clears the choice, and CurrentGroupID then returns 0.
    cbo->setCurrentIndex(cbo->findData(AGroupID));
}
#endif

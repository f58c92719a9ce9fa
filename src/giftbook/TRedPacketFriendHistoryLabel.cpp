/*
 * Keeps the friend's whole history line in FFullText and shows as much of it as the label's width
 * allows, cutting it again on each resize.
 */
#include "giftbook/TRedPacketFriendHistoryLabel.h"

#include "core/giftbook/T006FriendHistoryText.h"

#include <QFontMetrics>

TRedPacketFriendHistoryLabel::TRedPacketFriendHistoryLabel(QWidget *AParent)
    : QLabel(AParent)
{
    setObjectName(QStringLiteral("lblFriendHistory"));
    setStyleSheet(QStringLiteral("QLabel { color: #1e5aa0; }"));
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

void TRedPacketFriendHistoryLabel::SetFriendID(int AFriendID)
{
    // The list of friends signals every change of its selection; one reading per friend.
    if (AFriendID == FFriendID)
        return;
    // FFriendID starts at -1, so a first call with 0 also gets here.
    FFriendID = AFriendID;
    FFullText = T006FriendHistoryText::Text_ByFriendID(AFriendID);
    setToolTip(FFullText);
    ShowElided();
}

void TRedPacketFriendHistoryLabel::resizeEvent(QResizeEvent *AEvent)
{
    QLabel::resizeEvent(AEvent);
    ShowElided();
}

void TRedPacketFriendHistoryLabel::ShowElided()
{
    // Cut from FFullText, not from the shown text, so a wider label gets its words back.
    setText(fontMetrics().elidedText(FFullText, Qt::ElideRight, contentsRect().width()));
}

#pragma once

#include <QLabel>

// One line of a friend's gift-money history under the friend picker of the record dialog,
// cut with "…" when it is wider than the label (the whole line is the tooltip).
class TRedPacketFriendHistoryLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TRedPacketFriendHistoryLabel(QWidget *AParent = nullptr);

    // Reads the friend's history from the book; nothing is shown without a friend (0).
    void SetFriendID(int AFriendID);
    int FriendID() const { return FFriendID; }
    // The whole line, before it is cut to the width.
    const QString &FullText() const { return FFullText; }

protected:
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    void ShowElided();

    int FFriendID = -1;
    QString FFullText;
};

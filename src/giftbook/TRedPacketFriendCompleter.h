#pragma once

#include <QObject>
#include <QString>

class QCompleter;
class QModelIndex;
class TDBIDComboBox;
class TPinyinFilterModel;

// Lets a friend picker be searched by typing: the text typed into the box (pinyin initials or
// syllables, characters, letters, see TPinyinMatch) lists the friends it finds under the box,
// and the first of them is selected at once, as typed letters select in a plain list (the
// first whose name begins with the text, when one does). Picking
// from that list (Enter, a click) selects that friend; Escape or leaving the box ends the
// search and the selection stays. The picker's other keys and rules are untouched: typing is
// refused as before while the record cannot be edited.
class TRedPacketFriendCompleter : public QObject
{
    Q_OBJECT
public:
    // Owned by the box.
    explicit TRedPacketFriendCompleter(TDBIDComboBox *ACombo);

    QCompleter *Completer() const { return FCompleter; }
    // What was typed since the search began; empty when no search runs.
    QString TypedText() const { return FTyped; }

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    bool TakeText(const QString &AText);
    void Refresh();
    void HidePopup();
    void Reset();
    void Select(int ARow);
    void Pick(const QModelIndex &AIndex);

    TDBIDComboBox *FCombo;
    TPinyinFilterModel *FModel;
    QCompleter *FCompleter;
    QString FTyped;
    bool FHiding = false;
};

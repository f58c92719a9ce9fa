#include "giftbook/TRedPacketFriendCompleter.h"

#include "core/pinyin/TPinyinFilterModel.h"
#include "gui/views/TBoundControlUtils.h"
#include "gui/views/TDBIDComboBox.h"
#include "gui/views/TFieldDataLink.h"

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QCompleter>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QListView>

TRedPacketFriendCompleter::TRedPacketFriendCompleter(TDBIDComboBox *ACombo)
    : QObject(ACombo)
    , FCombo(ACombo)
    , FModel(new TPinyinFilterModel(this))
    , FCompleter(new QCompleter(this))
{
    setObjectName(QStringLiteral("FriendCompleter"));
    FModel->setSourceModel(ACombo->model());
    FCompleter->setModel(FModel);
    // One line a friend: the list lays out thousands of names without measuring each.
    auto *popup = new QListView;
    popup->setUniformItemSizes(true);
    popup->setEditTriggers(QAbstractItemView::NoEditTriggers);
    popup->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    popup->setSelectionBehavior(QAbstractItemView::SelectRows);
    popup->setSelectionMode(QAbstractItemView::SingleSelection);
    FCompleter->setPopup(popup);
    FCompleter->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    FCompleter->setMaxVisibleItems(ACombo->maxVisibleItems());
    FCompleter->setWidget(ACombo);
    connect(FCompleter, qOverload<const QModelIndex &>(&QCompleter::activated), this, &TRedPacketFriendCompleter::Pick);
    // Chinese characters come from the input method, which a plain list does not take.
    ACombo->setAttribute(Qt::WA_InputMethodEnabled);
    // Installed after the completer's own filters, so these run first.
    ACombo->installEventFilter(this);
    FCompleter->popup()->installEventFilter(this);
}

bool TRedPacketFriendCompleter::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    switch (AEvent->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(AEvent);
        if (key->key() == Qt::Key_Backspace && !FTyped.isEmpty()) {
            FTyped.chop(1);
            Refresh();
            return true;
        }
        const QString text = key->text();
        const bool printable = !text.isEmpty() && text.at(0).isPrint()
            && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        // A blank before any text drops the list down, as it always did.
        if (!printable || (FTyped.isEmpty() && text.trimmed().isEmpty()))
            break;
        return TakeText(text);
    }
    case QEvent::InputMethod: {
        auto *input = static_cast<QInputMethodEvent *>(AEvent);
        if (input->commitString().isEmpty())
            break;
        if (!FCombo->DataLink()->CanModify()) {
            TBoundControlUtils::Beep();
            return true;
        }
        TakeText(input->commitString());
        input->accept();
        return true;
    }
    case QEvent::Hide:
        if (AWatched == FCompleter->popup() && !FHiding)
            Reset();
        break;
    case QEvent::FocusOut:
        if (AWatched == FCombo && !FCompleter->popup()->isVisible())
            Reset();
        break;
    default:
        break;
    }
    return QObject::eventFilter(AWatched, AEvent);
}

bool TRedPacketFriendCompleter::TakeText(const QString &AText)
{
    // The picker refuses (with its beep) what would change a record that cannot be edited.
    if (!FCombo->DataLink()->CanModify())
        return false;
    FTyped += AText;
    Refresh();
    return true;
}

void TRedPacketFriendCompleter::Refresh()
{
    FModel->SetText(FTyped);
    if (FTyped.isEmpty()) {
        HidePopup();
        return;
    }
    if (FModel->rowCount() == 0) {
        // Nothing found: the selection stays and Backspace can put the text right.
        HidePopup();
        TBoundControlUtils::Beep();
        return;
    }
    // A name beginning with the text comes before one holding it further on.
    const int first = FModel->FirstRowFromStart();
    Select(FModel->mapToSource(FModel->index(first, 0)).row());
    FCompleter->complete();
    FCompleter->popup()->setCurrentIndex(FCompleter->completionModel()->index(first, 0));
}

void TRedPacketFriendCompleter::HidePopup()
{
    FHiding = true;
    FCompleter->popup()->hide();
    FHiding = false;
}

void TRedPacketFriendCompleter::Reset()
{
    FTyped.clear();
    FModel->SetText(QString());
}

void TRedPacketFriendCompleter::Select(int ARow)
{
    if (ARow < 0 || ARow == FCombo->currentIndex())
        return;
    FCombo->setCurrentIndex(ARow);
    // Picked as from the list: the record takes the friend.
    emit FCombo->activated(ARow);
}

void TRedPacketFriendCompleter::Pick(const QModelIndex &AIndex)
{
    // The index may come through the completer's own model: back to a row of the box.
    QModelIndex index = AIndex;
    while (index.isValid() && index.model() != FCombo->model()) {
        const auto *proxy = qobject_cast<const QAbstractProxyModel *>(index.model());
        if (!proxy)
            return;
        index = proxy->mapToSource(index);
    }
    Select(index.row());
    Reset();
}

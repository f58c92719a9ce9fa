/*
 * Binds keys to tool buttons and settles which button answers when several in one window share a
 * key. A key that matches once goes straight to Press; an ambiguous one goes through Chosen, which
 * prefers the list holding the focus and then the topmost button. CanPress guards both paths.
 */
#include "gui/grid/TToolButtonShortcut.h"

#include "gui/grid/TBaseFrameDataControl.h"

#include <QAbstractButton>
#include <QApplication>

TToolButtonShortcut::TToolButtonShortcut(
    QAbstractButton *AButton, const QKeySequence &AKey, std::function<void()> AAction)
    : QShortcut(AKey, AButton)
    , FButton(AButton)
    , FAction(std::move(AAction))
{
    // The shortcut follows its button: hidden or disabled, the button takes no key.
    setContext(Qt::WindowShortcut);
    // A key held down runs the action once.
    setAutoRepeat(false);
    connect(this, &QShortcut::activated, this, &TToolButtonShortcut::Press);
    // Qt sends this instead of activated when several shortcuts match, and to one of them, so the
    // one chosen may be another than this.
    connect(this, &QShortcut::activatedAmbiguously, this, [this] {
        if (TToolButtonShortcut *chosen = Chosen())
            chosen->Press();
    });
}

void TToolButtonShortcut::Add(QAbstractButton *AButton, const QList<QKeySequence> &AKeys, std::function<void()> AAction)
{
    if (AKeys.isEmpty())
        return;
    // The button is the parent of its shortcuts and deletes them with itself.
    for (const QKeySequence &key : AKeys)
        new TToolButtonShortcut(AButton, key, AAction);
    // The tip names the first key alone: a button "Delete" with Del and Ctrl+D shows "Delete
    // (Del)".
    AButton->setToolTip(
        QStringLiteral("%1 (%2)").arg(AButton->text(), AKeys.first().toString(QKeySequence::NativeText)));
}

bool TToolButtonShortcut::CanPress() const
{
    return isEnabled() && FButton->isVisible() && FButton->isEnabled();
}

void TToolButtonShortcut::Press()
{
    if (!CanPress())
        return;
    if (FAction)
        FAction();
    else
        FButton->click();
}

TToolButtonShortcut *TToolButtonShortcut::Chosen() const
{
    auto listOf = [](const QWidget *AWidget) -> const QWidget * {
        // Climbs from the button to the nearest data frame around it; without one the button
        // stands for itself.
        for (const QWidget *w = AWidget; w; w = w->parentWidget())
            if (qobject_cast<const TBaseFrameDataControl *>(w))
                return w;
        return AWidget;
    };
    const QWidget *focus = QApplication::focusWidget();
    TToolButtonShortcut *chosen = nullptr;
    int chosenTop = 0;
    // The search covers the whole window and includes this shortcut, so it can be chosen as well.
    for (TToolButtonShortcut *other : FButton->window()->findChildren<TToolButtonShortcut *>()) {
        if (other->key() != key() || !other->CanPress())
            continue;
        const QWidget *list = listOf(other->FButton);
        // The list the user is working in wins at once, wherever its button sits.
        if (focus && list->isAncestorOf(focus))
            return other;
        const int top = other->FButton->mapTo(FButton->window(), QPoint(0, 0)).y();
        // With the focus elsewhere, buttons at 10 and 240 give the one at 10; at equal heights the
        // first found stays.
        if (!chosen || top < chosenTop) {
            chosen = other;
            chosenTop = top;
        }
    }
    return chosen;
}

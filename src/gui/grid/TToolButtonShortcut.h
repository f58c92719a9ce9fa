#pragma once

#include <QKeySequence>
#include <QList>
#include <QShortcut>
#include <functional>

class QAbstractButton;

// A key that presses a toolbar button of a list anywhere in the list's window, while the
// button can be pressed (shown and enabled); the tool tip names the key ("刷新 (F5)").
// Where lists of one window answer to the same key (the friends and their records), the
// list holding the focus takes it, else the one nearest the top of the window.
class TToolButtonShortcut : public QShortcut
{
    Q_OBJECT
public:
    // The first key is the one the tool tip names. AAction runs instead of a click when given.
    static void Add(QAbstractButton *AButton, const QList<QKeySequence> &AKeys, std::function<void()> AAction = {});

    QAbstractButton *Button() const { return FButton; }

private:
    TToolButtonShortcut(QAbstractButton *AButton, const QKeySequence &AKey, std::function<void()> AAction);
    // The shortcut of the window meant by an ambiguous key.
    TToolButtonShortcut *Chosen() const;
    bool CanPress() const;
    void Press();

    QAbstractButton *FButton;
    std::function<void()> FAction;
};

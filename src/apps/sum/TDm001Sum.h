#pragma once

#include <QObject>

class QAction;
class QMenu;

// The menus of the sum calculator: PopupMenu_LeftTree is shown as the tree of the left panel
// ("历史记录", "帮助说明").
class TDm001Sum : public QObject
{
    Q_OBJECT
public:
    explicit TDm001Sum(QObject *AParent = nullptr);
    ~TDm001Sum() override;

    QMenu *PopupMenu_LeftTree = nullptr;
    QAction *menuHistoryFolder = nullptr;
    QAction *menuHistory = nullptr;
    QAction *menuHelpFolder = nullptr;
    QAction *menuHelp = nullptr;

    void menuHistoryClick();
    void menuHelpClick();
};

// Made the first time the sum calculator asks for it (menus need the application object).
TDm001Sum *Dm001Sum();

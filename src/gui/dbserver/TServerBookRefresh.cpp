#include "gui/dbserver/TServerBookRefresh.h"

#include <QApplication>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

TServerBookRefresh::TServerBookRefresh(QObject *AParent, int AIntervalMs)
    : QObject(AParent)
    , FTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("ServerBookRefresh"));
    FTimer->setObjectName(QStringLiteral("TimerServerBookRefresh"));
    FTimer->setInterval(AIntervalMs);
    connect(FTimer, &QTimer::timeout, this, [] { RefreshShownLists(); });
    FTimer->start();
}

int TServerBookRefresh::RefreshShownLists()
{
    // A dialog open (a record being edited) keeps its rows as loaded.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return 0;
    int n = 0;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        // The lists' own "刷新" buttons: the same reading again as the user's click.
        for (QToolButton *b : top->findChildren<QToolButton *>(QStringLiteral("btnBaseRefresh"))) {
            if (b->isVisible() && b->isEnabled()) {
                b->click();
                ++n;
            }
        }
    }
    return n;
}

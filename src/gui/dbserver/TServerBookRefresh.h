#pragma once

#include <QObject>

class QTimer;

// On a book on a server the lists shown read their rows again now and then, so that what
// other computers saved comes in without a click on "刷新".
class TServerBookRefresh : public QObject
{
    Q_OBJECT
public:
    explicit TServerBookRefresh(QObject *AParent, int AIntervalMs = 60000);
    // Clicks "刷新" of every list shown, unless the user is busy in a dialog.
    static int RefreshShownLists();

private:
    QTimer *FTimer;
};

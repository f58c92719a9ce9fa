#pragma once

#include <QWebEnginePage>

// The page at the bottom of the express module: what it wants in a new window opens in the
// user's default browser instead.
class TWxExpressBottomPage : public QWebEnginePage
{
    Q_OBJECT
public:
    explicit TWxExpressBottomPage(QObject *AParent = nullptr);

protected:
    QWebEnginePage *createWindow(WebWindowType AType) override;
};

#pragma once

#include <QObject>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;

// One look at a web page with the program's own HTTP client before a web view is made for it:
// a page that cannot be reached gets no web view (and so no web-engine process). The answer
// comes once, through the callback, unless the probe or its owner goes first.
class TWebPageProbe : public QObject
{
    Q_OBJECT
public:
    static constexpr int TimeoutMs = 10000;

    explicit TWebPageProbe(QObject *AParent = nullptr);
    void Start(const QUrl &AUrl, std::function<void(bool AReachable)> AOnDone);

private:
    QNetworkAccessManager *FManager = nullptr;
};

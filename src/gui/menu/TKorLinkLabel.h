#pragma once

#include "gui/menu/TNoSkinLabel.h"

// A blue link label (宋体 9 point, hand cursor), underlined while the mouse is over it when
// enabled. clicked() is sent on every click; with UrlAutoOpen the click also opens Url in
// the default browser.
class TKorLinkLabel : public TCustomNoSkinLabel
{
    Q_OBJECT
public:
    explicit TKorLinkLabel(QWidget *parent = nullptr);
    explicit TKorLinkLabel(const QString &AText, QWidget *parent = nullptr);

    QString Url;
    bool UrlAutoOpen = false;

signals:
    void clicked();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void Init();
    void SetUnderline(bool AOn);
};

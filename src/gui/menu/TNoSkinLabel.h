#pragma once

#include <QColor>
#include <QLabel>

// A transparent label that paints its text in its own colour (green unless set), whatever
// the style or palette would choose.
class TCustomNoSkinLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TCustomNoSkinLabel(QWidget *parent = nullptr);
    explicit TCustomNoSkinLabel(const QString &AText, QWidget *parent = nullptr);

    QColor FontColor() const { return FFontColor; }
    void SetFontColor(const QColor &AColor);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void Init();
    QColor FFontColor = QColor(0, 128, 0);
};

class TNoSkinLabel : public TCustomNoSkinLabel
{
    Q_OBJECT
public:
    using TCustomNoSkinLabel::TCustomNoSkinLabel;
};

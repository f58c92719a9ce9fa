#pragma once

#include <QLayout>
#include <QList>

// Places child widgets the way docked panels work: top-aligned ones from the top down in
// their order, bottom-aligned ones from the bottom up, then left and right, and the
// client-aligned one fills what is left. Hidden widgets take no room.
enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

class TAlignLayout : public QLayout
{
    Q_OBJECT
public:
    explicit TAlignLayout(QWidget *AParent = nullptr);
    ~TAlignLayout() override;

    void AddWidget(QWidget *AWidget, TAlign AAlign);
    TAlign AlignOf(const QWidget *AWidget) const;

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    void setGeometry(const QRect &rect) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;

private:
    struct Entry
    {
        QLayoutItem *item;
        TAlign align;
    };
    QList<Entry> FItems;
};

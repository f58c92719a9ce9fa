#pragma once

#include <QFrame>
#include <QList>

// A status bar of side-by-side panels of given widths, each with an optional text.
class TStatusPanelBar : public QFrame
{
    Q_OBJECT
public:
    explicit TStatusPanelBar(QWidget *parent = nullptr);

    int PanelCount() const { return int(FPanels.size()); }
    int PanelWidth(int AIndex) const { return FPanels.at(AIndex).width; }
    void SetPanelWidth(int AIndex, int AWidth);
    QString PanelText(int AIndex) const { return FPanels.at(AIndex).text; }
    void SetPanelText(int AIndex, const QString &AText);
    // Sum of the widths of the panels before AIndex.
    int PanelLeft(int AIndex) const;
    int InsertPanel(int AIndex, int AWidth);
    int AppendPanel(int AWidth) { return InsertPanel(PanelCount(), AWidth); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Panel
    {
        int width;
        QString text;
    };
    QList<Panel> FPanels;
};

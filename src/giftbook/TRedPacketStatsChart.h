#pragma once

#include "core/giftbook/T006StatsBar.h"

#include <QChartView>
#include <QImage>

class QBarCategoryAxis;
class QBarSet;
class QBarSeries;
class QValueAxis;

// A chart of received ("收红包") against given ("发红包") money per category: two bars side by
// side per category. It follows the window's light or dark palette; a click on a bar reports
// the category and the direction.
class TRedPacketStatsChart : public QChartView
{
    Q_OBJECT
public:
    explicit TRedPacketStatsChart(QWidget *AParent = nullptr);

    void SetBars(const QString &ATitle, const QList<T006StatsBar> &ABars);
    int CategoryCount() const;
    QStringList CategoryLabels() const;
    // The value axis' range, from 0.
    qreal AxisMax() const;
    bool IsDark() const { return FDark; }

    // The view's centre of a bar, in the viewport's coordinates.
    QPoint BarCenter(int ACategory, bool AIsIn) const;
    // The chart as shown, at the screen's pixel ratio.
    QImage RenderImage();
    // Writes the image as PNG in one go (a failed write leaves no partial file); the reason in
    // AError when it fails.
    bool SaveImage(const QString &AFileName, QString *AError);

    QBarSet *InSet = nullptr;
    QBarSet *OutSet = nullptr;

signals:
    void BarClicked(int ACategory, bool AIsIn);

protected:
    void changeEvent(QEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    void ApplyPalette();
    void UpdateLabelsVisible();
    void ShowBarTip(bool AStatus, int AIndex, QBarSet *ASet);

    QBarSeries *FSeries = nullptr;
    QBarCategoryAxis *FAxisX = nullptr;
    QValueAxis *FAxisY = nullptr;
    QList<T006StatsBar> FBars;
    bool FDark = false;
};

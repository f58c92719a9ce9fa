/*
 * Draws two bars per category and keeps them in line with the data, the size and the palette.
 * SetBars stores the bars in FBars and copies their sums into the two sets, so one index means the
 * same category in both, which the tooltips rely on. Whether the sums fit over the bars depends on
 * data, width and font, so SetBars, resizeEvent and ApplyPalette all end in UpdateLabelsVisible.
 * Saving takes a picture of the view as it stands.
 */
#include "giftbook/TRedPacketStatsChart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QCursor>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImageWriter>
#include <QLegendMarker>
#include <QPixmap>
#include <QSaveFile>
#include <QToolTip>
#include <QValueAxis>

#include <cmath>

namespace {
const QColor InColor(0xd9, 0x3f, 0x3f);
const QColor OutColor(0x2f, 0x8f, 0x5b);
} // namespace

TRedPacketStatsChart::TRedPacketStatsChart(QWidget *AParent)
    : QChartView(AParent)
{
    setObjectName(QStringLiteral("ChartView"));
    setRenderHint(QPainter::Antialiasing);
    setFrameShape(QFrame::NoFrame);
    setMinimumSize(360, 260);
    auto *chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignTop);
    setChart(chart);

    FSeries = new QBarSeries(chart);
    InSet = new QBarSet(QStringLiteral("收红包"), FSeries);
    OutSet = new QBarSet(QStringLiteral("发红包"), FSeries);
    FSeries->append(InSet);
    FSeries->append(OutSet);
    // Two bars share 80 % of a category's width.
    FSeries->setBarWidth(0.8);
    chart->addSeries(FSeries);

    FAxisX = new QBarCategoryAxis(chart);
    FAxisY = new QValueAxis(chart);
    FAxisY->setLabelFormat(QStringLiteral("%.0f"));
    FAxisY->setTitleText(QStringLiteral("金额（元）"));
    chart->addAxis(FAxisX, Qt::AlignBottom);
    chart->addAxis(FAxisY, Qt::AlignLeft);
    // An axis can be attached only after both it and the series have been added to the chart.
    FSeries->attachAxis(FAxisX);
    FSeries->attachAxis(FAxisY);

    connect(InSet, &QBarSet::clicked, this, [this](int AIndex) { emit BarClicked(AIndex, true); });
    connect(OutSet, &QBarSet::clicked, this, [this](int AIndex) { emit BarClicked(AIndex, false); });
    connect(InSet, &QBarSet::hovered, this, [this](bool s, int i) { ShowBarTip(s, i, InSet); });
    connect(OutSet, &QBarSet::hovered, this, [this](bool s, int i) { ShowBarTip(s, i, OutSet); });
    // Comes last because it colours both sets and both axes, and measures the series through
    // UpdateLabelsVisible.
    ApplyPalette();
}

void TRedPacketStatsChart::SetBars(const QString &ATitle, const QList<T006StatsBar> &ABars)
{
    FBars = ABars;
    chart()->setTitle(ATitle);
    QStringList labels;
    QList<qreal> in, out;
    qreal largest = 0;
    for (const T006StatsBar &bar : ABars) {
        labels << bar.Caption;
        in << qreal(bar.InMoney);
        out << qreal(bar.OutMoney);
        largest = std::max({ largest, qreal(bar.InMoney), qreal(bar.OutMoney) });
    }
    InSet->remove(0, InSet->count());
    OutSet->remove(0, OutSet->count());
    FAxisX->clear();
    // The axis ignores a caption it already has, so the captions must differ for bars and labels
    // to stay in step.
    FAxisX->append(labels);
    InSet->append(in);
    OutSet->append(out);
    FSeries->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    FSeries->setLabelsFormat(QStringLiteral("@value"));
    // Five or so ticks on round sums, with room above the highest bar for its label.
    const qreal top = largest > 0 ? largest * 1.1 : 100;
    // For a largest sum of 1000, top is 1100 and top / 5 is 220, so magnitude is 100. A step of
    // 100 would need 11 intervals, 200 needs 5.5, so 200 is taken and the axis ends at 1200.
    const qreal magnitude = std::pow(10.0, std::floor(std::log10(top / 5)));
    // Stays when even 5 * magnitude is too fine: a largest sum of 400 gives top 440 and magnitude
    // 10, where steps of 50 need 8.8 intervals, so the step is 100.
    qreal step = 10 * magnitude;
    for (qreal f : { 1.0, 2.0, 2.5, 5.0 })
        if (top / (f * magnitude) <= 6) {
            step = f * magnitude;
            break;
        }
    const int ticks = int(std::ceil(top / step));
    FAxisY->setRange(0, ticks * step);
    // The count includes both ends of the axis, hence one more than the intervals.
    FAxisY->setTickCount(ticks + 1);
    UpdateLabelsVisible();
}

void TRedPacketStatsChart::UpdateLabelsVisible()
{
    // The sums over the bars while the bars are wide enough for them.
    qreal largest = 0;
    for (const T006StatsBar &bar : std::as_const(FBars))
        largest = std::max({ largest, qreal(bar.InMoney), qreal(bar.OutMoney) });
    const int count = FAxisX->count();
    // The width of one bar: a plot of 600 pixels with 12 categories gives 50 to each, 40 of them
    // to the pair and 20 to one bar.
    const qreal barPixels = count > 0 ? chart()->plotArea().width() / count * FSeries->barWidth() / 2 : 0;
    const int labelPixels
        = QFontMetrics(FSeries->barSets().first()->labelFont()).horizontalAdvance(QString::number(qint64(largest))) + 4;
    // Shown for all bars or for none, judged by the largest sum.
    FSeries->setLabelsVisible(count > 0 && barPixels >= labelPixels);
}

void TRedPacketStatsChart::resizeEvent(QResizeEvent *AEvent)
{
    // The base class must lay out the new size first, since the bar width is read from the plot
    // area.
    QChartView::resizeEvent(AEvent);
    UpdateLabelsVisible();
}

int TRedPacketStatsChart::CategoryCount() const
{
    return FAxisX->count();
}

QStringList TRedPacketStatsChart::CategoryLabels() const
{
    return FAxisX->categories();
}

qreal TRedPacketStatsChart::AxisMax() const
{
    return FAxisY->max();
}

QPoint TRedPacketStatsChart::BarCenter(int ACategory, bool AIsIn) const
{
    // Two sets share the bar width of a category (half of it by default): the set's bar is the
    // left or right quarter beside the category's centre.
    const qreal width = FSeries->barWidth();
    // Category n is centred on n: with a bar width of 0.8, the bars of category 2 have their
    // centres at 1.8 and 2.2.
    const qreal x = ACategory + (AIsIn ? -width / 4 : width / 4);
    const qreal value = AIsIn ? InSet->at(ACategory) : OutSet->at(ACategory);
    const QPointF inScene = chart()->mapToScene(chart()->mapToPosition(QPointF(x, value / 2), FSeries));
    return mapFromScene(inScene);
}

QImage TRedPacketStatsChart::RenderImage()
{
    return grab().toImage();
}

// The PNG is encoded in memory first, so an encoding error never touches the file. AError may be
// null and is left alone on success.
bool TRedPacketStatsChart::SaveImage(const QString &AFileName, QString *AError)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter encoder(&buffer, "png");
    if (!encoder.write(RenderImage())) {
        if (AError)
            *AError = encoder.errorString();
        return false;
    }
    QSaveFile file(AFileName);
    // The order matters: commit, which puts the new file in place of the old one, is reached only
    // when every byte was written.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (AError)
            *AError = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

void TRedPacketStatsChart::changeEvent(QEvent *AEvent)
{
    QChartView::changeEvent(AEvent);
    if (AEvent->type() == QEvent::PaletteChange)
        ApplyPalette();
}

void TRedPacketStatsChart::ApplyPalette()
{
    const QPalette p = palette();
    FDark = p.color(QPalette::Window).lightness() < 128;
    QChart *c = chart();
    // The theme resets colours and fonts of the series and axes too, so it must be set before
    // everything below.
    c->setTheme(FDark ? QChart::ChartThemeDark : QChart::ChartThemeLight);
    // The theme brings its own background and texts; the window's palette wins.
    setBackgroundBrush(p.brush(QPalette::Base));
    c->setBackgroundBrush(p.brush(QPalette::Base));
    c->setBackgroundPen(Qt::NoPen);
    c->setBackgroundRoundness(0);
    c->setTitleBrush(p.brush(QPalette::Text));
    QFont title = font();
    // A font sized in pixels reports a point size of -1, so it is enlarged by its pixel size: 12
    // pixels become 15, as 12 points would.
    if (title.pointSizeF() > 0)
        title.setPointSizeF(title.pointSizeF() * 1.25);
    else
        title.setPixelSize(title.pixelSize() * 5 / 4);
    title.setBold(true);
    c->setTitleFont(title);
    c->legend()->setLabelColor(p.color(QPalette::Text));
    c->legend()->setFont(font());
    for (QAbstractAxis *axis : { static_cast<QAbstractAxis *>(FAxisX), static_cast<QAbstractAxis *>(FAxisY) }) {
        axis->setLabelsBrush(p.brush(QPalette::Text));
        axis->setTitleBrush(p.brush(QPalette::Text));
        axis->setLabelsFont(font());
        QColor grid = p.color(QPalette::Text);
        grid.setAlpha(40);
        axis->setGridLineColor(grid);
    }
    InSet->setColor(FDark ? InColor.lighter(125) : InColor);
    OutSet->setColor(FDark ? OutColor.lighter(125) : OutColor);
    InSet->setBorderColor(Qt::transparent);
    OutSet->setBorderColor(Qt::transparent);
    InSet->setLabelColor(p.color(QPalette::Text));
    OutSet->setLabelColor(p.color(QPalette::Text));
    // The theme may have changed the label font, so the fit is measured again.
    UpdateLabelsVisible();
}

void TRedPacketStatsChart::ShowBarTip(bool AStatus, int AIndex, QBarSet *ASet)
{
    // The index is checked against FBars because the bar's caption and sums are read from there.
    if (!AStatus || AIndex < 0 || AIndex >= FBars.size()) {
        QToolTip::hideText();
        return;
    }
    const T006StatsBar &bar = FBars.at(AIndex);
    const bool isIn = ASet == InSet;
    QToolTip::showText(QCursor::pos(),
        QStringLiteral("%1 %2：%3 次，共 %4 元（单击查看记录）")
            .arg(bar.Caption, isIn ? QStringLiteral("收红包") : QStringLiteral("发红包"))
            .arg(isIn ? bar.InCount : bar.OutCount)
            .arg(isIn ? bar.InMoney : bar.OutMoney),
        this);
}

#pragma once

#include "core/giftbook/T006StatsModel.h"
#include "gui/app/TBaseChildForm.h"

#include <QHash>

class QComboBox;
class QFrame;
class QLabel;
class QSplitter;
class QToolButton;
class QTreeWidget;
class TRedPacketStatsChart;
class TRedPacketStatsTable;

// The tab module "统计": received against given per year, per month of a year, per reason and
// per first-level group, as a chart with its figures beside it. The list on the left chooses
// the chart, the year box the year; a click on a bar lists its records, "保存图片" writes the
// chart as a PNG image.
class TFormRedPacketStats : public TBaseChildForm
{
    Q_OBJECT
public:
    using TChart = T006StatsModel::TChart;

    Q_INVOKABLE explicit TFormRedPacketStats(QWidget *parent = nullptr);

    QSplitter *Splitter1 = nullptr;
    QFrame *layoutLeft = nullptr;
    QFrame *pnlBack = nullptr;
    QFrame *layoutRight = nullptr;
    QTreeWidget *tvCharts = nullptr;
    QLabel *lblYear = nullptr;
    QComboBox *cbYear = nullptr;
    QToolButton *btnRefresh = nullptr;
    QToolButton *btnSaveImage = nullptr;
    TRedPacketStatsChart *Chart = nullptr;
    QLabel *lblTotals = nullptr;
    TRedPacketStatsTable *tblFigures = nullptr;

    // The reason chart shows the largest ones only; the table lists them all.
    static constexpr int MaxReasonBars = 15;

    TChart CurrentChart() const { return FChart; }
    // The year of the figures shown (0: all years, or the year chart).
    int CurrentYear() const;
    // The bars of the figures shown, as the model gave them (the chart may show fewer).
    const QList<T006StatsBar> &Bars() const { return FBars; }

    void ShowChart(TChart AChart);
    // Reads the figures of the current chart and year again.
    void RefreshChart();
    void btnSaveImageClick();

    void FormActivate() override;

private:
    void FormCreate();
    void FillYears();
    // The chart, the table and the totals of the figures read.
    void ShowFigures();
    void ChartBarClicked(int ACategory, bool AIsIn);
    QString ChartTitle() const;

    T006StatsModel FModel;
    TChart FChart = TChart::ByYear;
    QList<int> FYears; // with records, newest first
    // The year the user chose for each chart (none yet: the newest year for the months, all
    // years for the others).
    QHash<int, int> FChosenYear;
    QList<T006StatsBar> FBars;
    bool FFillingYears = false;
};

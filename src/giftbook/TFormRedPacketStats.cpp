/*
 * Reads counts and sums of red packets from FModel and shows them as a chart, a table and a line
 * of totals, for one of four charts and a chosen year. ShowChart is the main path: it sets FChart,
 * fills the year box, loads FBars and hands them to ShowFigures. A new choice in the year box goes
 * through RefreshChart instead, which leaves the box alone. FBars is shared by the drawing, the
 * totals and the clicks on bars, so a bar's position in the chart must match its position in that
 * list. FYears keeps the years on offer until something clears it.
 */
#include "giftbook/TFormRedPacketStats.h"

#include "core/config/TClassRegistry.h"
#include "core/groups/TGroupList.h"
#include "core/util/TProcedure.h"
#include "giftbook/TDlgBusinessRecords.h"
#include "giftbook/TModuleLeftRightLayout.h"
#include "giftbook/TRedPacketStatsChart.h"
#include "giftbook/TRedPacketStatsTable.h"
#include "gui/app/TAfterWindowShown.h"
#include "gui/grid/TxSaveDialog.h"
#include "gui/views/TLayoutUtils.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QStandardPaths>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

MINIAPPS_REGISTER_CLASS(TFormRedPacketStats);

namespace {
using TChart = T006StatsModel::TChart;

// The order here is the order of the list on the left. The first entry becomes the current item in
// FormCreate, so it has to agree with the chart that the first FormActivate asks for, ByYear.
constexpr TChart Charts[] = { TChart::ByYear, TChart::ByMonth, TChart::ByReason, TChart::ByGroup };

// ShowFigures passes this to the table along with the bars. The switch has no default, so a
// compiler can point out a chart added to the enum but not here; such a value would get an empty
// name.
QString categoryName(TChart AChart)
{
    switch (AChart) {
    case TChart::ByYear:
        return QStringLiteral("年份");
    case TChart::ByMonth:
        return QStringLiteral("月份");
    case TChart::ByReason:
        return QStringLiteral("事项");
    case TChart::ByGroup:
        return QStringLiteral("分组");
    }
    return QString();
}

QToolButton *addButton(QWidget *APanel, QHBoxLayout *ABar, const char *AName, const QString &ACaption)
{
    auto *button = new QToolButton(APanel);
    button->setObjectName(QLatin1String(AName));
    button->setText(ACaption);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    ABar->addWidget(button);
    return button;
}
} // namespace

TFormRedPacketStats::TFormRedPacketStats(QWidget *parent)
    : TBaseChildForm(parent)
    , FModel(GroupList)
{
    FormCreate();
}

void TFormRedPacketStats::FormCreate()
{
    const TModuleLeftRightLayout layout = TModuleLeftRightLayout::Build(this);
    Splitter1 = layout.Splitter1;
    layoutLeft = layout.layoutLeft;
    pnlBack = layout.pnlBack;
    layoutRight = layout.layoutRight;

    auto *backBar = new QHBoxLayout(pnlBack);
    backBar->setContentsMargins(8, 0, 4, 0);
    auto *caption = new QLabel(QStringLiteral("统计图表"), pnlBack);
    caption->setObjectName(QStringLiteral("lblCharts"));
    backBar->addWidget(caption);
    tvCharts = new QTreeWidget(layoutLeft);
    tvCharts->setObjectName(QStringLiteral("tvCharts"));
    tvCharts->setHeaderHidden(true);
    tvCharts->setRootIsDecorated(false);
    tvCharts->setColumnCount(1);
    for (TChart chart : Charts) {
        auto *item = new QTreeWidgetItem(tvCharts, { T006StatsModel::ChartName(chart) });
        // The chart itself is stored with the item, so the selection handler does not depend on
        // row numbers and the list can be reordered freely.
        item->setData(0, Qt::UserRole, int(chart));
    }
    // Chosen now: a list without a current item picks one itself when first shown, which
    // would read the figures before the window is on the screen.
    tvCharts->setCurrentItem(tvCharts->topLevelItem(0));
    layout.LeftLayout->addWidget(tvCharts, 1);

    auto *right = new QVBoxLayout(layoutRight);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    auto *toolbar = new QFrame(layoutRight);
    toolbar->setObjectName(QStringLiteral("pnlToolbar"));
    toolbar->setFixedHeight(34);
    auto *bar = new QHBoxLayout(toolbar);
    bar->setContentsMargins(4, 0, 8, 0);
    btnRefresh = addButton(toolbar, bar, "btnRefresh", QStringLiteral("刷新"));
    btnSaveImage = addButton(toolbar, bar, "btnSaveImage", QStringLiteral("保存图片"));
    bar->addSpacing(16);
    lblYear = new QLabel(QStringLiteral("年份："), toolbar);
    lblYear->setObjectName(QStringLiteral("lblYear"));
    bar->addWidget(lblYear);
    cbYear = new QComboBox(toolbar);
    cbYear->setObjectName(QStringLiteral("cbYear"));
    cbYear->setMinimumContentsLength(8);
    cbYear->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    bar->addWidget(cbYear);
    bar->addStretch(1);
    right->addWidget(toolbar);
    TLayoutUtils::SetToolBarAsMaster(toolbar);

    auto *body = new QSplitter(Qt::Horizontal, layoutRight);
    body->setObjectName(QStringLiteral("Splitter2"));
    body->setChildrenCollapsible(false);
    Chart = new TRedPacketStatsChart(body);
    auto *figures = new QWidget(body);
    auto *figuresLayout = new QVBoxLayout(figures);
    figuresLayout->setContentsMargins(4, 6, 6, 6);
    lblTotals = new QLabel(figures);
    lblTotals->setObjectName(QStringLiteral("lblTotals"));
    lblTotals->setWordWrap(true);
    lblTotals->setTextInteractionFlags(Qt::TextSelectableByMouse);
    figuresLayout->addWidget(lblTotals);
    tblFigures = new TRedPacketStatsTable(figures);
    figuresLayout->addWidget(tblFigures, 1);
    body->addWidget(Chart);
    body->addWidget(figures);
    body->setStretchFactor(0, 3);
    body->setStretchFactor(1, 2);
    body->setSizes({ 620, 420 });
    right->addWidget(body, 1);
    TLayoutUtils::SetFormStyle_Left_Right(this);

    // Connected after the first item was made current, so that selection does not load figures
    // while the form is still being built. The item is null when the tree loses its current item,
    // and then the chart stays as it is.
    connect(tvCharts, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *AItem) {
        if (AItem)
            ShowChart(TChart(AItem->data(0, Qt::UserRole).toInt()));
    });
    // Clearing and refilling the box in FillYears changes its index as well. Without the flag
    // those changes would be stored as the user's choice and would load figures for a half-filled
    // box.
    connect(cbYear, &QComboBox::currentIndexChanged, this, [this] {
        if (FFillingYears)
            return;
        // The choice is kept per chart: picking 2021 for the reasons leaves the group chart on its
        // own year. A stored 0 stands for all years.
        FChosenYear.insert(int(FChart), cbYear->currentData().toInt());
        RefreshChart();
    });
    // Dropping FYears makes the refresh read the years again too, so a year that got its first
    // record appears in the box.
    connect(btnRefresh, &QToolButton::clicked, this, [this] {
        FYears.clear();
        ShowChart(FChart);
    });
    connect(btnSaveImage, &QToolButton::clicked, this, &TFormRedPacketStats::btnSaveImageClick);
    connect(Chart, &TRedPacketStatsChart::BarClicked, this, &TFormRedPacketStats::ChartBarClicked);
}

void TFormRedPacketStats::FormActivate()
{
    TBaseChildForm::FormActivate();
    if (!IsFirstActive) {
        // Records may have changed in the other modules since.
        FYears.clear();
        ShowChart(FChart);
        return;
    }
    // Cleared before the delayed call runs, so an activation that comes in between takes the
    // branch above.
    IsFirstActive = false;
    // The window is on the screen before the figures are read.
    TAfterWindowShown::Run(this, this, [this] { ShowChart(TChart::ByYear); });
}

// The year chart answers 0 whatever the hidden box holds. For the other charts the value comes
// straight from the box, so FillYears must have run for the current FChart before this is used to
// load figures.
int TFormRedPacketStats::CurrentYear() const
{
    return FChart == TChart::ByYear ? 0 : cbYear->currentData().toInt();
}

void TFormRedPacketStats::FillYears()
{
    // The years are asked for only when none are kept. If there are no records the list stays
    // empty, and the next call asks again.
    if (FYears.isEmpty()) {
        // In the year chart FBars has just been loaded and is used as it is, which saves a second
        // query. Years without records are left out, and prepending reverses the order: bars for
        // 2021, 2022 and 2023 give 2023, 2022, 2021.
        for (const T006StatsBar &bar : FChart == TChart::ByYear ? FBars : FModel.ByYear())
            if (bar.Count() > 0)
                FYears.prepend(bar.Key);
    }
    const int chosen = FChosenYear.value(int(FChart), 0);
    FFillingYears = true;
    cbYear->clear();
    // The month chart needs one definite year, so it gets no entry for all years.
    if (FChart != TChart::ByMonth)
        cbYear->addItem(QStringLiteral("全部年份"), 0);
    QList<int> years = FYears;
    // The box needs an entry even without records, or the month chart would load year 0. The
    // current year goes into the copy, not into FYears, which stays empty and so is read again
    // next time.
    if (years.isEmpty())
        years.append(QDate::currentDate().year());
    for (int year : std::as_const(years))
        cbYear->addItem(QStringLiteral("%1年").arg(year), year);
    // The year chosen before where it is offered; the first item (all years, or the newest
    // year of the month chart) otherwise.
    const int index = cbYear->findData(chosen);
    // If 2019 was chosen but has no records any more, findData gives -1 and the first item is
    // taken. FChosenYear still holds 2019, so it is selected again once that year is back.
    cbYear->setCurrentIndex(index >= 0 ? index : 0);
    FFillingYears = false;
    lblYear->setVisible(FChart != TChart::ByYear);
    cbYear->setVisible(FChart != TChart::ByYear);
}

void TFormRedPacketStats::ShowChart(TChart AChart)
{
    // Set first, because FillYears, CurrentYear and ShowFigures all go by FChart.
    FChart = AChart;
    if (AChart == TChart::ByYear) {
        // The year chart's figures give the years the other charts offer.
        FBars = FModel.ByYear();
        FYears.clear();
        FillYears();
    } else {
        // The box must be filled before the load, since CurrentYear reads it. The other way round
        // the figures would be loaded for the year left over from the previous chart.
        FillYears();
        FBars = FModel.Load(AChart, CurrentYear());
    }
    ShowFigures();
}

// Used when just the year changes: the box and FYears are left as they are, so the selection the
// user has just made is not rebuilt under them.
void TFormRedPacketStats::RefreshChart()
{
    FBars = FModel.Load(FChart, CurrentYear());
    ShowFigures();
}

void TFormRedPacketStats::ShowFigures()
{
    QList<T006StatsBar> shown = FBars;
    // The cut keeps the front of the list, so it relies on the model putting the largest reasons
    // first. It also keeps the positions equal to those in FBars, which ChartBarClicked needs.
    // With 20 reasons the chart gets 15 bars and the table 20 rows.
    if (FChart == TChart::ByReason && shown.size() > MaxReasonBars)
        shown = shown.mid(0, MaxReasonBars);
    Chart->SetBars(ChartTitle(), shown);
    tblFigures->SetBars(categoryName(FChart), FBars);
    // Summed over the full list, so the totals include reasons that the chart leaves out.
    const T006StatsBar total = T006StatsModel::Totals(FBars);
    QString text = QStringLiteral("收红包 %1 次，共 %2 元；发红包 %3 次，共 %4 元；差额 %5 元。")
                       .arg(total.InCount)
                       .arg(total.InMoney)
                       .arg(total.OutCount)
                       .arg(total.OutMoney)
                       .arg(total.Balance());
    // Bars may exist and still hold no records, so the count is tested as well as the list.
    if (FBars.isEmpty() || total.Count() == 0)
        text = QStringLiteral("没有红包记录。");
    else if (shown.size() < FBars.size())
        text += QStringLiteral("图中是金额最大的 %1 项，表中列出全部 %2 项。").arg(shown.size()).arg(FBars.size());
    else
        text += QStringLiteral("单击图中的柱子查看它的红包记录。");
    lblTotals->setText(text);
}

// Serves as the heading of the chart and as the suggested file name of the saved image. For 2023
// the reasons give "2023年各事项收发红包"; for year 0 they give "各事项收发红包（全部年份）".
QString TFormRedPacketStats::ChartTitle() const
{
    switch (FChart) {
    case TChart::ByYear:
        return QStringLiteral("逐年收发红包");
    case TChart::ByMonth:
        return QStringLiteral("%1年逐月收发红包").arg(CurrentYear());
    case TChart::ByReason:
    case TChart::ByGroup: {
        const QString what = FChart == TChart::ByReason ? QStringLiteral("各事项") : QStringLiteral("各分组");
        const int year = CurrentYear();
        return year > 0 ? QStringLiteral("%1年%2收发红包").arg(year).arg(what)
                        : QStringLiteral("%1收发红包（全部年份）").arg(what);
    }
    }
    return QString();
}

// ACategory is an index into FBars, valid because the chart shows the front part of that list in
// the same order. A side without records opens nothing, so the dialog is not shown empty.
void TFormRedPacketStats::ChartBarClicked(int ACategory, bool AIsIn)
{
    if (ACategory < 0 || ACategory >= FBars.size())
        return;
    const T006StatsBar &bar = FBars.at(ACategory);
    if ((AIsIn ? bar.InCount : bar.OutCount) == 0)
        return;
    TDlgBusinessRecords_006_UI::Show_ByWhere(this, FModel.RecordsWhere(FChart, bar, AIsIn, CurrentYear()));
}

void TFormRedPacketStats::btnSaveImageClick()
{
    TSaveDialogRequest request;
    request.Owner = this;
    request.Title = QStringLiteral("保存图片");
    request.Filter = QStringLiteral("PNG 图片 (*.png)|*.png");
    request.DefaultExt = QStringLiteral("png");
    request.FileName = QStringLiteral("%1.png").arg(ChartTitle());
    request.InitialDir = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const TSaveDialogResult result = TxSaveDialog::Execute(request);
    if (!result.Accepted || result.FileName.isEmpty())
        return;
    QString fileName = result.FileName;
    // A name typed as "chart" becomes "chart.png", while "chart.PNG" is kept, as the test ignores
    // case.
    if (!fileName.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        fileName += QStringLiteral(".png");
    QString error;
    if (!Chart->SaveImage(fileName, &error)) {
        // Both texts go into one arg call, which replaces the markers in a single pass. With two
        // chained calls a path containing "%2" would swallow the reason.
        TProcedure::MsgBox(this,
            QStringLiteral("图片保存失败。#13#10#13#10文件：%1#13#10原因：%2")
                .arg(QDir::toNativeSeparators(fileName), error),
            16);
        return;
    }
    TProcedure::MsgBox(this, QStringLiteral("图片已保存：#13#10%1").arg(QDir::toNativeSeparators(fileName)), 64);
}

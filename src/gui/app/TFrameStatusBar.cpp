/*
 * A bottom strip made of a panel bar with two widgets laid over it: the web site link on the first
 * panel and the clock on the last. The overlaid widgets are in no layout, so Relayout positions
 * them by hand from the panel widths. Whatever changes a width, such as a resize, a font change,
 * an added panel or another main panel, has to end in Relayout. A timer refreshes the clock text.
 */
#include "gui/app/TFrameStatusBar.h"

#include "core/config/TClassRegistry.h"
#include "core/config/TVendorSettings.h"
#include "core/util/TClock.h"
#include "core/util/TxWin.h"
#include "gui/app/TLinkLabel.h"
#include "gui/app/TStatusPanelBar.h"
#include "gui/views/TLayoutUtils.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

TFrameStatusBar *FrameStatusBar = nullptr;

MINIAPPS_REGISTER_CLASS(TFrameStatusBar);

namespace {
// Shared by both overlaid panels, so their texts start at the same 5 pixel indent.
QHBoxLayout *labelLayout(QWidget *panel)
{
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(5, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}
} // namespace

TFrameStatusBar::TFrameStatusBar(QWidget *parent)
    : QWidget(parent)
{
    setFont(TLayoutUtils::StandardFont());
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 2);
    root->setSpacing(0);
    StatusBar1 = new TStatusPanelBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    root->addWidget(StatusBar1);
    // The first and last widths are provisional, since SizeOverlaidPanels replaces them with the
    // measured ones. The middle one is replaced by Relayout while it is the main panel.
    StatusBar1->AppendPanel(250);
    StatusBar1->AppendPanel(500);
    StatusBar1->AppendPanel(200);

    const QString website = VendorSettings ? VendorSettings->CompanyWebsite : TVendorSettings().CompanyWebsite;
    // A child of the bar itself, so the coordinates in Relayout are relative to the bar.
    pnlWebsite = new QWidget(StatusBar1);
    pnlWebsite->setObjectName(QStringLiteral("pnlWebsite"));
    QHBoxLayout *websiteLayout = labelLayout(pnlWebsite);
    auto *lblMore = new QLabel(QStringLiteral("更多软件，请访问蓝橙网站："), pnlWebsite);
    lblMore->setObjectName(QStringLiteral("lblMore"));
    websiteLayout->addWidget(lblMore, 0, Qt::AlignVCenter);
    lblWebsite = new TLinkLabel(website, pnlWebsite);
    lblWebsite->setObjectName(QStringLiteral("lblWebsite"));
    lblWebsite->setStyleSheet(QStringLiteral("color: blue;"));
    websiteLayout->addWidget(lblWebsite, 0, Qt::AlignVCenter);
    connect(lblWebsite, &TLinkLabel::clicked, this,
        [this] { TxWin::Shell_OpenUrl_WithDefaultBrowser(lblWebsite->text()); });

    pnlDateTime = new QWidget(StatusBar1);
    pnlDateTime->setObjectName(QStringLiteral("pnlDateTime"));
    QHBoxLayout *dateLayout = labelLayout(pnlDateTime);
    lblDateTime = new QLabel(pnlDateTime);
    lblDateTime->setObjectName(QStringLiteral("lblDateTime"));
    lblDateTime->setCursor(Qt::PointingHandCursor);
    // Room for the longest text, so the panel never changes its width.
    lblDateTime->setMinimumWidth(
        lblDateTime->fontMetrics().horizontalAdvance(QStringLiteral("8888-88-88 88:88 星期三")) + 4);
    dateLayout->addWidget(lblDateTime, 0, Qt::AlignVCenter);
    btnDateTime = new QToolButton(pnlDateTime);
    btnDateTime->setObjectName(QStringLiteral("btnDateTime"));
    btnDateTime->hide();
    dateLayout->addWidget(btnDateTime);

    TimerClock = new QTimer(this);
    TimerClock->setObjectName(QStringLiteral("TimerClock"));
    TimerClock->setInterval(300);
    connect(TimerClock, &QTimer::timeout, this, &TFrameStatusBar::Display_CurrentDateTime);

    // After construction: the two overlaid panels size their status panels.
    FMainPanelIndex = 1;
    Display_CurrentDateTime();
    // Needs both panels with their labels in place, because it measures their size hints.
    SizeOverlaidPanels();
    // The 2 matches the bottom margin of the root layout.
    setFixedHeight(StatusBar1->height() + 2);
    TimerClock->start();
}

// Fits the first and last panels to their contents plus 6 pixels. Polishing first applies pending
// fonts and style sheets, without which the size hints could come from the wrong font.
void TFrameStatusBar::SizeOverlaidPanels()
{
    for (QWidget *panel : { pnlWebsite, pnlDateTime }) {
        panel->ensurePolished();
        for (QWidget *child : panel->findChildren<QWidget *>())
            child->ensurePolished();
    }
    StatusBar1->SetPanelWidth(0, pnlWebsite->sizeHint().width() + 6);
    StatusBar1->SetPanelWidth(DateTimePanelIndex(), pnlDateTime->sizeHint().width() + 6);
    Relayout();
}

void TFrameStatusBar::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The labels take their width from the font the frame gets from its parent.
    if (event->type() == QEvent::FontChange && pnlWebsite && pnlDateTime)
        SizeOverlaidPanels();
}

int TFrameStatusBar::DateTimePanelIndex() const
{
    // The clock is the last panel, because AddStatusPanel inserts in front of it.
    return StatusBar1->PanelCount() - 1;
}

QString TFrameStatusBar::DateTimeText() const
{
    return lblDateTime->text();
}

// Adds a panel for each usable width in a comma-separated list. Question marks and blanks are
// dropped first, so "?80, x, 120" gives panels of 80 and 120, and "x" is skipped because it is no
// number.
void TFrameStatusBar::AddStatusPanels(const QString &AText)
{
    if (AText.isEmpty() || AText.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0)
        return;
    const QStringList items = AText.split(QLatin1Char(','));
    for (QString item : items) {
        item.remove(QLatin1Char('?'));
        item = item.trimmed();
        if (item.isEmpty())
            continue;
        bool ok = false;
        const int width = item.toInt(&ok, 10);
        if (ok && width > 0)
            AddStatusPanel(width);
    }
}

int TFrameStatusBar::AddStatusPanel(int AWidth)
{
    // With three panels the clock has index 2, so the new panel becomes 2 and the clock moves to
    // 3.
    const int index = StatusBar1->InsertPanel(DateTimePanelIndex(), AWidth);
    Relayout();
    return index;
}

void TFrameStatusBar::Display_Middle(const QString &AText)
{
    // Writes to panel 1 even when SetMainPanelIndex has made another panel the stretching one.
    StatusBar1->SetPanelText(1, AText);
}

void TFrameStatusBar::SetMainPanelIndex(int AIndex)
{
    if (AIndex == FMainPanelIndex)
        return;
    FMainPanelIndex = AIndex;
    Relayout();
}

QString TFrameStatusBar::ChineseWeekday(int ADayOfWeek)
{
    static const char *const names[] = { "星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期天" };
    // Days count from 1 for Monday, as QDate::dayOfWeek does. An invalid date gives 0 there and so
    // an empty name.
    return ADayOfWeek >= 1 && ADayOfWeek <= 7 ? QString::fromUtf8(names[ADayOfWeek - 1]) : QString();
}

QString TFrameStatusBar::FormatDateTime(const QDateTime &ADateTime)
{
    return ADateTime.toString(QStringLiteral("yyyy-MM-dd hh:mm")) + QLatin1Char(' ')
        + ChineseWeekday(ADateTime.date().dayOfWeek());
}

void TFrameStatusBar::Display_CurrentDateTime()
{
    const QString text = FormatDateTime(TClock::Now());
    // The timer fires every 300 ms but the text changes once a minute, so equal text is skipped to
    // spare needless layout and repainting.
    if (lblDateTime->text() != text)
        lblDateTime->setText(text);
}

// Gives the main panel whatever width the others leave, then moves the overlaid widgets onto their
// panels. In a bar of 1000 with other panels of 190 and 160, the main panel gets 650.
void TFrameStatusBar::Relayout()
{
    int others = 0;
    for (int i = 0; i < StatusBar1->PanelCount(); ++i) {
        if (i != FMainPanelIndex)
            others += StatusBar1->PanelWidth(i);
    }
    StatusBar1->SetPanelWidth(FMainPanelIndex, StatusBar1->width() - others);
    const int clientHeight = StatusBar1->height() - 1;
    // Starting at y 1 with a height one less leaves the bar's top pixel row uncovered.
    pnlWebsite->setGeometry(0, 1, StatusBar1->PanelWidth(0), clientHeight);
    const int dateIndex = DateTimePanelIndex();
    pnlDateTime->setGeometry(StatusBar1->PanelLeft(dateIndex), 1, StatusBar1->PanelWidth(dateIndex), clientHeight);
}

void TFrameStatusBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The status bar has its new width once the frame's layout ran.
    StatusBar1->resize(width(), StatusBar1->height());
    // Has to follow the resize of the bar, because it computes from the bar's width and not the
    // frame's.
    Relayout();
}

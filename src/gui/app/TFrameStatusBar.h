#pragma once

#include <QWidget>

class QLabel;
class QTimer;
class QToolButton;
class TLinkLabel;
class TStatusPanelBar;

// The strip at the bottom of the main window: the vendor's web site, a free text panel,
// any extra panels of the configuration, and the date, time and weekday.
class TFrameStatusBar : public QWidget
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFrameStatusBar(QWidget *parent = nullptr);

    // "100,,0,abc,120": a panel for every width above 0, before the date-time panel.
    void AddStatusPanels(const QString &AText);
    int AddStatusPanel(int AWidth);

    void SetMiddleStatusText(const QString &AText) { Display_Middle(AText); }
    void Display_Middle(const QString &AText);
    int MainPanelIndex() const { return FMainPanelIndex; }
    void SetMainPanelIndex(int AIndex);
    void Display_CurrentDateTime();

    // "2019-01-01 12:30 星期二"
    static QString FormatDateTime(const QDateTime &ADateTime);
    static QString ChineseWeekday(int ADayOfWeek);

    TStatusPanelBar *StatusBar() const { return StatusBar1; }
    int DateTimePanelIndex() const;
    QString DateTimeText() const;
    QWidget *WebsitePanel() const { return pnlWebsite; }
    QWidget *DateTimePanel() const { return pnlDateTime; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void Relayout();
    void SizeOverlaidPanels();

    TStatusPanelBar *StatusBar1 = nullptr;
    QWidget *pnlWebsite = nullptr;
    TLinkLabel *lblWebsite = nullptr;
    QWidget *pnlDateTime = nullptr;
    QLabel *lblDateTime = nullptr;
    QToolButton *btnDateTime = nullptr;
    QTimer *TimerClock = nullptr;
    int FMainPanelIndex = 1;
};

extern TFrameStatusBar *FrameStatusBar;

#pragma once

#include "gui/views/TDateTimeRange.h"

#include <QDialog>
#include <QTime>

class QDateEdit;
class QMenu;
class QPushButton;
class QTimeEdit;
class QWidget;

// "选择起止时间范围": a begin and an end picker and a grid of preset buttons; a preset
// sets both ends and closes the dialog with OK. Ranges are half-open [S, E).
class TDlgSelectDateTimeRange : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgSelectDateTimeRange(QWidget *AParent = nullptr);

    QDateTime S_DateTime() const;
    void Set_S_DateTime(const QDateTime &AValue);
    // In date-only mode the end picker shows the last included day (E minus one day).
    QDateTime E_DateTime() const;
    void Set_E_DateTime(const QDateTime &AValue);

    bool IsDateOnly() const { return FIsDateOnley; }
    void SetIsDateOnly(bool AValue);

    // Caption of the preset that closed the dialog, else empty.
    QString RangeName;
    // Time of day added to the boundaries of the presets.
    QTime OffsetTime = QTime(0, 0);

    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;
    QDateEdit *dtpBeginDate = nullptr;
    QTimeEdit *dtpBeginTime = nullptr;
    QDateEdit *dtpEndDate = nullptr;
    QTimeEdit *dtpEndTime = nullptr;
    QMenu *PopupMenuYear = nullptr;
    QMenu *PopupMenuOneMonth = nullptr;
    QMenu *PopupMenuOneDay = nullptr;

protected:
    void showEvent(QShowEvent *AEvent) override;

private:
    QPushButton *AddButton(QWidget *AParent, const QString &AName, const QString &ACaption, int ACol, int ARow);
    void AddPresetButton(
        QWidget *AParent, const QString &AName, const QString &ACaption, int ACol, int ARow, TDateRangeType AType);
    void BuildYearsMenu();
    void BuildOneMonthMenu();
    void BuildOneDayMenu();
    void ShowMenuBelow(QMenu *AMenu, QPushButton *AButton);
    void CloseWith(const QDateTime &S, const QDateTime &E, const QString &ARangeName);
    void PresetClick(TDateRangeType AType, const QString &ACaption);

    bool FIsDateOnley = false;
    bool FPlaced = false;
};

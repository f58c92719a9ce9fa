#pragma once

#include "gui/views/TBaseDlgTopBar.h"

#include <QMetaObject>

struct T006StatsWhere;

class QTabWidget;

using TFrameClass = const QMetaObject *;

// A modal viewer of records: one tab page per view, each holding a frame.
class TDlgBusinessRecords : public TBaseDlgTopBar
{
    Q_OBJECT
public:
    explicit TDlgBusinessRecords(QWidget *AOwner = nullptr);

    QTabWidget *RzPageControl1 = nullptr;

    // A page with the caption holding a new frame of the class (the first page becomes active).
    QWidget *AddFrame(TFrameClass AFrameClass, const QString &ATabCaption);
    int ActivePageIndex() const;
    void SetActivePageIndex(int AValue);

protected:
    void FormActivate() override;
};

class TDlgBusinessRecords_006_UI
{
public:
    // All records of the friend; the caption names the cached friend (empty when unknown).
    static bool Show_ByFriendID(QWidget *AOwner, int AFriendID);
    // All records of exactly that reason in one direction.
    static bool Show_ByReason(QWidget *AOwner, const QString &AReason, bool AIsIn);
    // The records behind a bar of a statistics chart.
    static bool Show_ByWhere(QWidget *AOwner, const T006StatsWhere &AWhere);

    // Made ready but not shown (the modal run is Show_...).
    static TDlgBusinessRecords *Create_ByFriendID(QWidget *AOwner, int AFriendID);
    static TDlgBusinessRecords *Create_ByReason(QWidget *AOwner, const QString &AReason, bool AIsIn);
    static TDlgBusinessRecords *Create_ByWhere(QWidget *AOwner, const T006StatsWhere &AWhere);
};

#pragma once

#include "core/db/TDbDataSet.h"
#include "core/db/TDbDataSource.h"
#include "gui/grid/TBaseFrameDataGrid.h"

#include <QWidget>

// A records list as the book's modules build theirs: its own dataset and data source, the
// fields it shows declared with captions and widths, a "修改" button.
class TFrameTestRecords : public TBaseFrameDataGrid
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFrameTestRecords(QWidget *AParent = nullptr);

    TDbDataSet *FDQuery1;
    TDbDataSource *DataSource1;
    QToolButton *btnModify;

    bool LoadRecords_All();
};

// A records list whose fields get captions, widths, order and visibility from the
// translator's lines, with the fields the query brings (none declared).
class TFrameTestTranslated : public TBaseFrameDataGrid
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFrameTestTranslated(QWidget *AParent = nullptr);

    TDbDataSet *FDQuery1;
    bool LoadRecords_All();
};

// A friends list (for the group operations).
class TFrameTestFriends : public TBaseFrameDataGrid
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFrameTestFriends(QWidget *AParent = nullptr);

    TDbDataSet *FDQuery1;
    TDbDataSource *DataSource1;

    bool LoadRecords_All();
};

class TFormTestBook : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
};

class TFormTestViewer : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
};

#pragma once

#include "gui/grid/TBaseFrameDataGrid.h"

class QToolButton;
class TDataSetTranslator;
class TDbDataSource;

// The exercises of one pupil for one rule, oldest first, with the buttons of the records window.
class TPsmFrameExamGrid : public TBaseFrameDataGrid
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit TPsmFrameExamGrid(QWidget *AParent = nullptr);

    TDbDataSet *FDQuery1 = nullptr;
    TDbDataSource *DataSource1 = nullptr;
    TDataSetTranslator *DataSetTranslator1 = nullptr;

    QToolButton *btnNewExam = nullptr;
    QToolButton *btnRedoOld = nullptr;
    QToolButton *btnDetails = nullptr;
    QToolButton *btnSpeedUnit = nullptr;
    QToolButton *btnClose = nullptr;

    // The rows of the pupil and rule, the last one current.
    bool LoadRecords(int AStudentID, int ARuleID);
    // The search bar's "查找": only the rows one of whose shown texts holds the key; all rows
    // for an empty key.
    void SearchRecords(const QString &AKey);

private:
    QString FSearchKey;
};

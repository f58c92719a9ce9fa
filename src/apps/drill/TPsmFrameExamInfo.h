#pragma once

#include <QWidget>

class QPlainTextEdit;

// The details of one stored exercise: counts, speeds and every question with its answer.
class TPsmFrameExamInfo : public QWidget
{
    Q_OBJECT
public:
    explicit TPsmFrameExamInfo(QWidget *AParent = nullptr);
    bool Display_ByExamID(int AExamID);
    QPlainTextEdit *Memo1 = nullptr;
};

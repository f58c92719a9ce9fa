#pragma once

#include <QList>
#include <QString>

// Replaces the message box while it lives: records every box and answers from a queue
// (ID_OK for OK boxes, the default answer for Yes/No boxes when the queue is empty).
class MsgBoxRecorder
{
public:
    struct Box
    {
        QString text;
        int flag = 0;
        QString caption;
    };

    explicit MsgBoxRecorder(int ADefaultYesNoAnswer = 6);
    ~MsgBoxRecorder();

    void QueueAnswer(int AAnswer) { FAnswers.append(AAnswer); }
    const QList<Box> &Boxes() const { return FBoxes; }
    int Count() const { return int(FBoxes.size()); }
    Box Last() const { return FBoxes.isEmpty() ? Box() : FBoxes.last(); }
    void Clear() { FBoxes.clear(); }

private:
    QList<Box> FBoxes;
    QList<int> FAnswers;
    int FDefaultYesNo;
};

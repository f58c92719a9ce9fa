/*
 * Installs a message box handler that records each box and picks its answer, and removes it again
 * on destruction.
 */
#include "MsgBoxRecorder.h"

#include "core/util/TProcedure.h"

MsgBoxRecorder::MsgBoxRecorder(int ADefaultYesNoAnswer)
    : FDefaultYesNo(ADefaultYesNoAnswer)
{
    TProcedure::SetMsgBoxHandler([this](QWidget *, const QString &text, int flag, const QString &caption) {
        FBoxes.append(Box { text, flag, caption });
        if (!FAnswers.isEmpty())
            return FAnswers.takeFirst();
        // Only the low four bits choose the buttons: 0x24 gives 4.
        return (flag & 0x0F) == 4 ? FDefaultYesNo : int(ID_OK);
    });
}

MsgBoxRecorder::~MsgBoxRecorder()
{
    TProcedure::SetMsgBoxHandler({});
}

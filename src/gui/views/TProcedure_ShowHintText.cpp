/*
 * Passes the text through MsgBoxText, then shows it in a THintPanel.
 */
#include "core/util/TProcedure.h"

#include "gui/views/THintPanel.h"

void TProcedure::ShowHintText(QWidget *AControl, const QString &AText, int AMilliSeconds, int AIconFlag)
{
    THintPanel::Show(AControl, MsgBoxText(AText), AMilliSeconds, AIconFlag);
}

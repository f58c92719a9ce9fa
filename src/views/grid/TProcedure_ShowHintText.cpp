/*
 * Hands the notice to THintPanel, with MB_INFORMATION as its icon or 0 for none.
 */
#include "util/TProcedure.h"
#include "views/grid/THintPanel.h"

void TProcedure::ShowHintText(QWidget *AControl, const QString &AText, int AMilliSeconds, bool AShowIcon)
{
    THintPanel::Show(AControl, AText, AMilliSeconds, AShowIcon ? MB_INFORMATION : 0);
}

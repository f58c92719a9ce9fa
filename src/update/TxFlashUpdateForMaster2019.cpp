#include "update/TxFlashUpdateForMaster2019.h"

#include <QTimer>

// Placeholder body until the online update lands.
void TxFlashUpdateForMaster2019::DeleteUpdateDir_WithTimer(QTimer *ATimer)
{
    if (ATimer)
        ATimer->stop();
}

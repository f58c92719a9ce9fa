#pragma once

class QTimer;

class TxFlashUpdateForMaster2019
{
public:
    // Removes the update's temporary folder; stops ATimer once it is gone or after eleven ticks.
    static void DeleteUpdateDir_WithTimer(QTimer *ATimer);
};

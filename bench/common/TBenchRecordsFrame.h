#pragma once

#include "gui/grid/TBaseFrameDataGrid.h"

class TDbDataSet;

// A plain records grid over t_006_RedPacket_InOut: the grid frame with the table's own
// columns and no calculated ones, for the figures of the grid itself.
class TBenchRecordsFrame : public TBaseFrameDataGrid
{
public:
    explicit TBenchRecordsFrame(QWidget *AParent);
    TDbDataSet *FDQuery1;

    // The columns the frame shows, declared on any dataset.
    static void DeclareFields(TDbDataSet *ADataSet);
};

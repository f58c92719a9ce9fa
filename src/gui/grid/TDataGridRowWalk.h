#pragma once

#include "core/db/TDbDataSet.h"
#include "gui/grid/TBaseFrameDataGrid.h"

// A pass over all rows of a list's dataset that the user does not see: the grid is not
// updated meanwhile and the current row is the same afterwards, also when AFn throws.
class TDataGridRowWalk
{
public:
    template <typename Fn> static void ForEachRow(TBaseFrameDataGrid &AFrame, Fn AFn)
    {
        TDbDataSet *ds = AFrame.DataSet();
        AFrame.DisableControlAndSaveBookMark();
        try {
            for (ds->First(); !ds->Eof(); ds->Next())
                AFn();
        } catch (...) {
            AFrame.EnableControlAndGoToBookMark();
            throw;
        }
        AFrame.EnableControlAndGoToBookMark();
    }
};

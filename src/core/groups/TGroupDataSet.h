#pragma once

class TDbDataSet;

// For the calculated-fields event of a dataset with the columns "GroupID" and "Calc_GroupName".
class TGroupDataSet
{
public:
    // The name of the row's group from the global list; left alone when the group is unknown.
    static void Calc_GroupName(TDbDataSet *ADataSet);
};

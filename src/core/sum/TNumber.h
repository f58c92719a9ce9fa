#pragma once

#include <QString>

// One valid line of number text.
class TNumber
{
public:
    QString LineString; // the line as typed
    QString NumberString; // the part read as the number (comment cut off, trimmed)
    double NumberAsFloat = 0;
};

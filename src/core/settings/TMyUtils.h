#pragma once

#include <QString>

class TMyUtils
{
public:
    // AFormat with "%s" replaced by the running mini-app's three-digit number:
    // "MainFormPosition-%s" gives "MainFormPosition-006".
    static QString MakeSectionName(const QString &AFormat);
};

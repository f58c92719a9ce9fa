#pragma once

#include <QFont>

// The look shared by the dialogs and frames of the data views.
class TViewStyles
{
public:
    // 宋体 9 point (12 pixels at 96 dots per inch), with the installed CJK fonts behind it.
    static QFont StandardFont();
};

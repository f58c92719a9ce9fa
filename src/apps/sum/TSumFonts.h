#pragma once

#include <QFont>

// The monospaced font of the number lines and of the text reports: 宋体 where installed,
// else a CJK monospaced font, so that aligned columns meet.
class TSumFonts
{
public:
    static QFont MemoFont();
};

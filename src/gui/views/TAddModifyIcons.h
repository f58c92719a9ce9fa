#pragma once

#include <QIcon>

// The window icons of the add/modify dialogs: picture 0 for adding, picture 1 for modifying.
class TAddModifyIcons
{
public:
    static QIcon Icon(int AIndex);
};

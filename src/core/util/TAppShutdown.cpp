/*
 * Keeps one closing flag for the whole process. Begin sets it before emitting Closing, so slots
 * already see IsClosing() as true; further calls emit nothing until Reset.
 */
#include "core/util/TAppShutdown.h"

TAppShutdown *TAppShutdown::Instance()
{
    static TAppShutdown instance;
    return &instance;
}

bool TAppShutdown::IsClosing()
{
    return Instance()->FClosing;
}

void TAppShutdown::Begin()
{
    TAppShutdown *self = Instance();
    if (self->FClosing)
        return;
    self->FClosing = true;
    emit self->Closing();
}

void TAppShutdown::Reset()
{
    Instance()->FClosing = false;
}

/*
 * Runs the installed handler for a manual update, or TUpdate_UI's own when the shared handler is
 * empty.
 */
#include "gui/menu/TManualUpdate.h"

#include "gui/update/TUpdate_UI.h"

namespace {
TManualUpdate::THandler &handler()
{
    static TManualUpdate::THandler h;
    return h;
}
} // namespace

void TManualUpdate::Run()
{
    if (handler())
        handler()();
    else
        TUpdate_UI::Update_Manual();
}

void TManualUpdate::SetHandler(THandler AHandler)
{
    handler() = std::move(AHandler);
}

#pragma once

#include <functional>

// The manual update as the menu and the banner start it; tests replace it to see the call.
class TManualUpdate
{
public:
    static void Run();
    using THandler = std::function<void()>;
    // An empty handler restores the real update.
    static void SetHandler(THandler AHandler);
};

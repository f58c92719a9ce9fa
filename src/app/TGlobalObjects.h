#pragma once

// Creates the global objects in their fixed order, each registered with VarMan.
void CreateGlobalObjects();
// Frees MiniAppConfigList, then VarMan, which frees the rest in reverse order.
void FreeGlobalObjects();

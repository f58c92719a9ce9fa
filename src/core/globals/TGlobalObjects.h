#pragma once

class TVarMan;

// Creates the global objects in their fixed order, each registered with VarMan.
void CreateGlobalObjects();
// Frees MiniAppConfigList, then VarMan, which frees the rest in reverse order.
void FreeGlobalObjects();

// A layer above adds its own global objects to VarMan: they are made after these, in the
// order of registration, and freed before them.
using TGlobalObjectsMaker = void (*)(TVarMan *AVarMan);
void AddGlobalObjectsMaker(TGlobalObjectsMaker AMaker);

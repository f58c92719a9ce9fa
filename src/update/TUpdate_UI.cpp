#include "update/TUpdate_UI.h"

// Placeholder bodies until the online update lands.
void TUpdate_UI::Update_Auto() {}
void TUpdate_UI::Update_Manual() {}

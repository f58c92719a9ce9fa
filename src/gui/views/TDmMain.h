#pragma once

// The shared images of toolbars, trees and dialogs.
class TDmMain
{
};

extern TDmMain *DmMain;

/*
 * Registers the test forms, which Tabs lines name without the leading T.
 */
#include "TestModuleForms.h"

#include "core/config/TClassRegistry.h"

MINIAPPS_REGISTER_CLASS(TTestFormA);
MINIAPPS_REGISTER_CLASS(TTestFormB);
MINIAPPS_REGISTER_CLASS(TTestFormC);

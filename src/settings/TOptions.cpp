#include "settings/TOptions.h"

TOptions *Options = nullptr;

#include "features/alpha/windows/alpha_window.h"

#include "features/alpha/rules/alpha_rules.h"

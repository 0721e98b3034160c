#include "features/alpha/rules/alpha_rules.h"

#include "core/low/low.h"

#include "features/alpha/rules/alpha_rules.h"
#include "ui/kit/kit.h"

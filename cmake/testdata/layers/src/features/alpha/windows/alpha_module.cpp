// Hands alpha's windows to the kit.
#include "features/alpha/rules/alpha_rules.h"

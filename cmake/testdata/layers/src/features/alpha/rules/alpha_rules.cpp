/*
 * Computes AlphaRules from the lower library: Low's 1 plus 2 gives 3.
 */
#include "features/alpha/rules/alpha_rules.h"

#include "core/low/low.h"
int AlphaRules() { return Low() + 2; }

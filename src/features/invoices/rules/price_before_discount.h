// A unit price typed after its discount, back to the price the discount is taken from.
#pragma once

#include "core/base/money.h"

namespace tvx::grid {

// One price that `GetDiscounted` with the same decimals and discount turns into `discounted`, the
// one next to discounted / (1 - discount) when several do. A discount of 0 or less, or of 1 or
// more (which turns every price into 0), gives `discounted` itself.
Currency PriceBeforeDiscount(Currency discounted, int decimals, double discount);

} // namespace tvx::grid

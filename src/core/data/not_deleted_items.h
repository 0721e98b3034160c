// Sums and tests over the items of a typed list that are not marked deleted, in list order.
#pragma once

#include "core/base/money.h"

#include <cstdint>
#include <optional>

namespace Qmdataspace {

// The sum of `amount(item)` over the items not marked deleted; none when it (or a sum on the way)
// is beyond what an amount holds.
template <class List, class Amount>
std::optional<Currency> CheckedSumOfNotDeleted(const List& list, Amount&& amount) {
  std::optional<Currency> sum = Currency();
  for (uint32_t i = 0, n = list.CountNotDeleted(); i < n && sum; ++i)
    if (const auto* item = list.NotDeletedItem(i)) sum = CheckedSum(*sum, amount(*item));
  return sum;
}

// Whether `test(item)` holds for some item not marked deleted.
template <class List, class Test>
bool AnyNotDeleted(const List& list, Test&& test) {
  for (uint32_t i = 0, n = list.CountNotDeleted(); i < n; ++i)
    if (const auto* item = list.NotDeletedItem(i); item && test(*item)) return true;
  return false;
}

// Whether `test(item)` holds for every item not marked deleted (true for none).
template <class List, class Test>
bool AllNotDeleted(const List& list, Test&& test) {
  return !AnyNotDeleted(list, [&test](const auto& item) { return !test(item); });
}

} // namespace Qmdataspace

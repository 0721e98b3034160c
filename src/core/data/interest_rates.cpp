// The statutory interest rate periods and the interest over them.
#include "core/data/interest_rates.h"

namespace Qmdataspace {

namespace {

// The day after which no period runs.
const TDateTime kLastPeriodEnd = EncodeDate(2100, 1, 1);

} // namespace

TInterestRate::TInterestRate(TBasicDataObject* owner, uint16_t linkId, bool, bool referential)
    : TBasicDataObject(otInterestRate, owner, linkId, referential) {}

// The end is not stored but read from the next rate in the list, so it is right only while the
// list is sorted by first day: a rate followed by one starting on 5 March 2026 ends on 4 March.
TDateTime TInterestRate::EndDate() const {
  const auto* list = dynamic_cast<const TInterestRatesList*>(Parent());
  if (!list) return EmptyDate;
  const int32_t index = list->IndexOf(this);
  if (index < 0) return EmptyDate;
  const auto next = static_cast<uint32_t>(index) + 1;
  if (next >= list->Count()) return kLastPeriodEnd;
  const TInterestRate* following = list->Item(next);
  return following ? following->StartDate.Value() - 1 : EmptyDate;
}

TInterestRatesList::TInterestRatesList(TBasicDataObject* owner, uint16_t linkId, uint32_t ownerTypeColumn)
    : TItemsListBase(owner, linkId, ownerTypeColumn) {}

void TInterestRatesList::SortByDate() {
  // An exchange sort: stable for equal days, and the table holds a few dozen rows.
  for (uint32_t i = 0; i < Count(); ++i) {
    for (uint32_t j = i + 1; j < Count(); ++j) {
      // Both items are read again on every step, because an exchange changes which rate stands at
      // i.
      TInterestRate* a = Item(i);
      TInterestRate* b = Item(j);
      if (a && b && DateOf(a->StartDate.Value()) > DateOf(b->StartDate.Value())) Exchange(a, b);
    }
  }
}

Currency TInterestRatesList::StatutoryInterest(Currency amount, TDateTime from, TDateTime to) const {
  return CheckedStatutoryInterest(amount, from, to).value_or(Currency());
}

// Every period is cut to the span and computed at its own rate. The list must be in date order,
// since EndDate depends on the neighbour.
std::optional<Currency> TInterestRatesList::CheckedStatutoryInterest(Currency amount, TDateTime from,
                                                                     TDateTime to) const {
  const TDateTime fromDay = DateOf(from);
  const TDateTime toDay = DateOf(to);
  std::optional<Currency> total = Currency();
  for (uint32_t i = 0; i < Count() && total; ++i) {
    const TInterestRate* rate = Item(i);
    if (!rate) continue;
    const TDateTime start = rate->StartDate.Value();
    const TDateTime end = rate->EndDate();
    // A period touches the span by starting in it, ending in it or enclosing it; a span within one
    // period meets only the last test.
    const bool startsInSpan = start >= fromDay && start <= toDay;
    const bool endsInSpan = end >= from && end <= to;
    const bool holdsSpan = from > start && to < end;
    if (!startsInSpan && !endsInSpan && !holdsSpan) continue;
    // For 30 December 2015 to 2 January 2016, a period ending on 31 December gives its last two
    // days and the next one gives 1 and 2 January.
    const TDateTime first = startsInSpan ? start : from;
    const TDateTime last = endsInSpan ? end : to;
    const std::optional<Currency> interest = CheckedInterest(amount, rate->Rate.Value(), first, last);
    // An interest or sum that cannot be held leaves the total empty, which ends the loop, so the
    // dereference here always has a value.
    total = interest ? CheckedSum(*total, *interest) : std::nullopt;
  }
  return total;
}

} // namespace Qmdataspace

// TInterestRate, one period of the statutory interest rate, and TInterestRatesList, the table of
// periods that computes interest over every period a span of days touches.
#pragma once

#include "core/base/money.h"
#include "core/basics/date_time.h"
#include "core/data/items_list.h"
#include "core/objects/data_object.h"
#include "core/objects/object_property.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_ids.h"

#include <cstdint>

namespace Qmdataspace {

// The select of every interest rate.
inline constexpr uint32_t kInterestRatesSelect = ToNumber(siInterestRates);

class TInterestRate : public TBasicDataObject {
public:
  // A rate has no parts; `shell` is taken for the common constructor form only.
  explicit TInterestRate(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false,
                         bool referential = false);

  // The last day of the period: the day before the next rate's first day in the list's current
  // order, 2100-01-01 for the last rate, the null date for a rate outside a rates list.
  virtual TDateTime EndDate() const;

  TDateProperty StartDate{this, EmptyDate, INTERESTRATE_START_DATE};
  TDoubleProperty Rate{this, 0.0, INTERESTRATE_RATE}; // yearly, as a fraction
};

class TInterestRatesList : public TItemsListBase<Qmdataspace::TInterestRate, otInterestRate, kInterestRatesSelect> {
public:
  TInterestRatesList(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, uint32_t ownerTypeColumn = 0);

  // Puts the rates in order of their first day, earliest first; rates of the same day keep
  // their order.
  virtual void SortByDate();
  // The interest on `amount` from `from` to `to`, both days counted, each period the span
  // touches at its own rate and rounded to cents before it is added; 0 when `to` is before
  // `from` or the list is empty. Days outside every period carry none.
  // 0 when it cannot be held (CheckedStatutoryInterest).
  virtual Currency StatutoryInterest(Currency amount, TDateTime from, TDateTime to) const;
  // The same, none when a period's interest or their sum is beyond what an amount holds.
  std::optional<Currency> CheckedStatutoryInterest(Currency amount, TDateTime from, TDateTime to) const;
};

} // namespace Qmdataspace

// The rules between the settings pages' controls.
#include "app/settings/settings_rules.h"

namespace tvx::settings {

TSalesEnabling SalesEnabling(const TSalesStates& states) {
  TSalesEnabling result;
  const bool paid = states.PaymentMode != kPaymentModeSkip;
  result.Counter = paid && states.PaymentTiming != kPaymentTimingFixedDate;
  result.Timing = paid;
  result.TimingLabel = result.Counter || result.Timing;
  result.DiscountVisible = states.DiscountType == kDiscountForDocument;
  return result;
}

uint32_t FundShown(int32_t fund, bool compensate) {
  return compensate ? static_cast<uint32_t>(fund) : kNoFundDeduction;
}

TFundStored FundStored(uint32_t shown) { return {static_cast<int32_t>(shown), shown != kNoFundDeduction}; }

} // namespace tvx::settings

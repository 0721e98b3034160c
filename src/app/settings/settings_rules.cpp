// The rules between the settings pages' controls.
#include "app/settings/settings_rules.h"

#include "core/base/locale_conv.h"
#include "core/basics/ascii_text.h"
#include "features/backup/rules/online_backup.h"

namespace tvx::settings {

// Plain functions of their arguments turn stored settings into control states and back. Skipped
// payment clears the counter, timing and label flags, while a fixed date clears only the counter;
// the discount depends on its own type.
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

// Choosing 100 stores Fund 100 with Compensate false, so the earlier fund number is not kept.
TFundStored FundStored(uint32_t shown) { return {static_cast<int32_t>(shown), shown != kNoFundDeduction}; }

namespace {

bool Blank(std::string_view text) { return TrimControl(text).empty(); }

} // namespace

// Blank comes first because an empty endpoint otherwise means refusal.
bool OnlineBackupAddressAccepted(std::string_view address) {
  return Blank(address) || !tvx::backup::OnlineBackupEndpoint(address).empty();
}

} // namespace tvx::settings

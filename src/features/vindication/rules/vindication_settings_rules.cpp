// The settings' vindication page's rules.
#include "features/vindication/rules/vindication_settings_rules.h"

namespace tvx::settings {

// Pure functions turn the page's current choices into enabled and visible flags, and convert the
// interest mode to radio ticks and back; no state is kept between calls.
TVindicationLayout VindicationLayout(const TVindicationStates& states) {
  TVindicationLayout layout;
  layout.SingleRateEnabled = states.SingleRate;
  layout.DateModeEnabled = states.ReminderTiming != kTimingDate;
  layout.ReminderCounterVisible = states.ReminderTiming != kTimingDate;
  // With any mode but 0 or 1 both interest flags stay false, whatever InterestNoteTiming holds.
  const bool settled = states.InterestNotePaymentMode == 0 || states.InterestNotePaymentMode == 1;
  layout.InterestTimingVisible = settled;
  layout.InterestCounterVisible = settled && states.InterestNoteTiming != kTimingDate;
  return layout;
}

TOptionTicks InterestModeTicks(int32_t mode) { return {mode == 1, mode == 2, mode == 3}; }

int32_t StoredInterestMode(const TOptionTicks& ticks, int32_t stored) {
  if (ticks.First) return 1;
  if (ticks.Second) return 2;
  if (ticks.Third) return 3;
  // A stored value outside 1 to 3 also survives here, since InterestModeTicks ticks nothing for
  // it.
  return stored;
}

} // namespace tvx::settings

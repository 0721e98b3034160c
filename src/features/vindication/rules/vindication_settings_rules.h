// The rules of the settings' vindication page, without Qt: which of its controls a choice enables
// or shows, and the radio buttons of the interest mode.
#pragma once

#include "core/base/option_ticks.h"

#include <cstdint>

namespace tvx::settings {

inline constexpr uint32_t kTimingDate = 0;
struct TVindicationStates {
  uint32_t ReminderTiming = 0;
  uint32_t InterestNotePaymentMode = 0;
  uint32_t InterestNoteTiming = 0;
  bool SingleRate = false;
};
struct TVindicationLayout {
  bool SingleRateEnabled = false;      // the single rate and its "%"
  bool DateModeEnabled = false;        // the reminder's payment-date-mode frame
  bool ReminderCounterVisible = false; // the reminder's counter (hidden, it leaves its place to the list)
  bool InterestCounterVisible = false; // the interest note's counter
  bool InterestTimingVisible = false;  // the interest note's timing list and its label
};
TVindicationLayout VindicationLayout(const TVindicationStates& states);
// The radio button of an interest mode 1 to 3 (none for another value), and the mode of the first
// ticked one (none ticked keeps the stored mode).
TOptionTicks InterestModeTicks(int32_t mode);
int32_t StoredInterestMode(const TOptionTicks& ticks, int32_t stored);

} // namespace tvx::settings

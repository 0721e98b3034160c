// The rules of the payment frames: the rows of the payment-mode combos, the timing rows, and which
// controls the terms frame shows for a payment mode and a timing mode.
#pragma once

#include <cstdint>

namespace tvx::docshared {

inline constexpr int kPaymentModeRows = 11;
inline constexpr int kTimingRows = 4;

// The payment mode of a combo row; 7 (skip) for no row or a row out of range.
uint32_t PaymentModeOfRow(int row);
// The row of a payment mode 0..10; -1 for any other value.
int RowOfPaymentMode(uint32_t mode);
// Rows 1..3 give their timing mode, any other row 0 (fixed date).
uint32_t TimingModeOfRow(int row);

// What the terms frame shows, left to right: the payment-mode combo, then either the counter with
// its up-down and the unit, or the unit and the calendar button.
struct TPaymentTermsLayout {
  bool TimingShown = false;   // the timing label and the unit combo
  bool CounterShown = false;  // the counter edit and its up-down
  bool CalendarShown = false; // the calendar button
  bool LongModeCombo = true;  // the payment-mode combo takes the room of the timing
};
// The timing only for cash and transfer; counting for the timing modes 1..3, the date otherwise.
TPaymentTermsLayout PaymentTermsLayout(uint32_t paymentMode, uint32_t timingMode);

// The gaps the terms frame keeps, from the width of its calendar button: between the up-down and
// the unit, and between the unit and the button.
int CounterUnitGap(int buttonWidth);
int UnitCalendarGap(int buttonWidth);

} // namespace tvx::docshared

// The rules of the payment frames.
#include "features/documents/rules/payment_rules.h"

#include "core/data/payment_terms.h"

using namespace Qmdataspace;

namespace tvx::docshared {

namespace {

// The combos list the modes in this order.
constexpr uint32_t kModeOfRow[kPaymentModeRows] = {pmCash,           pmTransfer,     pmPaidInCash, pmPaidByTransfer,
                                                   pmCreditCard,     pmVoucher,      pmCheque,     pmCredit,
                                                   pmCashOnDelivery, pmCompensation, pmSkip};

} // namespace

// The range is tested before the table is read, so neither -1 nor 11 ever indexes it.
uint32_t PaymentModeOfRow(int row) { return row >= 0 && row < kPaymentModeRows ? kModeOfRow[row] : pmSkip; }

// Searches the same table backwards, so the two directions cannot drift apart when the rows are
// reordered.
int RowOfPaymentMode(uint32_t mode) {
  for (int row = 0; row < kPaymentModeRows; ++row)
    if (kModeOfRow[row] == mode) return row;
  return -1;
}

// Rows 1 to 3 carry the same numbers as their timing modes, so a cast is enough; reordering those
// rows would need a mapping here.
uint32_t TimingModeOfRow(int row) { return row >= 1 && row < kTimingRows ? static_cast<uint32_t>(row) : 0; }

TPaymentTermsLayout PaymentTermsLayout(uint32_t paymentMode, uint32_t timingMode) {
  TPaymentTermsLayout layout;
  layout.TimingShown = paymentMode == pmCash || paymentMode == pmTransfer;
  layout.LongModeCombo = !layout.TimingShown;
  // Without timing both the counter and the calendar stay hidden, whatever timingMode holds.
  if (!layout.TimingShown) return layout;
  const bool counting = timingMode >= 1 && timingMode <= 3;
  layout.CounterShown = counting;
  layout.CalendarShown = !counting;
  return layout;
}

// Whole-number division: a width of 23 gives 5 here and 2 in UnitCalendarGap.
int CounterUnitGap(int buttonWidth) { return buttonWidth / 4; }

int UnitCalendarGap(int buttonWidth) { return buttonWidth / 10; }

} // namespace tvx::docshared

// The rules between the controls of the settings pages, as plain functions of the controls'
// states (no windows), and the values the pages convert.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tvx::settings {

// The payment modes, timings and discount types the sales page's rules name.
inline constexpr uint32_t kPaymentModeSkip = 7;
inline constexpr uint32_t kPaymentTimingFixedDate = 0;
inline constexpr uint32_t kDiscountForDocument = 2;
// The VAT RR fund frame's "no deduction" item.
inline constexpr uint32_t kNoFundDeduction = 100;
// The numbering mode that numbers documents from their templates.
inline constexpr uint32_t kAutomaticNumbering = 2;

struct TSalesStates {
  uint32_t PaymentMode = 0;
  uint32_t PaymentTiming = 0;
  uint32_t DiscountType = 0;
};

struct TSalesEnabling {
  bool Counter = false;         // the payment-term counter
  bool Timing = false;          // the payment-timing frame
  bool TimingLabel = false;     // the term's label
  bool DiscountVisible = false; // the discount field and its "%"
};

TSalesEnabling SalesEnabling(const TSalesStates& states);

// The fund the VAT RR fund frame shows for the settings, and what its choice stores.
uint32_t FundShown(int32_t fund, bool compensate);
struct TFundStored {
  int32_t Fund;
  bool Compensate;
};
TFundStored FundStored(uint32_t shown);

// The templates button works only with automatic numbering.
inline bool TemplatesEnabled(uint32_t seqNoMode) { return seqNoMode == kAutomaticNumbering; }

// --- database
// The online backup's service address is accepted empty (no service) or as an https address the
// client can use.
bool OnlineBackupAddressAccepted(std::string_view address);

} // namespace tvx::settings

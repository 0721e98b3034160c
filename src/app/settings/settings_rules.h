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

// --- e-mail
inline constexpr int32_t kDefaultSmtpPort = 25;
inline constexpr int32_t kSslSmtpPort = 465;
inline constexpr int32_t kLastPort = 65535;
// The port a typed text stores: its integer value when it is a port (1 to 65535), else 25.
int32_t StoredSmtpPort(std::string_view text);
// The port the encryption item sets: 465 for "TLS/SSL", 25 for none.
inline int32_t PortOfEncryption(bool ssl) { return ssl ? kSslSmtpPort : kDefaultSmtpPort; }
// The account is usable only with a login, a host and a sender address (blanks count as empty).
bool SmtpAccountComplete(std::string_view login, std::string_view host, std::string_view from);
// The priority list's item of a stored priority (1 high, 2 normal, 3 low); another value keeps current.
int PriorityItem(int32_t priority, int current);
// The priority of an item; no item keeps the stored one.
int32_t PriorityOfItem(int item, int32_t stored);
// The font size a typed text stores: its value when above 0, else the stored one.
int32_t StoredFontSize(std::string_view text, int32_t stored);

// --- cash slips and transfer forms
struct TOptionTicks {
  bool First = false;
  bool Second = false;
  bool Third = false;
};
// The cash slips' option 2 ticks the second button; any other (the settings reader turns what
// is not 2 into 1) the first.
TOptionTicks ReceiptOptionTicks(int32_t option);
// The first ticked button's option (1, 2); none ticked keeps the stored one.
int32_t StoredReceiptOption(const TOptionTicks& ticks, int32_t stored);
// The transfer forms' buttons stand for 1 (transfer), 2 (cash on delivery) and 4 (any); 3
// (transfer or cash on delivery) has none and ticks nothing.
TOptionTicks RemittanceOptionTicks(int32_t option);
int32_t StoredRemittanceOption(const TOptionTicks& ticks, int32_t stored);
inline constexpr uint32_t kOutgoingTransfer = 1;
inline constexpr uint32_t kPurposeForCustomer = 0;
struct TRemittanceEnabling {
  bool Purpose = false; // the purpose frame: an outgoing (own) transfer has none to choose
  bool Options = false; // the automatic-creation buttons
};
TRemittanceEnabling RemittanceEnabling(uint32_t type, bool autoCreate);

// --- vindication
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

// --- inventory
inline constexpr uint32_t kFullInventoryHistory = 1;
inline constexpr uint32_t kLimitedInventoryHistory = 2;
inline constexpr int32_t kMaxInventoryHistoryItemLimit = 2500;

// --- database
// The online backup's service address is accepted empty (no service) or as an https address the
// client can use.
bool OnlineBackupAddressAccepted(std::string_view address);

// --- fiscal device
inline constexpr int32_t kNoFiscalDevice = 0;
// The stored handler code of a selected handler's name: 1 for "Novitus", 2 for "EmuFiscal", 0
// for none (and for a name of neither).
int32_t FiscalHandlerCode(const std::string* selectedName);

} // namespace tvx::settings

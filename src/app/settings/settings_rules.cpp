// The rules between the settings pages' controls.
#include "app/settings/settings_rules.h"

#include "base/fiscal_registry.h"
#include "base/locale_conv.h"
#include "basics/ascii_text.h"
#include "mail/backup/online_backup.h"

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

namespace {

bool Blank(std::string_view text) { return TrimControl(text).empty(); }

} // namespace

int32_t StoredSmtpPort(std::string_view text) {
  const int32_t port = StrToIntSafe(text);
  return port >= 1 && port <= kLastPort ? port : kDefaultSmtpPort;
}

bool SmtpAccountComplete(std::string_view login, std::string_view host, std::string_view from) {
  return !Blank(login) && !Blank(host) && !Blank(from);
}

int PriorityItem(int32_t priority, int current) { return priority >= 1 && priority <= 3 ? priority - 1 : current; }

int32_t PriorityOfItem(int item, int32_t stored) { return item >= 0 && item <= 2 ? item + 1 : stored; }

int32_t StoredFontSize(std::string_view text, int32_t stored) {
  const int32_t size = StrToIntSafe(text);
  return size > 0 ? size : stored;
}

TOptionTicks ReceiptOptionTicks(int32_t option) { return {option != 2, option == 2, false}; }

int32_t StoredReceiptOption(const TOptionTicks& ticks, int32_t stored) {
  if (ticks.First) return 1;
  if (ticks.Second) return 2;
  return stored;
}

TOptionTicks RemittanceOptionTicks(int32_t option) { return {option == 1, option == 2, option == 4}; }

int32_t StoredRemittanceOption(const TOptionTicks& ticks, int32_t stored) {
  if (ticks.First) return 1;
  if (ticks.Second) return 2;
  if (ticks.Third) return 4;
  return stored;
}

TRemittanceEnabling RemittanceEnabling(uint32_t type, bool autoCreate) {
  return {type != kOutgoingTransfer, autoCreate};
}

TVindicationLayout VindicationLayout(const TVindicationStates& states) {
  TVindicationLayout layout;
  layout.SingleRateEnabled = states.SingleRate;
  layout.DateModeEnabled = states.ReminderTiming != kTimingDate;
  layout.ReminderCounterVisible = states.ReminderTiming != kTimingDate;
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
  return stored;
}

bool OnlineBackupAddressAccepted(std::string_view address) {
  return Blank(address) || !tvx::backup::OnlineBackupEndpoint(address).empty();
}

int32_t FiscalHandlerCode(const std::string* selectedName) {
  if (!selectedName) return 0;
  if (*selectedName == kNovitusHandlerName) return 1;
  if (*selectedName == kEmuFiscalHandlerName) return 2;
  return 0;
}

} // namespace tvx::settings

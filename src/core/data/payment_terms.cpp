// TPaymentTerms and the payment mode names.
#include "core/data/payment_terms.h"

#include "core/base/text_lookup.h"

#include <iterator>

namespace Qmdataspace {

namespace {

// The keys of section "PAYMENTS" by payment mode.
constexpr const char* kPaymentModeKeys[] = {
    "Cash",         "Transfer", "PaidInCash", "PaidByTransfer", "CreditCard", "CashOnDelivery",
    "Compensation", "Skip",     "Voucher",    "Cheque",         "Credit",
};

} // namespace

TPaymentTerms::TPaymentTerms(TBasicDataObject* owner, uint16_t linkId, bool)
    : TBasicDataObject(otPaymentTerms, owner, linkId) {}

TDateTime TPaymentTerms::MaturityDate(TDateTime base) const {
  // Count and Date both go along and the timing mode picks between them: a fixed date uses neither
  // the count nor the base.
  return CountedDueDate(TimingMode.Value(), Count.Value(), Date.Value(), base);
}

std::string TPaymentTerms::PaymentDateToWords(TDateTime base, bool preferDate) const {
  return TermToWords(TimingMode.Value(), Count.Value(), MaturityDate(base), preferDate);
}

std::string PaymentModeName(uint32_t mode, int32_t languageIndex) {
  // There are 11 keys, so 10 is the last valid mode and 11 already gives an empty name.
  if (mode >= std::size(kPaymentModeKeys)) return {};
  // Tested before the cast below, which would turn -1 into 4294967295.
  if (languageIndex < 0) return GTL_LngStr("PAYMENTS", kPaymentModeKeys[mode]);
  return GTL_LngStr_2(static_cast<uint32_t>(languageIndex), "PAYMENTS", kPaymentModeKeys[mode]);
}

TDateTime PaymentMaturityDate(const TPaymentTerms* terms, TDateTime base) {
  // The null test comes first because the mode is read from the terms. Modes such as pmPaidInCash
  // leave nothing to fall due and give the null date.
  if (!terms || (terms->Mode.Value() != pmCash && terms->Mode.Value() != pmTransfer)) return EmptyDateTime;
  return terms->MaturityDate(base);
}

} // namespace Qmdataspace

// TPaymentTerms: how and when a document is to be paid, and the payment mode names, due date and
// term in words shown and printed from it.
#pragma once

#include "core/data/due_dates.h"
#include "core/objects/data_object.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"

#include <cstdint>
#include <string>

namespace Qmdataspace {

// The payment modes (PAYMENTTERMS_MODE); each is named by a key of the section "PAYMENTS".
enum TPaymentMode : uint32_t {
  pmCash = 0,
  pmTransfer = 1,
  pmPaidInCash = 2,
  pmPaidByTransfer = 3,
  pmCreditCard = 4,
  pmCashOnDelivery = 5,
  pmCompensation = 6,
  pmSkip = 7, // no payment mode stated
  pmVoucher = 8,
  pmCheque = 9,
  pmCredit = 10,
};

class TPaymentTerms : public TBasicDataObject {
public:
  // The terms have no parts; `shell` is taken for the common constructor form only.
  explicit TPaymentTerms(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);

  // The due date counted from the base date (see CountedDueDate).
  virtual TDateTime MaturityDate(TDateTime base) const;
  // The term as printed in the active language (see TermToWords).
  virtual std::string PaymentDateToWords(TDateTime base, bool preferDate) const;

  TUnsignedIntegerProperty TimingMode{this, tmFixedDate, PAYMENTTERMS_TIMING_MODE};
  TIntegerProperty Count{this, 1, PAYMENTTERMS_COUNT};
  TDateProperty Date{this, Today(), PAYMENTTERMS_DATE};
  TUnsignedIntegerProperty Mode{this, pmSkip, PAYMENTTERMS_MODE};
};

// The text of the mode's key in section "PAYMENTS" of the language in that shell, of the active
// language for a negative index; empty for a mode outside 0..10.
std::string PaymentModeName(uint32_t mode, int32_t languageIndex);

// The due date of a document: the null date without terms or for a payment mode other than cash
// and transfer, else the terms' MaturityDate.
TDateTime PaymentMaturityDate(const TPaymentTerms* terms, TDateTime base);

} // namespace Qmdataspace

// The automatic payment documents of a save: the transfer form, the cash slip and the paid mark
// the settings add to a new sale document, and the paid marks of the notes.
#pragma once

#include "core/base/money.h"
#include "core/basics/date_time.h"
#include "core/data/document_kinds.h"

#include <cstdint>

namespace Qmdataspace {
class TAccountingNote;
class TInterestNote;
class TPaymentsListBase;
class TPaymentTerms;
class TSaleDocument;
} // namespace Qmdataspace

namespace tvx::rules {

using Qmdataspace::DocumentKindAllowsPaymentDocuments;
// Whether the settings' option asks for a transfer form, or a cash slip, under the document's
// payment mode.
bool NeedsAutoTransferForm(const Qmdataspace::TSaleDocument& document);
bool NeedsAutoPaymentReceipt(const Qmdataspace::TSaleDocument& document);

// The amount and kind of the automatic cash slip: the sum of the payments not deleted, or the
// document's total without payments; KP (11) when money comes in, KW (12) when it goes out. The
// amount is without its sign; 0 means no slip.
struct TAutoSlip {
  Qmdataspace::TDocumentKind Kind = Qmdataspace::dkNone;
  Currency Amount;
};
TAutoSlip AutoPaymentReceiptOf(const Qmdataspace::TSaleDocument& document);

// Each appends (marked new) and fills the payment document; true when one was added.
bool AutoCreateTransferForm(Qmdataspace::TSaleDocument& document);
bool AutoCreatePaymentReceipt(Qmdataspace::TSaleDocument& document);

// Appends a payment of the remaining amount dated `date` when the auto-paid setting of the
// payment mode is set; true when it did.
bool MarkPaidByPaymentMode(const Qmdataspace::TPaymentTerms& terms, Qmdataspace::TPaymentsListBase& payments,
                           TDateTime date);
// Only a new document that tracks payments, has none yet and has something left to pay.
bool AutoMarkSaleDocumentPaid(Qmdataspace::TSaleDocument& document);
bool AutoMarkInterestNotePaid(Qmdataspace::TInterestNote& note);
bool AutoMarkAccountingNotePaid(Qmdataspace::TAccountingNote& note);

} // namespace tvx::rules

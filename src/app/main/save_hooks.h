// What saving, mailing and printing a document add around the document windows: the automatic
// transfer form, cash slip and paid mark of a new sale document, the PDF file name of a document
// and the SMTP account of a message.
#pragma once

#include "base/money.h"
#include "basics/date_time.h"
#include "data/document_kinds.h"

#include <cstdint>
#include <string>

namespace Qmdataspace {
class TAccountingNote;
class TBasicDocument;
class TInterestNote;
class TPaymentsListBase;
class TPaymentTerms;
class TSaleDocument;
} // namespace Qmdataspace

namespace tvx::kit {
struct TEmailMessage;
} // namespace tvx::kit

using Qmdataspace::DocumentKindAllowsPaymentDocuments;
// Whether the settings' option asks for a transfer form, or a cash slip, under the document's
// payment mode.
bool NeedsAutoTransferForm(const Qmdataspace::TSaleDocument& document);
bool NeedsAutoPaymentReceipt(const Qmdataspace::TSaleDocument& document);

// The amount and kind of the automatic cash slip: the sum of the payments not deleted, or the
// document's total without payments; KP (11) when money comes in, KW (12) when it goes out. The
// amount is without its sign; 0 means no slip.
struct TAutoSlip {
  uint32_t Kind = 0;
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

// The serial number, "_" and the buyer's NIP of letters and digits only, made safe for a file name.
std::string DocumentFileName(const Qmdataspace::TBasicDocument& document);

// The SMTP account, read receipt and priority of the settings.
void FillEmailerFromSettings(tvx::kit::TEmailMessage& message);

// The values the invoice lists share, each from a fetched document: the purchaser, the payment
// terms, the currency, the product names and the link of a fiscal receipt.
#pragma once

#include "core/basics/date_time.h"
#include "core/data/document_kinds.h"

#include <cstdint>
#include <string>

namespace Qmdataspace {
class TBasicDocument;
class TBasicDocumentData;
class TBasicInvoice;
class TBasicInvoiceData;
class TCustomer;
class TPaymentsListBase;
class TPaymentTerms;
class TSaleDocument;
} // namespace Qmdataspace

namespace Queries {

struct TSelectContext;

// The purchaser's name; its tax number instead when a VAT invoice kind (1, 2, 5, 6) is marked
// simplified and the name is blank; empty without a purchaser. From the purchaser, the header's
// kind and the invoice part.
std::string PurchaserText(const Qmdataspace::TCustomer* purchaser, Qmdataspace::TDocumentKind kind,
                          const Qmdataspace::TBasicInvoiceData* invoicePart);

// The name of the payment mode of the terms in the active language; the default terms' mode
// when the document has none.
std::string PaymentModeText(const Qmdataspace::TSaleDocument& document);
// The due date of the terms counted from the issue date (cash and transfer only), as date text.
std::string PaymentDueDateText(const Qmdataspace::TSaleDocument& document);
// The same of any document's terms; the default terms' when there are none.
std::string PaymentModeText(const Qmdataspace::TPaymentTerms* terms);
std::string PaymentDueDateText(const Qmdataspace::TPaymentTerms* terms, TDateTime issued);
// The due date of the terms counted from the issue date whatever the payment mode, as date text.
std::string TermsMaturityDateText(const Qmdataspace::TPaymentTerms* terms, TDateTime issued);
// The due date of the terms counted from the issue date whatever the payment mode, as date text;
// the default terms' (their fixed date, today) when the document has none.
std::string MaturityDateText(const Qmdataspace::TSaleDocument& document);

// The ISO code of the document's currency (1802), read from the store's currency table, which
// the cached table of the program mirrors; empty when no currency has that id.
std::string DocumentCurrencyText(const TSelectContext& context, const Qmdataspace::TBasicDocument& document);
// The same from the header; empty without one.
std::string DocumentCurrencyText(const TSelectContext& context, const Qmdataspace::TBasicDocumentData* header);

// Whether a fiscal receipt part (table 85) is linked to the document of this object type and id;
// with `printedOnly` only a receipt marked printed (1752) counts.
bool HasLinkedFiscalReceipt(const TSelectContext& context, TObjectType documentType, uint32_t documentId,
                            bool printedOnly = false);

} // namespace Queries

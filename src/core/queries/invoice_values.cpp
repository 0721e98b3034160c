// The shared values of the invoice lists.
#include "core/queries/invoice_values.h"

#include "core/data/basic_invoice.h"
#include "core/data/customer.h"
#include "core/data/document_kinds.h"
#include "core/data/payment_terms.h"
#include "core/data/payments.h"
#include "core/data/sale_document.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/queries/select_frame.h"
#include "core/queries/select_texts.h"
#include "core/storage/db_storage.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Queries {

using namespace Qmdataspace;

// Turns the parts of a document into the text that list columns show, and tells whether a fiscal
// receipt is linked to a document. The overloads that take a whole document only fetch its terms,
// header or issue date and pass them to the overloads that work on those parts. A missing
// purchaser, header or currency gives empty text, while missing terms are replaced by default
// ones. The currency and the receipts are looked up in the storage reached through the context.
std::string PurchaserText(const TCustomer* purchaser, TDocumentKind kind, const TBasicInvoiceData* invoicePart) {
  if (!purchaser) return {};
  const bool simplified = invoicePart && IsVatInvoiceKindForSimplified(kind) && invoicePart->Simplified.Value() &&
                          purchaser->Name.IsBlank();
  return PropertyText(simplified ? static_cast<const TObjectProperty&>(purchaser->Nip) : purchaser->Name);
}

namespace {

// The terms, or default ones for a document without them.
template <typename F>
std::string WithTerms(const TPaymentTerms* terms, F&& f) {
  if (terms) return f(*terms);
  // The defaults live only until the callback returns, so the callback has to hand back its own
  // text and keep no reference to the terms.
  const TPaymentTerms defaults;
  return f(defaults);
}

// Without a header the issue date is 0, and due dates are then counted from that day.
TDateTime IssueDate(const TBasicDocument& document) {
  return document.Data() ? document.Data()->DateOfIssue.Value() : TDateTime(0);
}

} // namespace

std::string PaymentModeText(const TPaymentTerms* terms) {
  return WithTerms(terms, [](const TPaymentTerms& t) { return PaymentModeName(t.Mode.Value(), -1); });
}

std::string PaymentDueDateText(const TPaymentTerms* terms, TDateTime issued) {
  return WithTerms(terms, [&](const TPaymentTerms& t) { return DateText(PaymentMaturityDate(&t, issued)); });
}

std::string TermsMaturityDateText(const TPaymentTerms* terms, TDateTime issued) {
  return WithTerms(terms, [&](const TPaymentTerms& t) { return DateText(t.MaturityDate(issued)); });
}

std::string PaymentModeText(const TSaleDocument& document) { return PaymentModeText(document.PaymentTerms()); }

std::string PaymentDueDateText(const TSaleDocument& document) {
  return PaymentDueDateText(document.PaymentTerms(), IssueDate(document));
}

std::string MaturityDateText(const TSaleDocument& document) {
  return TermsMaturityDateText(document.PaymentTerms(), IssueDate(document));
}

std::string DocumentCurrencyText(const TSelectContext& context, const TBasicDocument& document) {
  return DocumentCurrencyText(context, document.Data());
}

std::string DocumentCurrencyText(const TSelectContext& context, const TBasicDocumentData* header) {
  const Dbstorage::TGlobalContainer* currencies = context.Storage.ContainerByType(otCurrency);
  // Id 0 stands both for a missing header and for a currency that is not set; in either case the
  // table is not searched.
  const uint32_t id = header ? header->BaseCurrency.Value() : 0;
  const TBasicDataObject* currency = currencies && id ? currencies->FindById(id) : nullptr;
  const TObjectProperty* iso = currency ? currency->PropertyById(CURRENCY_ISO) : nullptr;
  return iso ? PropertyText(*iso) : std::string();
}

// The index is keyed by the document id alone, and documents of different types can share an id. A
// receipt filed under id 5 for another document type is therefore met in the loop but passed over
// by the type comparison.
bool HasLinkedFiscalReceipt(const TSelectContext& context, TObjectType documentType, uint32_t documentId,
                            bool printedOnly) {
  const Dbstorage::TGlobalContainer* receipts = context.Storage.ContainerByType(otFiscalReceiptData);
  const auto* byDocument = receipts ? receipts->FindMultiIndex(FISCALRECEIPTDATA_DOCUMENT_ID) : nullptr;
  if (!byDocument) return false;
  for (std::size_t j = 0, n = byDocument->Count(documentId); j < n; ++j) {
    const TBasicDataObject* receipt = byDocument->ItemAt(documentId, j);
    // The object type is tested first, so the receipt properties are read only from a receipt
    // part.
    if (receipt->ObjectType() == otFiscalReceiptData &&
        Dbstorage::KeyValueOf(*receipt, FISCALRECEIPTDATA_DOCUMENT_TYPE) == ToNumber(documentType) &&
        (!printedOnly || Dbstorage::KeyValueOf(*receipt, FISCALRECEIPTDATA_PRINTED) != 0))
      return true;
  }
  return false;
}

} // namespace Queries

// The rows of the payment document lists (selects 58-64) and how they read them from the stored
// cash slips and transfer forms with the invoices they pay.
#pragma once

#include "core/data/payment_documents.h"
#include "core/objects/select_values.h"
#include "core/storage/storage_core.h"

#include <cstdint>
#include <functional>
#include <string>

class TBasicDataObject;

namespace Queries {

struct TDateRange;
struct TDocumentList;
struct TSelectContext;

// One listed document: its class's rules over its parts.
struct TPaymentRow {
  const Qmdataspace::TPaymentDocument& Document; // the listed document
  Qmdataspace::TPaymentParts Parts;
  std::string InvoiceNumber; // the paid invoice's number; empty when none was found
  uint32_t LinkKey;
};

// The stored invoice whose invoice part has the id, found through the invoice tables' indexes of
// that link; null for 0 or a part no stored invoice holds.
const TBasicDataObject* PaidInvoice(const TSelectContext& context, uint32_t invoicePartId);

// The invoice part the document's link names: the slip's or the form's.
uint32_t LinkKeyOf(const Qmdataspace::TPaymentDocument& document);

using TPaymentRowOut = std::function<void(const TPaymentRow& row, TSelectValues& values)>;

// How the lists read a table of payment documents: `row` is given the row of every document of the
// table in the period whose kind the list keeps, in table order, with the values it appends to.
using TPaymentDocumentsReading = void (*)(TSelectContext& context, TObjectType table, const TDateRange& period,
                                          const TDocumentList& list, const TPaymentRowOut& row);

// The reading of the stored documents in place: their parts by their links (a new document's
// where the store lacks them), and the paid invoice as ReadStoredInvoice reads it.
void ListStoredPaymentDocuments(TSelectContext& context, TObjectType table, const TDateRange& period,
                                const TDocumentList& list, const TPaymentRowOut& row);

} // namespace Queries

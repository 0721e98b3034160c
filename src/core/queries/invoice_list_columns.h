// The row of the invoice-family lists and the columns they share: the hidden type and id, the
// number, mark and date, the purchaser, the payment terms, the totals, the payment state, the
// currency, the products and the fiscal receipt mark, each a column of a select's table.
#pragma once

#include "core/base/money.h"
#include "core/basics/date_time.h"
#include "core/data/document_kinds.h"
#include "core/queries/payment_state.h"
#include "core/queries/select_frame.h"
#include "core/storage/storage_core.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Qmdataspace {
class TBasicDocumentData;
class TBasicInvoice;
class TBasicInvoiceData;
class TCustomer;
class TPaymentTerms;
class TRegularInvoice;
struct TInvoiceTotals;
} // namespace Qmdataspace

namespace Queries {

// What a list row's values are read from: the document's header and what is computed once for
// it, from the stored objects.
struct TListedDocument {
  const TSelectContext& Context;
  TObjectType ObjectType = otNone;
  uint32_t Id = 0;
  // The header: the stored data part (a new document's where the store lacks it).
  const Qmdataspace::TBasicDocumentData& Data;
  Qmdataspace::TDocumentKind Kind = Qmdataspace::dkNone; // the header's kind as the document's class takes it
  std::string Purchaser = {};
  // A sale document: its payment terms (new ones where it has none) and their due date.
  bool Sale = false;
  const Qmdataspace::TPaymentTerms* Terms = nullptr;
  TDateTime DueDate = 0;
  Currency Net = {}, Tax = {}, Gross = {};
  TPaymentState Payments = {};
  // The day of the latest payment above 0 (not marked deleted); below every day without one.
  double LastPaidDay = -1e300;
  std::string Products = {}; // the product names, each followed by CR LF
  bool FiscalReceipt = false;
  // The header's purchaser; null for a daily report, which has none.
  const Qmdataspace::TCustomer* Recipient = nullptr;
  // An RR invoice: the parties that sell and buy, its fund contribution and the amount due.
  bool RR = false;
  const Qmdataspace::TCustomer* Selling = nullptr;
  const Qmdataspace::TCustomer* Buying = nullptr;
  Currency FundAmount = {}, Payable = {};
  // A correction: the corrected invoice's number as the correction holds it.
  std::string CorrectedNumber = {};
};

// What a row computes beyond its totals.
struct TListedParts {
  bool Payments = false;
  bool FiscalReceipt = false;
};

// The row of a listed document, with the values it appends to.
using TListedRow = std::function<void(const TListedDocument& row, TSelectValues& values)>;

struct TDataPartFilter;
struct TDateRange;

// How the document lists read one table: `row` is given the row of every stored document of the
// table that lies in the period and passes the filter (a document without a data part gives
// none), in table order.
using TListedDocumentsReading = void (*)(TSelectContext& context, TObjectType table, const TDateRange& period,
                                         const TDataPartFilter& filter, const TListedParts& parts,
                                         const TListedRow& row);
// The reading of the stored documents in place.
void ListStoredDocuments(TSelectContext& context, TObjectType table, const TDateRange& period,
                         const TDataPartFilter& filter, const TListedParts& parts, const TListedRow& row);

class TNewParts;

// The totals of a stored regular invoice's lines as the lines list of its copy computes them,
// from its stored header, its purchaser and invoice part (or new ones in their place), each
// missing line part read as a new one; the lines' product names, each followed by CR LF, are
// appended to `products` when given.
Qmdataspace::TInvoiceTotals StoredRegularInvoiceTotals(const TSelectContext& context,
                                                       const Qmdataspace::TRegularInvoice& stored,
                                                       const Qmdataspace::TBasicDocumentData& data,
                                                       const Qmdataspace::TCustomer& purchaser,
                                                       const Qmdataspace::TBasicInvoiceData& invoicePart,
                                                       const TNewParts& newParts, std::string* products = nullptr);

// The payment-columns switch of the lists that read it from parameter 2.
bool PaymentSwitchOn(const TSelectContext& context);

using TListColumn = TColumn<TListedDocument>;

namespace ListColumns {

// The groups of a table joined in order.
std::vector<TListColumn> Joined(std::initializer_list<std::vector<TListColumn>> groups);

// The columns most lists start with: the hidden type and id, the number, mark and issue date.
std::vector<TListColumn> DocumentHead();
// The four payment-state columns under the condition.
std::vector<TListColumn> PaymentState(std::string_view paidKey, std::string_view remainingKey,
                                      const TColumnCondition& condition);

// A column of a list's own, its value computed from the row.
TListColumn Computed(uint32_t columnId, uint32_t type, std::string_view captionKey,
                     std::function<std::string(const TListedDocument&)> value);

TListColumn ObjectType();
TListColumn ObjectId();
TListColumn Number();
TListColumn Duplicate();
TListColumn IssueDate();
// The purchaser's name, or its tax number on a simplified VAT invoice without a name.
TListColumn Purchaser(std::string_view captionKey);
// The payment mode's name and the due date of a sale document's terms; for any other document
// the "not applicable" text of the payments section and the empty date.
TListColumn PaymentMode(uint32_t columnId, std::string_view captionKey, TColumnCondition condition);
TListColumn DueDate(TColumnCondition condition);
TListColumn Net(uint32_t columnId, std::string_view captionKey);
TListColumn Tax(uint32_t columnId, std::string_view captionKey);
TListColumn Gross(uint32_t columnId, std::string_view captionKey);
// The payment state: the latest payment's date, the paid and remaining amounts, the flag.
TListColumn LastPaymentDate(TColumnCondition condition);
TListColumn Paid(std::string_view captionKey, TColumnCondition condition);
TListColumn Remaining(std::string_view captionKey, TColumnCondition condition);
TListColumn PaymentsStored(TColumnCondition condition);
TListColumn CurrencyCode(std::string_view captionKey);
TListColumn Products(std::string_view captionKey);
TListColumn FiscalReceipt(TColumnCondition condition = {});

} // namespace ListColumns

// The filter of the lists whose tables hold one kind each: a document with a blank number is
// passed over.
const TDataPartFilter& NumberedFilter();

// The document list walk: declares the table's columns, then gives one row to every document of
// the type issued in the period of parameters 0 and 1 whose data part passes the filter.
void ListDocuments(TSelectContext& context, TObjectType documentType, std::span<const TListColumn> columns,
                   const TDataPartFilter& filter, const TListedParts& parts);

} // namespace Queries

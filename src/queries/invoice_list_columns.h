// The row of the invoice-family lists and the columns they share: the hidden type and id, the
// number, mark and date, the purchaser, the payment terms, the totals, the payment state, the
// currency, the products and the fiscal receipt mark, each a column of a select's table.
#pragma once

#include "base/money.h"
#include "queries/payment_state.h"
#include "queries/select_frame.h"
#include "storage/storage_core.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Qmdataspace {
class TBasicDocumentData;
class TBasicInvoice;
} // namespace Qmdataspace

namespace Queries {

// What a list row's values are read from: the fetched document and what is computed once for it.
struct TListedDocument {
  const TSelectContext& Context;
  const Qmdataspace::TBasicInvoice& Document;
  const Qmdataspace::TBasicDocumentData& Data;
  Currency Net, Tax, Gross;
  TPaymentState Payments;
  bool FiscalReceipt = false;
};

// What a row computes beyond its totals.
struct TListedParts {
  bool Payments = false;
  bool FiscalReceipt = false;
};

// The row of a fetched document that has its data part: its totals (those of its lines in one
// pass where its lines list can give them so), and its payment state and fiscal receipt mark
// when asked for.
TListedDocument ListedDocument(const TSelectContext& context, const Qmdataspace::TBasicInvoice& document,
                               const TListedParts& parts);

// The copy of a list row reads no payment documents, no actual issuers or recipients, and the
// payments only when they are asked for.
Dbstorage::TFetchOptions ListFetchOptions(bool withPayments);

// The payment-columns switch of the lists that read it from parameter 2.
bool PaymentSwitchOn(const TSelectContext& context);

using TListColumn = TColumn<TListedDocument>;

namespace tvx::list_columns {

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

} // namespace tvx::list_columns

struct TDataPartFilter;

// The filter of the lists whose tables hold one kind each: a document with a blank number is
// passed over.
const TDataPartFilter& NumberedFilter();

// The document list walk: declares the table's columns, then gives one row to every document of
// the type issued in the period of parameters 0 and 1 whose data part passes the filter.
void ListDocuments(TSelectContext& context, uint16_t documentType, std::span<const TListColumn> columns,
                   const TDataPartFilter& filter, const TListedParts& parts);

} // namespace Queries

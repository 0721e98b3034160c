// Select 35: one list of the documents of the seven invoice-family tables, table by table, with
// their totals and optionally their payment terms and payment state, narrowed to chosen kinds, to
// documents overdue today and to documents paid after their due date.
#include "core/basics/ascii_text.h"
#include "core/basics/date_time.h"
#include "core/data/basic_invoice.h"
#include "core/data/payments.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/property_index.h"
#include "core/objects/select_ids.h"
#include "core/queries/document_walk.h"
#include "core/queries/invoice_columns.h"
#include "core/queries/invoice_list_columns.h"
#include "core/queries/list_readings.h"
#include "core/queries/select_executor.h"
#include "core/queries/select_texts.h"
#include "core/queries/stored_document.h"
#include "core/storage/db_storage.h"

#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace Queries {

namespace {

using namespace ListColumns;
using Qmdataspace::IsDocumentKindNumber;
using Qmdataspace::kDocumentKinds;
using Qmdataspace::TBasicInvoice;
using Qmdataspace::TDocumentKind;

constexpr std::size_t kKindsParam = 0;
constexpr std::size_t kFirstDateParam = 1;
constexpr std::size_t kPaymentSwitch = 3;
constexpr std::size_t kOverdueFilter = 4;
constexpr std::size_t kPaidLateFilter = 5;

// The tables in the order of the list.
constexpr std::array<TObjectType, 7> kTables = {otRegularInvoice, otReceipt,   otMarginInvoice, otDailyReport,
                                                otCrtNote,        otRRInvoice, otCrtInvoice};

bool PaymentColumnsOn(const TSelectContext& context) { return context.Params.Flag(kPaymentSwitch, false); }

const std::vector<TListColumn>& Columns() {
  static const std::vector<TListColumn> columns = Joined({
      {ObjectType(), ObjectId(),
       Computed(BASICDOCUMENTDATA_DOCUMENT_TYPE, ctUnsigned, "",
                [](const TListedDocument& r) { return UnsignedText(ToNumber(r.Kind)); }),
       Number(), Duplicate(), IssueDate(),
       // The recipient: a daily report has none.
       Purchaser("BASICINVOICE_CUSTOMER"), PaymentMode(PAYMENTTERMS_STATUS, "PAYMENTTERMS_STATUS", PaymentColumnsOn),
       DueDate(PaymentColumnsOn), Net(BASICINVOICE_NET_VALUE, "BASICINVOICE_NET_VALUE"),
       Tax(BASICINVOICE_TAX_AMOUNT, "BASICINVOICE_TAX_AMOUNT"),
       Gross(BASICINVOICE_GROSS_VALUE, "BASICINVOICE_GROSS_VALUE")},
      PaymentState("BASICINVOICE_PAID_AMOUNT", "BASICINVOICE_REMAINING_AMOUNT", PaymentColumnsOn),
      {CurrencyCode("BASICINVOICE_CURRENCY"), Products("BASICINVOICE_PRODUCTS"), FiscalReceipt()},
  });
  return columns;
}

// The kinds of parameter 0: every kind when it is missing or blank, else the kinds 1..23 it
// names (others ignored), in ascending order.
std::vector<TDocumentKind> SelectedKinds(const TSelectParams& params) {
  const bool every = !params.Has(kKindsParam) || TrimControl(params.Text(kKindsParam)).empty();
  std::vector<bool> chosen(kDocumentKinds.size() + 1, every);
  if (!every)
    for (int32_t number : params.Integers(kKindsParam))
      if (number >= 0 && IsDocumentKindNumber(static_cast<uint32_t>(number)))
        chosen[static_cast<std::size_t>(number)] = true;
  std::vector<TDocumentKind> kinds;
  for (TDocumentKind kind : kDocumentKinds)
    if (chosen[ToNumber(kind)]) kinds.push_back(kind);
  return kinds;
}

// The filters on the payment state, judged against one day for the whole select.
struct TPaymentFilters {
  bool Overdue = false;
  bool PaidLate = false;
  TDateTime Today = 0;

  bool Any() const { return Overdue || PaidLate; }
};

TDateTime DayOf(TDateTime value) { return std::floor(value); }

bool PassesFilters(const TPaymentFilters& filters, const TListedDocument& row) {
  if (!filters.Any()) return true;
  const TDateTime due = row.DueDate;
  if (!row.Payments.Stored || due == 0) return false;
  const TDateTime dueDay = DayOf(due);
  if (filters.Overdue && !(row.Payments.Remaining > Currency() && dueDay < filters.Today)) return false;
  // Paid after the due day: a payment above 0 made on a later day.
  return !filters.PaidLate || (dueDay <= filters.Today && row.LastPaidDay > dueDay);
}

void RunAllInvoices(TSelectContext& context) {
  const TSelectParams& params = context.Params;
  const TDeclaredColumns<TListedDocument> columns(context, Columns());
  const std::vector<TDocumentKind> kinds = SelectedKinds(params);
  if (kinds.empty()) return;
  const TPaymentFilters filters{params.Flag(kOverdueFilter, false), params.Flag(kPaidLateFilter, false),
                                DayOf(Today())};
  const bool withPayments = PaymentColumnsOn(context) || filters.Any();
  const TDataPartFilter filter{kinds, /*SkipBlankNumber=*/true};
  const TDateRange period = TDateRange::Read(params, kFirstDateParam);
  // Every document of every table is listed unless a filter or a period narrows the list.
  if (period.Unbounded() && !filters.Any() && kinds.size() == kDocumentKinds.size()) {
    std::size_t documents = 0;
    for (TObjectType table : kTables) documents += context.Storage.Count(table);
    columns.ReserveRows(documents);
  }
  for (TObjectType table : kTables) {
    const TListedParts parts{withPayments, /*FiscalReceipt=*/table == otRegularInvoice};
    context.Readings.ListedDocuments(context, table, period, filter, parts,
                                     [&](const TListedDocument& row, TSelectValues& values) {
                                       if (PassesFilters(filters, row)) columns.AppendRow(row, values);
                                     });
  }
}

constexpr std::array<TSelectBlock, 1> kBlocks = {{{siAllInvoices, RunAllInvoices}}};

} // namespace

std::span<const TSelectBlock> AllInvoicesSelectBlocks() { return kBlocks; }

} // namespace Queries

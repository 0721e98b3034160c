// The per-kind table of the invoices list and the texts around it.
#include "features/invoices/rules/invoices_list_query.h"

#include "core/base/geometry.h"
#include "core/base/text_lookup.h"
#include "core/data/document_kinds.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_ids.h"
#include "core/queries/invoice_columns.h"
#include "core/translation/translation.h"

#include <initializer_list>

using namespace Qmdataspace;
using namespace Queries;

namespace tvx::invoiceslist {

namespace {

constexpr const char* kSection = "INVOICESLISTWND";

// One visible column: its id, its width fraction, whether it belongs to the payment columns.
struct TListColumnWidth {
  uint32_t Id;
  // A relative share, not a final width: the shares of the columns that remain are brought to a
  // sum of 1 when the query is built.
  double Width;
  // Columns with this mark drop out when the payment terms are not shown; a table entry that gives
  // only an id and a width stays unmarked.
  bool Payment = false;
};
// Keeps the tables below short: a third value P in an entry sets Payment.
constexpr bool P = true;

// One row of the table that the query, the caption and the report title are taken from, so the
// three agree on what a kind means, including the fallback for an unknown one.
struct TKindList {
  TDocumentKind Kind;
  uint32_t SelectId;
  TObjectType ObjectType;
  std::vector<TListColumnWidth> Columns;
  const char* Suffix; // of the caption and report-title keys
};

// The ids of the amounts and of the payment mode are parameters because the all-kinds list reads
// them from other properties than the regular invoices do. Without payment columns, an amount
// width of 0.12 and the fiscal column add up to 1.04, and 0.14 without the fiscal column to 1.00;
// the query evens out the difference.
std::vector<TListColumnWidth> RegularColumns(uint32_t net, uint32_t tax, uint32_t gross, uint32_t mode, bool fiscal,
                                             double amountWidth) {
  std::vector<TListColumnWidth> columns = {{BASICDOCUMENTDATA_SERIAL_NO, 0.12},
                                           {BASICDOCUMENTDATA_DATE_OF_ISSUE, 0.14},
                                           {CUSTOMER_NAME, 0.22},
                                           {mode, 0.14, P},
                                           {PAYMENTTERMS_DATE, 0.14, P},
                                           {net, amountWidth},
                                           {tax, amountWidth},
                                           {gross, amountWidth},
                                           {PAYMENT_DATE, 0.14, P},
                                           {BASICINVOICE_PAID_AMOUNT, amountWidth, P},
                                           {BASICINVOICE_REMAINING_AMOUNT, amountWidth, P},
                                           {CURRENCY_ISO, 0.10}};
  if (fiscal) columns.push_back({BASICINVOICE_FISCAL_RECEIPT, 0.10});
  return columns;
}

std::vector<TListColumnWidth> SingleAmountColumns(uint32_t amount) {
  return {{BASICDOCUMENTDATA_SERIAL_NO, 0.17},
          {BASICDOCUMENTDATA_DATE_OF_ISSUE, 0.17},
          {CUSTOMER_NAME, 0.40},
          {PAYMENTTERMS_MODE, 0.17, P},
          {PAYMENTTERMS_DATE, 0.17, P},
          {amount, 0.17},
          {PAYMENT_DATE, 0.17, P},
          {BASICINVOICE_PAID_AMOUNT, 0.17, P},
          {BASICINVOICE_REMAINING_AMOUNT, 0.17, P},
          {CURRENCY_ISO, 0.09}};
}

const std::vector<TKindList>& KindLists() {
  // Built on the first call and kept until the program ends, so references to its rows stay valid.
  static const std::vector<TKindList> lists = [] {
    const auto regular = [](TDocumentKind kind, uint32_t select, const char* suffix) {
      return TKindList{kind, select, otRegularInvoice,
                       RegularColumns(REGULARINVOICE_NET_VALUE, REGULARINVOICE_TAX_AMOUNT, REGULARINVOICE_GROSS_VALUE,
                                      PAYMENTTERMS_MODE, /*fiscal=*/true, 0.12),
                       suffix};
    };
    std::vector<TKindList> l;
    // Must stay the first row: KindList falls back to the front of the table. The object type is
    // otNone because the rows are of different types, and the empty suffix gives the plain caption
    // and title keys.
    l.push_back({dkNone, ToNumber(siAllInvoices), otNone,
                 RegularColumns(BASICINVOICE_NET_VALUE, BASICINVOICE_TAX_AMOUNT, BASICINVOICE_GROSS_VALUE,
                                PAYMENTTERMS_STATUS, /*fiscal=*/true, 0.12),
                 ""});
    l.push_back(regular(dkVatInvoice, ToNumber(siVatInvoicesList), "VAT"));
    l.push_back(regular(dkVatInvoiceMP, ToNumber(siVatMPInvoicesList), "VATMP"));
    l.push_back(regular(dkProFormaInvoice, ToNumber(siProFormaInvoicesList), "Proforma"));
    // Has no fiscal receipt column; the wider amounts take up its share.
    l.push_back({dkInternalInvoice, ToNumber(siInternalInvoicesList), otRegularInvoice,
                 RegularColumns(REGULARINVOICE_NET_VALUE, REGULARINVOICE_TAX_AMOUNT, REGULARINVOICE_GROSS_VALUE,
                                PAYMENTTERMS_MODE, /*fiscal=*/false, 0.14),
                 "Internal"});
    // Both parties have a column of their own here, in place of the customer name, and there is no
    // currency column.
    l.push_back({dkRRInvoice,
                 ToNumber(siRRInvoicesList),
                 otRRInvoice,
                 {{BASICDOCUMENTDATA_SERIAL_NO, 0.10},
                  {BASICDOCUMENTDATA_DATE_OF_ISSUE, 0.09},
                  {RRINVOICE_PURCHASER, 0.18},
                  {RRINVOICE_SUPPLIER, 0.18},
                  {PAYMENTTERMS_MODE, 0.12, P},
                  {PAYMENTTERMS_DATE, 0.12, P},
                  {RRINVOICE_NET_VALUE, 0.09},
                  {RRINVOICE_TAX_AMOUNT, 0.09},
                  {RRINVOICE_GROSS_VALUE, 0.09},
                  {RRINVOICE_FUND_AMOUNT, 0.09},
                  {RRINVOICE_PAYABLE_AMOUNT, 0.09},
                  {PAYMENT_DATE, 0.09, P},
                  {BASICINVOICE_PAID_AMOUNT, 0.09, P},
                  {BASICINVOICE_REMAINING_AMOUNT, 0.09, P}},
                 "VATRR"});
    // No amounts and no payment columns, so the payment switch changes only the last select
    // parameter for this kind, not the columns.
    l.push_back({dkCrtNote,
                 ToNumber(siCrtNotesList),
                 otCrtNote,
                 {{BASICDOCUMENTDATA_SERIAL_NO, 0.2},
                  {BASICDOCUMENTDATA_DATE_OF_ISSUE, 0.2},
                  {CRTDOCUMENTDATA_CI_SERIAL_NO, 0.2},
                  {CUSTOMER_NAME, 0.4}},
                 "Note"});
    // Shows the payments made but no payment mode or due date, so only three columns go when the
    // payment terms are hidden.
    l.push_back({dkCrtInvoice,
                 ToNumber(siCrtInvoicesList),
                 otCrtInvoice,
                 {{BASICDOCUMENTDATA_SERIAL_NO, 0.11},
                  {BASICDOCUMENTDATA_DATE_OF_ISSUE, 0.11},
                  {CRTDOCUMENTDATA_CI_SERIAL_NO, 0.11},
                  {CUSTOMER_NAME, 0.26},
                  {CRTINVOICE_NET_VALUE, 0.11},
                  {CRTINVOICE_TAX_AMOUNT, 0.11},
                  {CRTINVOICE_GROSS_VALUE, 0.11},
                  {PAYMENT_DATE, 0.11, P},
                  {BASICINVOICE_PAID_AMOUNT, 0.11, P},
                  {BASICINVOICE_REMAINING_AMOUNT, 0.11, P},
                  {CURRENCY_ISO, 0.08}},
                 "Crt"});
    l.push_back({dkReceipt, ToNumber(siReceiptsList), otReceipt, SingleAmountColumns(RECEIPT_VALUE), "Receipt"});
    l.push_back({dkMarginInvoice, ToNumber(siMarginInvoicesList), otMarginInvoice,
                 SingleAmountColumns(MARGININVOICE_VALUE), "Margin"});
    l.push_back({dkDailyReport,
                 ToNumber(siDailyReportsList),
                 otDailyReport,
                 {{BASICDOCUMENTDATA_SERIAL_NO, 0.17},
                  {BASICDOCUMENTDATA_DATE_OF_ISSUE, 0.17},
                  {DAILYREPORT_NET_VALUE, 0.17},
                  {DAILYREPORT_TAX_AMOUNT, 0.17},
                  {DAILYREPORT_GROSS_VALUE, 0.17},
                  {CURRENCY_ISO, 0.15}},
                 "Daily"});
    return l;
  }();
  return lists;
}

// A kind without a row of its own gets the all-kinds row, so the result is a valid reference for
// every input.
const TKindList& KindList(TDocumentKind kind) {
  for (const TKindList& list : KindLists())
    if (list.Kind == kind) return list;
  return KindLists().front();
}

std::string Text(const std::string& key) { return GTL_LngStr(kSection, key); }

} // namespace

TInvoicesListQuery InvoicesListQuery(TDocumentKind kind, bool showPaymentTerms, const std::string& periodFrom,
                                     const std::string& periodTo) {
  // From here on the row found decides, not the kind passed in: an unknown kind gets the select,
  // columns and parameters of the all-kinds list together.
  const TKindList& list = KindList(kind);
  TInvoicesListQuery query;
  query.SelectId = list.SelectId;
  query.ObjectType = list.ObjectType;
  // Fetched with each row but not displayed. The list rules look up the document type, the
  // duplicate mark and the payment flag by column; without the payment flag, for instance, no row
  // would count as overdue.
  for (uint32_t id : std::initializer_list<uint32_t>{
           BASICINVOICE_ID, LISTED_OBJECT_TYPE, BASICDOCUMENTDATA_DOCUMENT_TYPE, REGULARINVOICE_PRODUCTS,
           BASICDOCUMENTDATA_DUPLICATE, BASICINVOICEDATA_STORE_PAYMENT_INFORMATION})
    query.Hidden.Include(id);
  // The visible columns of this kind name the purchaser and the supplier, so the customer name is
  // asked for as a hidden column.
  if (list.Kind == dkRRInvoice) query.Hidden.Include(CUSTOMER_NAME);
  for (const TListColumnWidth& column : list.Columns) {
    // Skips the id and the width together, which keeps Visible and Widths the same length and in
    // step.
    if (column.Payment && !showPaymentTerms) continue;
    query.Visible.push_back(column.Id);
    query.Widths.push_back(column.Width);
  }
  // Has to follow the filtering, since the sum depends on which columns are left: the
  // single-amount lists come here with 1.00 or 1.85.
  Geom_NormalizeDoublePrecisionSet(query.Widths.data(), static_cast<uint32_t>(query.Widths.size()), 1.0);
  // The parameters go by position. The all-kinds select takes one more in front, left empty, so
  // the period's first day is its second parameter but the first one of the other selects.
  if (list.SelectId == ToNumber(siAllInvoices)) query.Params.emplace_back();
  query.Params.push_back(periodFrom);
  query.Params.push_back(periodTo);
  query.Params.emplace_back(showPaymentTerms ? "1" : "0");
  return query;
}

// The suffix completes the key: dkVatInvoice gives "CaptionVAT", while dkNone or an unknown kind
// gives "Caption".
std::string CaptionKey(TDocumentKind kind) { return std::string("Caption") + KindList(kind).Suffix; }
std::string ReportTitleKey(TDocumentKind kind) { return std::string("ReportTitle") + KindList(kind).Suffix; }

std::string InvoicesListCaption(TDocumentKind kind, uint32_t total, uint32_t visible) {
  // The order is part of the contract with the translated texts: first the total, then the visible
  // count.
  const std::vector<std::string> args{std::to_string(total), std::to_string(visible)};
  return GTL_GetString(kSection, CaptionKey(kind), args, static_cast<int>(args.size()));
}

std::string InvoicesListReportTitle(TDocumentKind kind) { return Text(ReportTitleKey(kind)); }

} // namespace tvx::invoiceslist

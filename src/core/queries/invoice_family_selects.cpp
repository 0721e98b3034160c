// Selects 29, 30, 31 and 34: the lists of VAT RR invoices, VAT margin invoices, receipts and
// daily reports, each over its own table, one row per document with a number, the first three
// optionally with their payment terms and payment state.
#include "core/data/customer.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/property_index.h"
#include "core/objects/select_ids.h"
#include "core/queries/document_walk.h"
#include "core/queries/invoice_columns.h"
#include "core/queries/invoice_list_columns.h"
#include "core/queries/select_executor.h"
#include "core/queries/select_texts.h"

#include <array>
#include <vector>

namespace Queries {

namespace {

using namespace ListColumns;
using Qmdataspace::TCustomer;

// Puts together the columns of four document lists from the shared column builders and runs each
// list through ListDocuments over its own table. A select block leads to a Run function, which
// hands over the table, the columns, the filter for blank numbers and the parts to read. The
// column lists are built on first use and kept in static variables, since the functions return
// references to them. Values that a row may lack, such as a party or the amounts of an RR invoice,
// become the empty text.
std::string NameOf(const TCustomer* party) { return party ? PropertyText(party->Name) : std::string(); }

// A value of the RR invoice of the row; the empty text for any other document.
template <typename F>
std::string OfRRInvoice(const TListedDocument& row, F&& value) {
  // The reading fills the seller, buyer, fund and payable amount only together with this flag, so
  // `value` runs only when they are set.
  return row.RR ? value(row) : std::string();
}

// The order of the groups is the order of the result columns: 14 without the payment switch, and
// 20 with it, when two columns for the terms and four for the payment state join in.
const std::vector<TListColumn>& RRInvoiceColumns() {
  static const std::vector<TListColumn> columns = Joined({
      DocumentHead(),
      {Computed(CUSTOMER_NAME, ctVarchar, "RRINVOICE_CUSTOMER",
                [](const TListedDocument& r) { return NameOf(r.Recipient); }),
       Computed(RRINVOICE_PURCHASER, ctVarchar, "RRINVOICE_PURCHASER",
                [](const TListedDocument& r) {
                  return OfRRInvoice(r, [](const TListedDocument& i) { return NameOf(i.Buying); });
                }),
       Computed(RRINVOICE_SUPPLIER, ctVarchar, "RRINVOICE_SUPPLIER",
                [](const TListedDocument& r) {
                  return OfRRInvoice(r, [](const TListedDocument& i) { return NameOf(i.Selling); });
                }),
       PaymentMode(PAYMENTTERMS_MODE, "PAYMENTTERMS_MODE", PaymentSwitchOn), DueDate(PaymentSwitchOn),
       Net(RRINVOICE_NET_VALUE, "RRINVOICE_NET_VALUE"), Tax(RRINVOICE_TAX_AMOUNT, "RRINVOICE_TAX_AMOUNT"),
       Gross(RRINVOICE_GROSS_VALUE, "RRINVOICE_GROSS_VALUE"),
       Computed(RRINVOICE_FUND_AMOUNT, ctCurrency, "RRINVOICE_FUND_AMOUNT",
                [](const TListedDocument& r) {
                  return OfRRInvoice(r, [](const TListedDocument& i) { return AmountText(i.FundAmount); });
                }),
       Computed(RRINVOICE_PAYABLE_AMOUNT, ctCurrency, "RRINVOICE_PAYABLE_AMOUNT",
                [](const TListedDocument& r) {
                  return OfRRInvoice(r, [](const TListedDocument& i) { return AmountText(i.Payable); });
                })},
      PaymentState("BASICINVOICE_PAID_AMOUNT", "BASICINVOICE_REMAINING_AMOUNT", PaymentSwitchOn),
      {Products("RRINVOICE_PRODUCTS")},
  });
  return columns;
}

// The captions that tell the margin invoice list from the receipt list, which share their shape.
struct TGrossOnlyCaptions {
  // The texts are views, not copies, so what is passed in has to outlive the column lists. Both
  // callers pass string literals, which do.
  std::string_view Purchaser;
  uint32_t ValueColumn;
  std::string_view Value;
  std::string_view Currency;
  std::string_view Products;
};

// Only the captions and the id of the value column vary between the two lists. The payment columns
// carry PaymentSwitchOn as their condition, so one kept list serves both settings: nine columns
// with the switch off, 15 with it on.
std::vector<TListColumn> GrossOnlyColumns(const TGrossOnlyCaptions& captions) {
  return Joined({
      DocumentHead(),
      {Purchaser(captions.Purchaser), PaymentMode(PAYMENTTERMS_MODE, "PAYMENTTERMS_MODE", PaymentSwitchOn),
       DueDate(PaymentSwitchOn), Gross(captions.ValueColumn, captions.Value)},
      PaymentState("BASICINVOICE_PAID_AMOUNT", "BASICINVOICE_REMAINING_AMOUNT", PaymentSwitchOn),
      {CurrencyCode(captions.Currency), Products(captions.Products)},
  });
}

const std::vector<TListColumn>& MarginInvoiceColumns() {
  static const std::vector<TListColumn> columns =
      GrossOnlyColumns({"MARGININVOICE_PURCHASER", MARGININVOICE_VALUE, "MARGININVOICE_VALUE", "MARGININVOICE_CURRENCY",
                        "MARGININVOICE_PRODUCTS"});
  return columns;
}

const std::vector<TListColumn>& ReceiptColumns() {
  static const std::vector<TListColumn> columns =
      GrossOnlyColumns({"RECEIPT_PURCHASER", RECEIPT_VALUE, "RECEIPT_VALUE", "RECEIPT_CURRENCY", "RECEIPT_PRODUCTS"});
  return columns;
}

// A daily report has no purchaser and no payment columns, so this list has the same ten columns
// whatever the switch says.
const std::vector<TListColumn>& DailyReportColumns() {
  static const std::vector<TListColumn> columns = Joined({
      DocumentHead(),
      {Net(DAILYREPORT_NET_VALUE, "DAILYREPORT_NET_VALUE"), Tax(DAILYREPORT_TAX_AMOUNT, "DAILYREPORT_TAX_AMOUNT"),
       Gross(DAILYREPORT_GROSS_VALUE, "DAILYREPORT_GROSS_VALUE"), CurrencyCode("DAILYREPORT_CURRENCY"),
       Products("DAILYREPORT_PRODUCTS")},
  });
  return columns;
}

void RunRRInvoices(TSelectContext& context) {
  // The switch that shows the payment columns also decides whether payments are read. The two must
  // agree: columns shown without the reading would hold default values.
  ListDocuments(context, otRRInvoice, RRInvoiceColumns(), NumberedFilter(), {PaymentSwitchOn(context)});
}

void RunMarginInvoices(TSelectContext& context) {
  ListDocuments(context, otMarginInvoice, MarginInvoiceColumns(), NumberedFilter(), {PaymentSwitchOn(context)});
}

void RunReceipts(TSelectContext& context) {
  ListDocuments(context, otReceipt, ReceiptColumns(), NumberedFilter(), {PaymentSwitchOn(context)});
}

void RunDailyReports(TSelectContext& context) {
  // No optional parts are asked for, as no column of this list shows them; the payment switch is
  // not even read.
  ListDocuments(context, otDailyReport, DailyReportColumns(), NumberedFilter(), {});
}

// Ties each select id to its function. The array has static storage, so the span handed out below
// stays valid for the whole run.
constexpr std::array<TSelectBlock, 4> kInvoiceFamilyBlocks = {{
    {siRRInvoicesList, RunRRInvoices},
    {siMarginInvoicesList, RunMarginInvoices},
    {siReceiptsList, RunReceipts},
    {siDailyReportsList, RunDailyReports},
}};

} // namespace

std::span<const TSelectBlock> InvoiceFamilySelectBlocks() { return kInvoiceFamilyBlocks; }

} // namespace Queries

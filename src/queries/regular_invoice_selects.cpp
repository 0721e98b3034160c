// Selects 25-28: the lists of VAT, VAT MP, pro-forma and internal invoices, one row per invoice
// of the select's kind with a number, optionally with its payment terms and payment state.
#include "queries/select_executor.h"

#include "data/document_kinds.h"
#include "data/regular_invoice.h"
#include "data/regular_invoice_records_list.h"
#include "objects/object_types.h"
#include "objects/property_ids.h"
#include "objects/property_index.h"
#include "queries/document_walk.h"
#include "queries/invoice_columns.h"
#include "queries/invoice_values.h"
#include "queries/payment_state.h"
#include "queries/select_frame.h"
#include "queries/select_texts.h"
#include "storage/db_storage.h"

#include <array>

namespace Queries {

namespace {

using Qmdataspace::TRegularInvoice;

// Named because it is used twice: to register the select and to leave out the fiscal receipt
// column.
constexpr uint32_t kInternalInvoicesSelect = 28;
// Counted from zero, after the two dates of the period: the parameters "", "", "1" switch the
// payment columns on for an unlimited period.
constexpr std::size_t kPaymentSwitch = 2;

// What a row's values are read from: the fetched invoice and what is computed once for it.
struct TInvoiceRow {
  // The first three members are references, so a row is valid only while the walk's callback still
  // holds its document.
  const TSelectContext& Context;
  const TRegularInvoice& Invoice;
  // Bound to the invoice's own data part, so a row can be built only for an invoice that has one.
  const Qmdataspace::TBasicDocumentData& Data;
  Qmdataspace::TInvoiceTotals Totals;
  // Filled only when the payment columns are asked for; otherwise it keeps its initial value and
  // no column reads it.
  TPaymentState Payments;
  bool FiscalReceipt = false;
};

// The column list and RunRegularInvoices both ask this function, so the columns shown and the data
// fetched for them can't drift apart.
bool PaymentColumnsRequested(const TSelectContext& context) { return context.Params.Flag(kPaymentSwitch, false); }
bool FiscalReceiptColumn(const TSelectContext& context) { return context.SelectId() != kInternalInvoicesSelect; }

using TRowColumn = TColumn<TInvoiceRow>;

// The order here is the order of the result columns, and an entry closing with a function is
// present only when that function returns true. Six entries hang on the payment switch and one on
// the select: select 25 gives 12 columns without payments and 18 with them, select 28 gives 11 and
// 17. A new column that needs more of the invoice must also be checked against RowFetchOptions.
const std::array<TRowColumn, 18> kColumns = {{
    {LISTED_OBJECT_TYPE, ctUnsigned, "", [](const TInvoiceRow& r) { return UnsignedText(r.Invoice.ObjectType()); }},
    {BASICINVOICE_ID, ctUnsigned, "", [](const TInvoiceRow& r) { return UnsignedText(r.Invoice.Id()); }},
    {BASICDOCUMENTDATA_SERIAL_NO, ctVarchar, "BASICDOCUMENTDATA_SERIAL_NO",
     [](const TInvoiceRow& r) { return PropertyText(r.Data.SerialNo); }},
    {BASICDOCUMENTDATA_DUPLICATE, ctVarchar, "BASICDOCUMENTDATA_DUPLICATE",
     [](const TInvoiceRow& r) { return FlagText(r.Data.Duplicate.Value()); }},
    {BASICDOCUMENTDATA_DATE_OF_ISSUE, ctDate, "BASICDOCUMENTDATA_DATE_OF_ISSUE",
     [](const TInvoiceRow& r) { return DateText(r.Data.DateOfIssue.Value()); }},
    {CUSTOMER_NAME, ctVarchar, "REGULARINVOICE_PURCHASER", [](const TInvoiceRow& r) { return PurchaserText(r.Invoice); }},
    {PAYMENTTERMS_MODE, ctSelectText, "PAYMENTTERMS_MODE", [](const TInvoiceRow& r) { return PaymentModeText(r.Invoice); },
     PaymentColumnsRequested},
    {PAYMENTTERMS_DATE, ctDate, "PAYMENTTERMS_DATE", [](const TInvoiceRow& r) { return PaymentDueDateText(r.Invoice); },
     PaymentColumnsRequested},
    {REGULARINVOICE_NET_VALUE, ctCurrency, "REGULARINVOICE_NET_VALUE",
     [](const TInvoiceRow& r) { return AmountText(r.Totals.Net); }},
    {REGULARINVOICE_TAX_AMOUNT, ctCurrency, "REGULARINVOICE_TAX_AMOUNT",
     [](const TInvoiceRow& r) { return AmountText(r.Totals.Tax); }},
    {REGULARINVOICE_GROSS_VALUE, ctCurrency, "REGULARINVOICE_GROSS_VALUE",
     [](const TInvoiceRow& r) { return AmountText(r.Totals.Gross); }},
    {PAYMENT_DATE, ctDate, "PAYMENT_DATE", [](const TInvoiceRow& r) { return DateText(r.Payments.LastPaymentDate); },
     PaymentColumnsRequested},
    {BASICINVOICE_PAID_AMOUNT, ctCurrency, "BASICINVOICE_PAID_AMOUNT",
     [](const TInvoiceRow& r) { return AmountText(r.Payments.Paid); }, PaymentColumnsRequested},
    {BASICINVOICE_REMAINING_AMOUNT, ctCurrency, "BASICINVOICE_REMAINING_AMOUNT",
     [](const TInvoiceRow& r) { return AmountText(r.Payments.Remaining); }, PaymentColumnsRequested},
    {BASICINVOICEDATA_STORE_PAYMENT_INFORMATION, ctBoolean, "BASICINVOICEDATA_STORE_PAYMENT_INFORMATION",
     [](const TInvoiceRow& r) { return FlagText(r.Payments.Stored); }, PaymentColumnsRequested},
    {REGULARINVOICE_CURRENCY, ctSelectText, "REGULARINVOICE_CURRENCY",
     [](const TInvoiceRow& r) { return DocumentCurrencyText(r.Context, r.Invoice); }},
    {REGULARINVOICE_PRODUCTS, ctText, "REGULARINVOICE_PRODUCTS",
     [](const TInvoiceRow& r) { return ProductNamesText(r.Invoice); }},
    {BASICINVOICE_FISCAL_RECEIPT, ctBoolean, "BASICINVOICE_FISCAL_RECEIPT",
     [](const TInvoiceRow& r) { return FlagText(r.FiscalReceipt); }, FiscalReceiptColumn},
}};

// The copy of a row reads no payment documents, no actual issuers or recipients, and the
// payments only when their columns are asked for.
Dbstorage::TFetchOptions RowFetchOptions(bool withPayments) {
  Dbstorage::TFetchOptions options{{otPaymentReceipt, otRemittanceForm, otActualIssuer, otActualRecipient}};
  // Without the switch no column reads the payments, so fetching them for each invoice would be
  // wasted work.
  if (!withPayments) options.EmptyLists.push_back(otPayment);
  return options;
}

// Serves all four selects: the select id in the context decides the document kind and the fiscal
// receipt column, and parameter 2 the payment columns. The walk hands over a fetched copy of each
// matching invoice, and the callback turns it into one row.
void RunRegularInvoices(TSelectContext& context) {
  const bool withPayments = PaymentColumnsRequested(context);
  const bool withFiscalReceipt = FiscalReceiptColumn(context);
  const TDeclaredColumns<TInvoiceRow> columns(context, kColumns);
  const TDateRange period = TDateRange::Read(context.Params);
  // The kind comes from the select id, so each select lists only its own invoices out of the one
  // table they share.
  const TDataPartFilter filter{{Qmdataspace::SelectIdToDocumentKind(context.SelectId())}, /*SkipBlankNumber=*/true};
  WalkDocuments(
      context, otRegularInvoice, period, filter,
      [&](TBasicDataObject& document) {
        const auto* fetched = dynamic_cast<const TRegularInvoice*>(&document);
        // An invoice without a data part gives no row, since the row below dereferences that part.
        if (!fetched || !fetched->Data()) return;
        const TRegularInvoice& invoice = *fetched;
        // The values follow the member order of TInvoiceRow; totals, payments and the receipt flag
        // start empty and are filled in below where they apply.
        TInvoiceRow row{context, invoice, *invoice.Data(), {}, {}, false};
        // Summed once here because three columns read the result; an invoice without a records
        // list keeps the initial totals.
        if (const auto* lines = invoice.RecordsList()) row.Totals = lines->Totals();
        // Must depend on the same flag as RowFetchOptions: without it the payments were not
        // fetched, and the state would be worked out from an empty list.
        if (withPayments) row.Payments = InvoicePaymentState(invoice);
        // This lookup is made for each invoice, so it is skipped for select 28, which has no such
        // column.
        if (withFiscalReceipt) row.FiscalReceipt = HasLinkedFiscalReceipt(context, otRegularInvoice, invoice.Id());
        columns.AppendRow(row);
      },
      RowFetchOptions(withPayments));
}

// A select added here also needs a document kind from SelectIdToDocumentKind, as the filter is
// built from it.
constexpr std::array<TSelectBlock, 4> kBlocks = {{
    {25, RunRegularInvoices},
    {26, RunRegularInvoices},
    {27, RunRegularInvoices},
    {kInternalInvoicesSelect, RunRegularInvoices},
}};

} // namespace

// The span points into an array of static lifetime, so callers may keep it.
std::span<const TSelectBlock> RegularInvoiceSelectBlocks() { return kBlocks; }

} // namespace Queries

// The shared row and columns of the invoice-family lists.
#include "queries/invoice_list_columns.h"

#include "base/text_lookup.h"
#include "data/basic_invoice.h"
#include "data/gross_only_records.h"
#include "data/sale_document.h"
#include "data/sales_register.h"
#include "objects/object_types.h"
#include "objects/property_ids.h"
#include "objects/property_index.h"
#include "queries/document_walk.h"
#include "queries/invoice_columns.h"
#include "queries/invoice_values.h"
#include "queries/select_texts.h"
#include "storage/db_storage.h"

namespace Queries {

using namespace Qmdataspace;

namespace {

// The period takes parameters 0 and 1, so the switch follows them.
constexpr std::size_t kPaymentSwitch = 2;

// Tries three sources in a fixed order: the one-pass totals, the gross value alone, then three
// separate calls on the document.
TLineAmounts TotalsOf(const TBasicInvoice& document) {
  // An empty result means that the totals can't be had in one pass, and the slower ways below take
  // over.
  if (const std::optional<TInvoiceTotals> totals = TotalsInOnePass(document)) return *totals;
  TLineAmounts totals;
  // Reached only when the one-pass totals are missing. A gross value of 123.00 gives net 123.00
  // and gross 123.00, while the tax keeps its initial value.
  if (dynamic_cast<const TGrossOnlyDocument*>(&document)) {
    // Priced by gross alone: the gross value stands as the net one, with no VAT.
    totals.Gross = totals.Net = document.GrossValue();
    return totals;
  }
  totals.Net = document.NetValue();
  totals.Tax = document.TaxAmount();
  totals.Gross = document.GrossValue();
  return totals;
}

} // namespace

// The document must have its data part, because Data() is dereferenced without a test;
// ListDocuments checks it beforehand. The row holds references to the context, the document and
// its data, so it must not outlive them.
TListedDocument ListedDocument(const TSelectContext& context, const TBasicInvoice& document,
                               const TListedParts& parts) {
  const TLineAmounts totals = TotalsOf(document);
  // Payments and the receipt mark start at their defaults and stay there unless the caller asks
  // for them, so a column shown without its part prints the default instead of the real state.
  TListedDocument row{context, document, *document.Data(), totals.Net, totals.Tax, totals.Gross, {}, false};
  if (parts.Payments) row.Payments = InvoicePaymentState(document);
  if (parts.FiscalReceipt) row.FiscalReceipt = HasLinkedFiscalReceipt(context, document.ObjectType(), document.Id());
  return row;
}

// The flag must match TListedParts::Payments: with the payments left out, InvoicePaymentState
// would work on a document whose payment list is empty. ListDocuments passes the same value to
// both.
Dbstorage::TFetchOptions ListFetchOptions(bool withPayments) {
  Dbstorage::TFetchOptions options{{otPaymentReceipt, otRemittanceForm, otActualIssuer, otActualRecipient}};
  if (!withPayments) options.EmptyLists.push_back(otPayment);
  return options;
}

// Has the form of a column condition, so it can be given straight to PaymentState. It controls
// only the columns; the select has to set TListedParts::Payments as well to have the values
// computed.
bool PaymentSwitchOn(const TSelectContext& context) { return context.Params.Flag(kPaymentSwitch, false); }

namespace tvx::list_columns {

using TRow = TListedDocument;

// The order of the groups, and of the columns within each, becomes the order of the table. The
// elements of an initializer list are const, so the columns are copied and not moved.
std::vector<TListColumn> Joined(std::initializer_list<std::vector<TListColumn>> groups) {
  std::vector<TListColumn> columns;
  for (const std::vector<TListColumn>& group : groups) columns.insert(columns.end(), group.begin(), group.end());
  return columns;
}

std::vector<TListColumn> DocumentHead() { return {ObjectType(), ObjectId(), Number(), Duplicate(), IssueDate()}; }

// Each of the four columns receives its own copy of the condition, so they appear or disappear
// together.
std::vector<TListColumn> PaymentState(std::string_view paidKey, std::string_view remainingKey,
                                      const TColumnCondition& condition) {
  return {LastPaymentDate(condition), Paid(paidKey, condition), Remaining(remainingKey, condition),
          PaymentsStored(condition)};
}

// Sets no condition of its own and leaves that member at its default.
TListColumn Computed(uint32_t columnId, uint32_t type, std::string_view captionKey,
                     std::function<std::string(const TListedDocument&)> value) {
  return {columnId, type, captionKey, std::move(value)};
}

TListColumn ObjectType() {
  return {LISTED_OBJECT_TYPE, ctUnsigned, "", [](const TRow& r) { return UnsignedText(r.Document.ObjectType()); }};
}

TListColumn ObjectId() {
  return {BASICINVOICE_ID, ctUnsigned, "", [](const TRow& r) { return UnsignedText(r.Document.Id()); }};
}

TListColumn Number() {
  return {BASICDOCUMENTDATA_SERIAL_NO, ctVarchar, "BASICDOCUMENTDATA_SERIAL_NO",
          [](const TRow& r) { return PropertyText(r.Data.SerialNo); }};
}

// The value is a flag but the column is declared as text, unlike PaymentsStored and FiscalReceipt,
// which are ctBoolean.
TListColumn Duplicate() {
  return {BASICDOCUMENTDATA_DUPLICATE, ctVarchar, "BASICDOCUMENTDATA_DUPLICATE",
          [](const TRow& r) { return FlagText(r.Data.Duplicate.Value()); }};
}

TListColumn IssueDate() {
  return {BASICDOCUMENTDATA_DATE_OF_ISSUE, ctDate, "BASICDOCUMENTDATA_DATE_OF_ISSUE",
          [](const TRow& r) { return DateText(r.Data.DateOfIssue.Value()); }};
}

TListColumn Purchaser(std::string_view captionKey) {
  return {CUSTOMER_NAME, ctVarchar, captionKey, [](const TRow& r) { return PurchaserText(r.Document); }};
}

TListColumn PaymentMode(uint32_t columnId, std::string_view captionKey, TColumnCondition condition) {
  return {columnId, ctSelectText, captionKey,
          [](const TRow& r) {
            // The cast is made for each row because a list may hold documents that aren't sale
            // documents; only a sale document can be passed to PaymentModeText.
            const auto* sale = dynamic_cast<const TSaleDocument*>(&r.Document);
            return sale ? PaymentModeText(*sale) : GTL_LngStr("PAYMENTS", "NotApplicable");
          },
          std::move(condition)};
}

TListColumn DueDate(TColumnCondition condition) {
  return {PAYMENTTERMS_DATE, ctDate, "PAYMENTTERMS_DATE",
          [](const TRow& r) {
            const auto* sale = dynamic_cast<const TSaleDocument*>(&r.Document);
            // Zero goes through DateText too, so the column has the same form in every row.
            return sale ? PaymentDueDateText(*sale) : DateText(0);
          },
          std::move(condition)};
}

// Net, Tax and Gross read the amounts stored in the row by ListedDocument, so showing one or all
// three costs no further computing. The caller gives the id and caption that suit its kind of
// document.
TListColumn Net(uint32_t columnId, std::string_view captionKey) {
  return {columnId, ctCurrency, captionKey, [](const TRow& r) { return AmountText(r.Net); }};
}

TListColumn Tax(uint32_t columnId, std::string_view captionKey) {
  return {columnId, ctCurrency, captionKey, [](const TRow& r) { return AmountText(r.Tax); }};
}

TListColumn Gross(uint32_t columnId, std::string_view captionKey) {
  return {columnId, ctCurrency, captionKey, [](const TRow& r) { return AmountText(r.Gross); }};
}

// This and the next three payment columns read r.Payments, which is filled only when
// TListedParts::Payments is set.
TListColumn LastPaymentDate(TColumnCondition condition) {
  return {PAYMENT_DATE, ctDate, "PAYMENT_DATE", [](const TRow& r) { return DateText(r.Payments.LastPaymentDate); },
          std::move(condition)};
}

TListColumn Paid(std::string_view captionKey, TColumnCondition condition) {
  return {BASICINVOICE_PAID_AMOUNT, ctCurrency, captionKey, [](const TRow& r) { return AmountText(r.Payments.Paid); },
          std::move(condition)};
}

TListColumn Remaining(std::string_view captionKey, TColumnCondition condition) {
  return {BASICINVOICE_REMAINING_AMOUNT, ctCurrency, captionKey,
          [](const TRow& r) { return AmountText(r.Payments.Remaining); }, std::move(condition)};
}

TListColumn PaymentsStored(TColumnCondition condition) {
  return {BASICINVOICEDATA_STORE_PAYMENT_INFORMATION, ctBoolean, "BASICINVOICEDATA_STORE_PAYMENT_INFORMATION",
          [](const TRow& r) { return FlagText(r.Payments.Stored); }, std::move(condition)};
}

// The currency text is looked up with the select's context, which is why the row carries a
// reference to it.
TListColumn CurrencyCode(std::string_view captionKey) {
  return {REGULARINVOICE_CURRENCY, ctSelectText, captionKey,
          [](const TRow& r) { return DocumentCurrencyText(r.Context, r.Document); }};
}

TListColumn Products(std::string_view captionKey) {
  return {REGULARINVOICE_PRODUCTS, ctText, captionKey, [](const TRow& r) { return ProductNamesText(r.Document); }};
}

// Needs TListedParts::FiscalReceipt; without it the column says false for every document.
TListColumn FiscalReceipt(TColumnCondition condition) {
  return {BASICINVOICE_FISCAL_RECEIPT, ctBoolean, "BASICINVOICE_FISCAL_RECEIPT",
          [](const TRow& r) { return FlagText(r.FiscalReceipt); }, std::move(condition)};
}

} // namespace tvx::list_columns

const TDataPartFilter& NumberedFilter() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // and all callers share one filter.
  static const TDataPartFilter filter{{}, /*SkipBlankNumber=*/true};
  return filter;
}

void ListDocuments(TSelectContext& context, uint16_t documentType, std::span<const TListColumn> columns,
                   const TDataPartFilter& filter, const TListedParts& parts) {
  // The columns are declared before the walk, so they are there even when the period holds no
  // document.
  const TDeclaredColumns<TListedDocument> declared(context, columns);
  const TDateRange period = TDateRange::Read(context.Params);
  // Without a period most of the table is listed: room for all of it at once.
  if (period.Unbounded()) declared.ReserveRows(context.Storage.Count(documentType));
  ListDocumentRows(
      context, documentType, period, filter,
      [&](TBasicDataObject& object, std::vector<std::string>& values) {
        const auto* document = dynamic_cast<const TBasicInvoice*>(&object);
        // The test for the data part protects ListedDocument, which dereferences it. An object
        // that is no invoice or has no data part gets no row.
        if (document && document->Data()) declared.AppendRow(ListedDocument(context, *document, parts), values);
      },
      ListFetchOptions(parts.Payments));
}

} // namespace Queries

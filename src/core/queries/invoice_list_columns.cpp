// The shared row and columns of the invoice-family lists.
#include "core/queries/invoice_list_columns.h"

#include "core/base/text_lookup.h"
#include "core/data/basic_invoice.h"
#include "core/data/crt_document.h"
#include "core/data/customer.h"
#include "core/data/document_kinds.h"
#include "core/data/gross_only_records.h"
#include "core/data/payment_terms.h"
#include "core/data/payments.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/data/reg_invoice_record.h"
#include "core/data/regular_invoice.h"
#include "core/data/rr_invoice.h"
#include "core/data/sale_document.h"
#include "core/data/sales_register.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/property_index.h"
#include "core/queries/document_walk.h"
#include "core/queries/invoice_columns.h"
#include "core/queries/invoice_values.h"
#include "core/queries/list_readings.h"
#include "core/queries/select_texts.h"
#include "core/queries/stored_document.h"
#include "core/queries/stored_invoice.h"
#include "core/storage/db_storage.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace Queries {

using namespace Qmdataspace;

namespace {

// Reads stored documents in place into TListedDocument rows and defines the columns that turn such
// a row into texts. ListDocuments declares the columns and starts the reading held in the context;
// ListStoredDocuments is such a reading: it walks a table, sends regular invoices and other
// invoice classes down separate paths and hands over one finished row at a time. Parts a document
// lacks are replaced by shared new ones, so most code needs no null checks. Rows point into the
// store and into a reused reader, so they are to be used only inside the callback.
constexpr std::size_t kListPaymentSwitch = 2;

// The kinds a regular invoice takes; any other kind read into its copy leaves the new
// invoice's kind.
TDocumentKind RegularInvoiceKind(uint32_t stored) {
  switch (DocumentKindOf(stored)) {
  case dkVatInvoice:
  case dkVatInvoiceMP:
  case dkProFormaInvoice:
  case dkInternalInvoice: return DocumentKindOf(stored);
  // An unexpected kind, such as that of a receipt, counts as a plain VAT invoice instead of being
  // passed on.
  default: return dkVatInvoice;
  }
}

} // namespace

// Works out one amount entry per line and sums them at the end. `products` may be null when only
// totals are wanted; otherwise names are appended to what it already holds. An invoice without its
// lines part goes through with no entries at all.
TInvoiceTotals StoredRegularInvoiceTotals(const TSelectContext& context, const TRegularInvoice& stored,
                                          const TBasicDocumentData& data, const TCustomer& purchaser,
                                          const TBasicInvoiceData& invoicePart, const TNewParts& newParts,
                                          std::string* products) {
  // The lines as the records list of a copy computes its totals and names.
  const TCalcMode mode = CalcModeOf(invoicePart.CalcMode.Value());
  // Read once from the header, as calculation mode and second currency apply to the whole invoice
  // and must be the same for the lines and for the totals.
  const TSecondCurrency second = TSecondCurrency::OfHeader(&data);
  std::vector<TRateValues> entries;
  if (const TBasicDataObject* linesPart = StoredById(context, stored.RegularDataLink.Value(), otRegularInvoiceData)) {
    const std::vector<const TBasicDataObject*> lines =
        StoredListItems(context, *linesPart, otRegInvoiceRecord, REGINVOICERECORD_INVOICE_DATA);
    entries.reserve(lines.size());
    for (const TBasicDataObject* object : lines) {
      // The cast may give null. The product and quantity are then looked up by property id instead
      // of through the typed links, so the line still counts.
      const auto* line = dynamic_cast<const TRegInvoiceRecord*>(object);
      const auto& product =
          PartOrNew<TProduct>(line ? StoredById(context, line->ProductLink.Value(), otProduct)
                                   : StoredLinkedPart(context, object, REGINVOICERECORD_PRODUCT, otProduct),
                              newParts, otProduct);
      const auto& quantity = PartOrNew<TProductQuantity>(
          line ? StoredById(context, line->QuantityLink.Value(), otProductQuantity)
               : StoredLinkedPart(context, object, REGINVOICERECORD_QUANTITY, otProductQuantity),
          newParts, otProductQuantity);
      // Depends on invoice, purchaser and product together, so it is worked out anew for each
      // line.
      const double discount = LineDiscountRate(&invoicePart, &purchaser, &product);
      TRateValues& entry = entries.emplace_back();
      // The cast assigns only the amounts that TRateValues inherits, so the rate has to be set
      // separately. `entry` points into the vector and is good only until the next entry is added.
      static_cast<TLineAmounts&>(entry) = LineAmountsOf(product, quantity.Value.Value(), discount, mode, second);
      entry.Rate = product.TaxRate.Value();
      // Appended once per line, with repeats kept: two lines of bread give "Bread" twice, each
      // followed by a line break.
      if (products) {
        *products += product.Name.Value();
        *products += "\r\n";
      }
    }
  }
  return TotalsOfRateAmounts(entries, mode, second);
}

namespace {

// The payment state of a document read in place, from the payments of its stored invoice part
// (none without one) and what it asks to be paid, and the day of its latest payment above 0.
void SetStoredPayments(const TSelectContext& context, const TBasicDataObject* storedInvoicePart,
                       const TBasicInvoiceData& invoicePart, Currency toBePaid, TListedDocument& row) {
  // Stays empty when no invoice part is stored, because there is then no key to look payments up
  // by. The state is still computed, from an empty list.
  std::vector<const TBasicDataObject*> payments;
  if (storedInvoicePart)
    payments = StoredListItems(context, *storedInvoicePart, otPayment, PAYMENT_DOCUMENT_ID, PAYMENT_DOCUMENT_TYPE);
  row.Payments = StoredPaymentState(payments, invoicePart.StorePaymentInformation.Value(), toBePaid);
  // Payments of zero or less do not move the day. floor drops the time, so 45370.75 counts as day
  // 45370, and max makes the order of the payments irrelevant. The payment date column shows
  // Payments.LastPaymentDate, not this value.
  for (const TBasicDataObject* object : payments)
    if (const auto* payment = dynamic_cast<const TPayment*>(object); payment && payment->Amount.Value() > Currency())
      row.LastPaidDay = std::max(row.LastPaidDay, std::floor(payment->Date.Value()));
}

// The row of a stored regular invoice read in place: its parts by their links, its lines and
// payments through their key indexes, each missing part read as a new one; the values are those
// a fetched copy gives.
void ReadRegularInvoice(const TSelectContext& context, const TRegularInvoice& stored, const TNewParts& newParts,
                        const TListedParts& parts, const std::function<void(const TListedDocument&)>& emit) {
  const auto* data =
      dynamic_cast<const TBasicDocumentData*>(StoredById(context, stored.DataLink.Value(), otBasicDocumentData));
  // The row cannot exist without a header, so such an invoice is passed over and `emit` is not
  // called.
  if (!data) return;
  TListedDocument row{context, stored.ObjectType(), stored.Id(), *data, RegularInvoiceKind(data->DocumentType.Value())};
  // A missing customer becomes an empty new one, so the name, the discount and the row's recipient
  // have an object to work with.
  const auto& purchaser =
      PartOrNew<TCustomer>(StoredById(context, data->Recipient.Value(), otCustomer), newParts, otCustomer);
  // Kept apart from `invoicePart`, which may be a new part: payments are looked up only for a part
  // that is really stored.
  const TBasicDataObject* storedInvoicePart = StoredById(context, stored.InvoiceDataLink.Value(), otBasicInvoiceData);
  const auto& invoicePart = PartOrNew<TBasicInvoiceData>(storedInvoicePart, newParts, otBasicInvoiceData);
  row.Purchaser = PurchaserText(&purchaser, row.Kind, &invoicePart);
  row.Recipient = &purchaser;

  const auto* salePart =
      dynamic_cast<const TSaleDocumentData*>(StoredById(context, stored.SaleDataLink.Value(), otSaleDocumentData));
  // A regular invoice counts as a sale even without its sale part. Its payment columns then show
  // the terms of a new part rather than "not applicable".
  row.Sale = true;
  row.Terms = &PartOrNew<TPaymentTerms>(
      salePart ? StoredById(context, salePart->PaymentTermsLink.Value(), otPaymentTerms) : nullptr, newParts,
      otPaymentTerms);
  row.DueDate = PaymentMaturityDate(row.Terms, data->DateOfIssue.Value());

  // One pass over the lines gives both the totals and the product names, which go straight into
  // the row.
  const TInvoiceTotals totals =
      StoredRegularInvoiceTotals(context, stored, *data, purchaser, invoicePart, newParts, &row.Products);
  row.Net = totals.Net;
  row.Tax = totals.Tax;
  row.Gross = totals.Gross;

  // Read only on request, since it takes a further lookup for each row; otherwise the payment
  // fields keep their defaults. The sign is dropped, so a gross value of -120 asks for 120.
  if (parts.Payments)
    // What a regular invoice asks to be paid: its gross value taken whole.
    SetStoredPayments(context, storedInvoicePart, invoicePart, AbsCurrency(row.Gross), row);
  if (parts.FiscalReceipt) row.FiscalReceipt = HasLinkedFiscalReceipt(context, stored.ObjectType(), stored.Id());
  // The row is a local variable and holds pointers to parts, so the receiver must take what it
  // needs before returning.
  emit(row);
}

} // namespace

namespace {

// The row of a stored document of another invoice class read in place; the values are those a
// fetched copy gives. A document without its stored header gives none, as the lists' filters
// pass over it.
void ReadOtherInvoice(const TSelectContext& context, const TStoredInvoice& invoice, const TListedParts& parts,
                      const std::function<void(const TListedDocument&)>& emit) {
  if (!invoice.HeaderStored) return;
  TListedDocument row{context, invoice.Type, invoice.Id, *invoice.Header, invoice.Kind};
  // Which party counts as the purchaser depends on the document class, so the reading decides it
  // and not this function.
  row.Recipient = invoice.ClassPurchaser();
  row.Purchaser = PurchaserText(row.Recipient, row.Kind, invoice.InvoicePart);
  // Unlike a regular invoice, these documents count as sales only if they have a sale part.
  // Without one, the payment mode reads "not applicable" and the due date is day 0.
  row.Sale = invoice.SalePart != nullptr;
  row.Terms = invoice.Terms;
  row.DueDate = invoice.DueDate;
  row.Net = invoice.Net;
  row.Tax = invoice.Tax;
  row.Gross = invoice.Gross;
  // The amount asked for comes from the document class and may differ from the gross value: an RR
  // invoice can deduct its fund and can owe with a minus sign.
  if (parts.Payments)
    SetStoredPayments(context, invoice.StoredInvoicePart, *invoice.InvoicePart, invoice.AmountToBePaid(), row);
  row.Products = invoice.ProductNames();
  if (parts.FiscalReceipt) row.FiscalReceipt = HasLinkedFiscalReceipt(context, invoice.Type, invoice.Id);
  // The flag and the four values are set together, as the RR columns test only the flag before
  // they use the values.
  if (invoice.RRPart) {
    row.RR = true;
    row.Selling = invoice.Selling;
    row.Buying = invoice.Buying;
    row.FundAmount = invoice.FundAmount;
    row.Payable = invoice.Payable;
  }
  // Only a correction names the document it corrects; other rows keep the default.
  if (invoice.CorrectionPart) row.CorrectedNumber = PropertyText(invoice.CorrectionPart->SerialNo);
  emit(row);
}

// What the rows of a list read in place share over a run: the new parts that stand in for the
// stored parts a document lacks, and the reading of a stored document, whose lists the rows reuse.
class TListReader {
public:
  // The new parts are made once per run and not once per document; rows share them, so they are
  // handed out as const.
  TListReader() : FNewParts(StoredInvoiceNewParts()) {}

  const TNewParts& NewParts() const { return *FNewParts; }
  // Handed out for writing: each document is read into the same object, which overwrites the one
  // before. A row built from it has to be finished before the next reading.
  TStoredInvoice& Invoice() { return FInvoice; }

private:
  std::unique_ptr<TNewParts> FNewParts;
  TStoredInvoice FInvoice;
};

// Gives `row` the row of the stored document read in place. The tables the lists walk hold the
// classes of ReadStoredInvoice only; any other object gives no row, as its copy (of the same
// class, no invoice) gives none.
void ReadListedDocument(const TSelectContext& context, const TBasicDataObject& stored, TListReader& reader,
                        const TListedParts& parts, const std::function<void(const TListedDocument&)>& row) {
  // Regular invoices have a reading of their own and must leave here, or they would go on to the
  // general one below.
  if (const auto* invoice = dynamic_cast<const TRegularInvoice*>(&stored)) {
    ReadRegularInvoice(context, *invoice, reader.NewParts(), parts, row);
    return;
  }
  // A false result means the object is not one of the known invoice classes, and no row is given.
  if (ReadStoredInvoice(context, stored, reader.NewParts(), reader.Invoice()))
    ReadOtherInvoice(context, reader.Invoice(), parts, row);
}

} // namespace

void ListStoredDocuments(TSelectContext& context, TObjectType table, const TDateRange& period,
                         const TDataPartFilter& filter, const TListedParts& parts, const TListedRow& row) {
  // Lives for the whole walk, because the rows point to its new parts and its invoice.
  TListReader reader;
  // The walk applies the period and the filter first, so only documents that pass are read in
  // full. The inner callback adds the value list of the current row, which the reading itself does
  // not know.
  ListStoredDocumentRows(context, table, period, filter, [&](const TBasicDataObject& stored, TSelectValues& values) {
    ReadListedDocument(context, stored, reader, parts, [&](const TListedDocument& listed) { row(listed, values); });
  });
}

// Parameters count from 0, so this is the third one, after the two dates. Left out, it is off:
// {"2024-03-11", "2024-03-11", "1"} turns it on.
bool PaymentSwitchOn(const TSelectContext& context) { return context.Params.Flag(kListPaymentSwitch, false); }

namespace ListColumns {

using TRow = TListedDocument;

// Keeps the order of the groups and of the columns in them. The columns are copied, since the
// elements of an initializer list are const and cannot be moved from.
std::vector<TListColumn> Joined(std::initializer_list<std::vector<TListColumn>> groups) {
  std::vector<TListColumn> columns;
  for (const std::vector<TListColumn>& group : groups) columns.insert(columns.end(), group.begin(), group.end());
  return columns;
}

std::vector<TListColumn> DocumentHead() { return {ObjectType(), ObjectId(), Number(), Duplicate(), IssueDate()}; }

// The four columns share one condition, so they appear or stay away together.
std::vector<TListColumn> PaymentState(std::string_view paidKey, std::string_view remainingKey,
                                      const TColumnCondition& condition) {
  return {LastPaymentDate(condition), Paid(paidKey, condition), Remaining(remainingKey, condition),
          PaymentsStored(condition)};
}

TListColumn Computed(uint32_t columnId, uint32_t type, std::string_view captionKey,
                     std::function<std::string(const TListedDocument&)> value) {
  // No condition is given, so a computed column does not depend on a switch.
  return {columnId, type, captionKey, std::move(value)};
}

TListColumn ObjectType() {
  // The empty caption key marks this column and the id below as having no caption text of their
  // own.
  return {LISTED_OBJECT_TYPE, ctUnsigned, "", [](const TRow& r) { return UnsignedText(ToNumber(r.ObjectType)); }};
}

TListColumn ObjectId() {
  return {BASICINVOICE_ID, ctUnsigned, "", [](const TRow& r) { return UnsignedText(r.Id); }};
}

TListColumn Number() {
  return {BASICDOCUMENTDATA_SERIAL_NO, ctVarchar, "BASICDOCUMENTDATA_SERIAL_NO",
          [](const TRow& r) { return PropertyText(r.Data.SerialNo); }};
}

TListColumn Duplicate() {
  return {BASICDOCUMENTDATA_DUPLICATE, ctVarchar, "BASICDOCUMENTDATA_DUPLICATE",
          [](const TRow& r) { return FlagText(r.Data.Duplicate.Value()); }};
}

TListColumn IssueDate() {
  return {BASICDOCUMENTDATA_DATE_OF_ISSUE, ctDate, "BASICDOCUMENTDATA_DATE_OF_ISSUE",
          [](const TRow& r) { return DateText(r.Data.DateOfIssue.Value()); }};
}

TListColumn Purchaser(std::string_view captionKey) {
  return {CUSTOMER_NAME, ctVarchar, captionKey, [](const TRow& r) { return r.Purchaser; }};
}

TListColumn PaymentMode(uint32_t columnId, std::string_view captionKey, TColumnCondition condition) {
  // Terms may be present on a document that is no sale, so the sale flag is asked first and the
  // terms are used only for sales.
  return {columnId, ctSelectText, captionKey,
          [](const TRow& r) { return r.Sale ? PaymentModeText(r.Terms) : GTL_LngStr("PAYMENTS", "NotApplicable"); },
          std::move(condition)};
}

TListColumn DueDate(TColumnCondition condition) {
  // Worked out from the terms and the issue date again, not taken from the row's DueDate field.
  return {PAYMENTTERMS_DATE, ctDate, "PAYMENTTERMS_DATE",
          [](const TRow& r) { return r.Sale ? PaymentDueDateText(r.Terms, r.Data.DateOfIssue.Value()) : DateText(0); },
          std::move(condition)};
}

TListColumn Net(uint32_t columnId, std::string_view captionKey) {
  return {columnId, ctCurrency, captionKey, [](const TRow& r) { return AmountText(r.Net); }};
}

TListColumn Tax(uint32_t columnId, std::string_view captionKey) {
  return {columnId, ctCurrency, captionKey, [](const TRow& r) { return AmountText(r.Tax); }};
}

TListColumn Gross(uint32_t columnId, std::string_view captionKey) {
  return {columnId, ctCurrency, captionKey, [](const TRow& r) { return AmountText(r.Gross); }};
}

TListColumn LastPaymentDate(TColumnCondition condition) {
  // Shows a real value only if the reading was asked for payments, so the condition given here has
  // to match the parts passed to ListDocuments. The same goes for the next three columns.
  return {PAYMENT_DATE, ctDate, "PAYMENT_DATE", [](const TRow& r) { return DateText(r.Payments.LastPaymentDate); },
          std::move(condition)};
}

TListColumn Paid(std::string_view captionKey, TColumnCondition condition) {
  return {BASICINVOICE_PAID_AMOUNT, ctCurrency, captionKey, [](const TRow& r) { return AmountText(r.Payments.Paid); },
          std::move(condition)};
}

TListColumn Remaining(std::string_view captionKey, TColumnCondition condition) {
  // The amount keeps its sign: an unpaid RR invoice issued by the purchaser shows -100 for 100.00.
  return {BASICINVOICE_REMAINING_AMOUNT, ctCurrency, captionKey,
          [](const TRow& r) { return AmountText(r.Payments.Remaining); }, std::move(condition)};
}

TListColumn PaymentsStored(TColumnCondition condition) {
  return {BASICINVOICEDATA_STORE_PAYMENT_INFORMATION, ctBoolean, "BASICINVOICEDATA_STORE_PAYMENT_INFORMATION",
          [](const TRow& r) { return FlagText(r.Payments.Stored); }, std::move(condition)};
}

TListColumn CurrencyCode(std::string_view captionKey) {
  // The code is looked up in the store while the row is written, which is why the row carries the
  // context.
  return {REGULARINVOICE_CURRENCY, ctSelectText, captionKey,
          [](const TRow& r) { return DocumentCurrencyText(r.Context, &r.Data); }};
}

TListColumn Products(std::string_view captionKey) {
  return {REGULARINVOICE_PRODUCTS, ctText, captionKey, [](const TRow& r) { return r.Products; }};
}

TListColumn FiscalReceipt(TColumnCondition condition) {
  // Filled only when the reading was asked for fiscal receipts; a list that shows this column has
  // to request that part as well.
  return {BASICINVOICE_FISCAL_RECEIPT, ctBoolean, "BASICINVOICE_FISCAL_RECEIPT",
          [](const TRow& r) { return FlagText(r.FiscalReceipt); }, std::move(condition)};
}

} // namespace ListColumns

const TDataPartFilter& NumberedFilter() {
  // Sets no condition but the number. A number made only of spaces and tabs is skipped like an
  // empty one.
  static const TDataPartFilter filter{{}, /*SkipBlankNumber=*/true};
  return filter;
}

void ListDocuments(TSelectContext& context, TObjectType documentType, std::span<const TListColumn> columns,
                   const TDataPartFilter& filter, const TListedParts& parts) {
  // Comes before the reading, so a list that finds nothing or fails halfway still has its columns.
  const TDeclaredColumns<TListedDocument> declared(context, columns);
  const TDateRange period = TDateRange::Read(context.Params);
  // Without a period most of the table is listed: room for all of it at once.
  if (period.Unbounded()) declared.ReserveRows(context.Storage.Count(documentType));
  // Goes through the context, so the way of reading can be exchanged without touching the lists.
  // The callback holds `declared` by reference, so the reading must finish its calls before it
  // returns.
  context.Readings.ListedDocuments(
      context, documentType, period, filter, parts,
      [&](const TListedDocument& row, TSelectValues& values) { declared.AppendRow(row, values); });
}

} // namespace Queries

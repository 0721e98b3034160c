// Selects 93 and 94: the list of fiscal receipts, one row per receipt, and their CSV list, one
// row per receipt or per line.
#include "core/queries/fiscal_receipt_selects.h"

#include "core/data/customer.h"
#include "core/data/fiscal_receipt.h"
#include "core/data/gross_only_records.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/property_index.h"
#include "core/objects/select_ids.h"
#include "core/queries/document_columns.h"
#include "core/queries/document_walk.h"
#include "core/queries/list_readings.h"
#include "core/queries/select_executor.h"
#include "core/queries/select_frame.h"
#include "core/queries/select_texts.h"
#include "core/queries/stored_document.h"
#include "core/storage/db_storage.h"

#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace Queries {

using namespace Qmdataspace;

// The number of the regular invoice the receipt was made from, read from the stored invoice's
// header; empty without a link, for a link to another type or to an invoice no longer stored.
std::string LinkedInvoiceNumber(const TSelectContext& context, const TFiscalReceiptData& part) {
  // An id of 0 means there is no link. The type is checked before the lookup because the id alone
  // doesn't tell which table it belongs to: the id of another kind of document could match an
  // unrelated regular invoice and show its number.
  if (part.DocumentId.Value() == 0 || ObjectTypeOf(part.DocumentType.Value()) != otRegularInvoice) return {};
  const Dbstorage::TGlobalContainer* invoices = context.Storage.ContainerByType(otRegularInvoice);
  const Dbstorage::TGlobalContainer* headers = context.Storage.ContainerByType(otBasicDocumentData);
  const TBasicDataObject* invoice = invoices ? invoices->FindById(part.DocumentId.Value()) : nullptr;
  // The invoice object holds only the key of its header, so the number takes two lookups. A
  // missing container, invoice or header leaves the pointer null, and the function then answers
  // with the empty text.
  const TBasicDataObject* header =
      invoice && headers ? headers->FindById(Dbstorage::KeyValueOf(*invoice, BASICDOCUMENT_DATA)) : nullptr;
  return header ? PropertyTextOf(*header, BASICDOCUMENTDATA_SERIAL_NO) : std::string();
}

namespace {

// These two predicates stand as the last entry of a column below and decide which select shows it.
// A column without a predicate appears in both.
bool ListOnly(const TSelectContext& c) { return c.SelectId() == siFiscalReceiptsList; }
bool CsvOnly(const TSelectContext& c) { return c.SelectId() == siFiscalReceiptsCsv; }

// A line's value; the empty text in the row of a receipt without lines.
std::function<std::string(const TFiscalRow&)> LineText(std::string (*value)(const TStoredLine&, const TProduct&)) {
  // The product is checked as well as the line because the value functions take references.
  // LineText accepts a plain function pointer, so the lambdas passed to it must not capture
  // anything.
  return [value](const TFiscalRow& r) {
    return r.Line && r.Line->Product ? value(*r.Line, *r.Line->Product) : std::string();
  };
}

using TReceiptColumn = TColumn<TFiscalRow>;

// The order here is the order of the answer's columns. Three columns belong to the list only,
// seven are shared and eight belong to the CSV list, which makes 10 columns for select 93 and 15
// for select 94. The shared gross and tax columns show the receipt's totals, so they repeat on
// each line row of a receipt and must not be summed over rows.
const std::array<TReceiptColumn, 18> kReceiptColumns = {{
    {FISCALRECEIPT_ID, ctUnsigned, "", [](const TFiscalRow& r) { return UnsignedText(r.Id); }, ListOnly},
    {BASICDOCUMENTDATA_DATE_OF_ISSUE, ctDate, "BASICDOCUMENTDATA_DATE_OF_ISSUE",
     [](const TFiscalRow& r) { return DateText(r.Header.DateOfIssue.Value()); }, ListOnly},
    {FISCALRECEIPTDATA_ORDINAL_NUMBER, ctInteger, "FISCALRECEIPTDATA_ORDINAL_NUMBER",
     [](const TFiscalRow& r) { return SignedText(r.Part.OrdinalNumber.Value()); }},
    {FISCALRECEIPT_DATETIME, ctDateTime, "FISCALRECEIPT_DATETIME",
     [](const TFiscalRow& r) { return DateTimeText(FiscalReceiptDateTime(&r.Header, &r.Part)); }},
    {FISCALRECEIPT_GROSS_VALUE, ctCurrency, "FISCALRECEIPT_GROSS_VALUE",
     [](const TFiscalRow& r) { return AmountText(r.Totals.Gross); }},
    {FISCALRECEIPT_TAX_AMOUNT, ctCurrency, "FISCALRECEIPT_TAX_AMOUNT",
     [](const TFiscalRow& r) { return AmountText(r.Totals.Tax); }},
    {FISCALRECEIPTDATA_PAYMENT_MODE, ctSelectText, "FISCALRECEIPTDATA_PAYMENT_MODE",
     [](const TFiscalRow& r) { return FiscalPaymentModeName(r.Part.PaymentMode.Value(), -1); }},
    {FISCALRECEIPTDATA_PRINTED, ctBoolean, "FISCALRECEIPTDATA_PRINTED",
     [](const TFiscalRow& r) { return FlagText(r.Part.Printed.Value()); }},
    {FISCALRECEIPT_INVOICE, ctSelectText, "FISCALRECEIPT_INVOICE", [](const TFiscalRow& r) { return r.InvoiceNumber; }},
    {FISCALRECEIPT_PRODUCTS, ctText, "FISCALRECEIPT_PRODUCTS", [](const TFiscalRow& r) { return r.Products; },
     ListOnly},
    {PRODUCT_FISCAL_NAME, ctVarchar, "PRODUCT_FISCAL_NAME",
     LineText([](const TStoredLine&, const TProduct& p) { return PropertyText(p.FiscalName); }), CsvOnly},
    {FISCALRECEIPTRECORD_QUANTITY, ctDouble, "FISCALRECEIPTRECORD_QUANTITY",
     LineText([](const TStoredLine& l, const TProduct&) { return NumberText(l.Quantity); }), CsvOnly},
    {PRODUCT_UNIT_TYPE, ctSelectText, "PRODUCT_UNIT_TYPE",
     LineText([](const TStoredLine&, const TProduct& p) { return PropertyText(p.UnitType); }), CsvOnly},
    {PRODUCT_SYMBOL, ctSelectText, "PRODUCT_SYMBOL",
     LineText([](const TStoredLine&, const TProduct& p) { return PropertyText(p.Symbol); }), CsvOnly},
    {PRODUCT_DISCOUNT, ctDouble, "PRODUCT_DISCOUNT",
     LineText([](const TStoredLine& l, const TProduct&) { return NumberText(l.Discount); }), CsvOnly},
    {PRODUCT_GROSS_PRICE, ctCurrency, "PRODUCT_GROSS_PRICE", LineText([](const TStoredLine&, const TProduct& p) {
       // The price is written with the product's own precision, unlike the other amounts. It is
       // the unit price before the line's discount.
       return AmountWithDecimals(p.GrossPrice.Value(), p.PricePrecision.Value());
     }),
     CsvOnly},
    {PRODUCT_TAX_RATE, ctDouble, "PRODUCT_TAX_RATE",
     LineText([](const TStoredLine&, const TProduct& p) { return TaxRateText(p.TaxRate.Value()); }), CsvOnly},
    {FISCALRECEIPTRECORD_GROSS_AMOUNT, ctCurrency, "FISCALRECEIPTRECORD_GROSS_AMOUNT",
     LineText([](const TStoredLine& l, const TProduct&) { return AmountText(l.Amounts.Gross); }), CsvOnly},
}};

// These values are matched by position, so their order must follow the fields of TLinesLayout.
constexpr TLinesLayout kFiscalReceiptLines{FISCALRECEIPT_DATA,          otFiscalReceiptData,
                                           otFiscalReceiptRecord,       FISCALRECEIPTRECORD_DATA,
                                           FISCALRECEIPTRECORD_PRODUCT, FISCALRECEIPTRECORD_QUANTITY};

// A new receipt with its parts: what a receipt read in place has where the store lacks a part.
class TNewReceipt {
public:
  // The accessors hand out references into this object, and a row may keep them as its header or
  // part. The object must therefore outlive every row built from it.
  const TFiscalReceipt& Receipt() const { return FReceipt; }
  const TProduct& Product() const { return FProduct; }
  const TProductQuantity& Quantity() const { return FQuantity; }

private:
  TFiscalReceipt FReceipt;
  TProduct FProduct;
  TProductQuantity FQuantity;
};

// The receipt read where the store keeps it: its parts by their links, its lines through their
// key index, each missing part read as a new receipt's; the values are those a fetched copy gives.
void ReadStoredReceipt(const TSelectContext& context, const TFiscalReceipt& stored, const TNewReceipt& fresh,
                       bool withNames, std::vector<TStoredLine>& lines, const TReceiptRow& emit) {
  const TFiscalReceipt& newReceipt = fresh.Receipt();
  const auto& header = StoredOr(context, stored.DataLink.Value(), otBasicDocumentData, *newReceipt.Data());
  const auto& invoicePart =
      StoredOr(context, stored.InvoiceDataLink.Value(), otBasicInvoiceData, *newReceipt.InvoiceData());
  // The cast gives null both for a part that wasn't found and for an object of another class, so
  // either case falls back to the new receipt's part.
  const auto* storedPart = dynamic_cast<const TFiscalReceiptData*>(
      StoredLinkedPart(context, &stored, FISCALRECEIPT_DATA, otFiscalReceiptData));
  const TFiscalReceiptData& part = storedPart ? *storedPart : *newReceipt.ReceiptData();
  // The purchaser is reached through the header chosen above, so the header has to be settled
  // first, whether it is the stored one or the new receipt's.
  const TCustomer& purchaser = StoredOr(context, header.Recipient.Value(), otCustomer, *newReceipt.Purchaser());
  // The row refers to the header and the part instead of copying them. Totals and product names
  // are filled in after the lines have been walked.
  TFiscalRow row{stored.Id(), header, part, {}, LinkedInvoiceNumber(context, part)};

  const TSecondCurrency second = TSecondCurrency::OfHeader(&header);
  std::vector<TRateValues> entries;
  std::vector<std::string> names;
  // The buffer belongs to the caller and is reused for each receipt; without clearing, the
  // previous receipt's lines would show up in this one.
  lines.clear();
  ForStoredLines(context, stored, kFiscalReceiptLines, fresh.Product(), fresh.Quantity(),
                 [&](const TProduct& product, double quantity) {
                   // This reference is good only until the next line is added, since growth may
                   // move the elements. It must not be kept beyond this call.
                   TStoredLine& line = lines.emplace_back();
                   line.Product = &product;
                   line.Quantity = quantity;
                   line.Discount = DiscountByType(&invoicePart, &purchaser, &product, /*customerDiscount=*/false);
                   // Amounts are worked out twice: here without a second currency, for the line's
                   // own row, and below with the header's second currency, for the totals. A
                   // quantity of 2 at a gross price of 12.50 with no discount gives 25 here.
                   line.Amounts = LineAmountsOf(product, quantity, line.Discount, icmFromGross, {});
                   TRateValues& entry = entries.emplace_back();
                   // The assignment fills only the amounts inherited from TLineAmounts; the rate
                   // is a field of the entry itself and is set separately.
                   static_cast<TLineAmounts&>(entry) =
                       LineAmountsOf(product, quantity, line.Discount, icmFromGross, second);
                   entry.Rate = product.TaxRate.Value();
                   if (withNames) names.push_back(product.FiscalName.Value());
                 });
  // The totals come from the per-rate entries, not from adding up the amounts shown on the lines.
  // A receipt without lines has no entries and a gross total of 0.
  row.Totals = TotalsOfRateAmounts(entries, icmFromGross, second);
  if (withNames) row.Products = UniqueNamesText(names);
  // The row and the lines are valid only during this call, because the next receipt overwrites the
  // buffer. A receiver that needs them later must copy what it uses.
  emit(row, lines);
}

// Serves both selects. The columns are declared before any receipt is read, so an empty store
// still gives the column ids and captions.
void RunFiscalReceipts(TSelectContext& context) {
  const TDeclaredColumns<TFiscalRow> columns(context, kReceiptColumns);
  const bool list = ListOnly(context);
  // The list shows each receipt once; only the CSV list gives a row per line.
  const bool eachLine = CsvOnly(context) && EachLineRequested(context.Params);
  const TReceiptRow emit = [&](TFiscalRow& row, std::span<const TStoredLine> lines) {
    if (list) {
      columns.AppendRow(row);
      return;
    }
    // The same row object is appended repeatedly with only its line changed. A receipt without
    // lines still gets one row, with a null line; when lines are not requested singly, the first
    // one stands for the receipt.
    ForLineRowsOf(lines, eachLine, [&](const TStoredLine* line) {
      row.Line = line;
      columns.AppendRow(row);
    });
  };
  // The reading is taken from the context, so this code works with any reading that calls emit in
  // the same way. Passing list as the names switch skips collecting product names for the CSV
  // list, which has no such column.
  context.Readings.FiscalReceipts(context, TDateRange::Read(context.Params), list, emit);
}

constexpr std::array<TSelectBlock, 2> kReceiptBlocks = {{
    {siFiscalReceiptsList, RunFiscalReceipts},
    {siFiscalReceiptsCsv, RunFiscalReceipts},
}};

} // namespace

void ListStoredFiscalReceipts(TSelectContext& context, const TDateRange& period, bool withNames,
                              const TReceiptRow& emit) {
  // One new receipt and one line buffer serve the whole walk. Both are declared outside the
  // callback because rows and lines may refer to them while emit runs.
  const TNewReceipt fresh;
  std::vector<TStoredLine> lines;
  ListStoredDocumentRows(context, otFiscalReceipt, period, {}, [&](const TBasicDataObject& stored, TSelectValues&) {
    // A stored object that is not a fiscal receipt is passed over. Rows leave through emit, so the
    // value list offered by the walk stays unused.
    if (const auto* receipt = dynamic_cast<const TFiscalReceipt*>(&stored))
      ReadStoredReceipt(context, *receipt, fresh, withNames, lines, emit);
  });
}

std::span<const TSelectBlock> FiscalReceiptSelectBlocks() { return kReceiptBlocks; }

} // namespace Queries

// Selects 93 and 94: the list of fiscal receipts, one row per receipt, and their CSV list, one
// row per receipt or per line.
#include "data/fiscal_receipt.h"
#include "data/product.h"
#include "data/product_quantity.h"
#include "objects/object_types.h"
#include "objects/property_ids.h"
#include "objects/property_index.h"
#include "objects/select_ids.h"
#include "queries/document_columns.h"
#include "queries/document_walk.h"
#include "queries/select_executor.h"
#include "queries/select_frame.h"
#include "queries/select_texts.h"
#include "storage/db_storage.h"

#include <array>
#include <functional>

namespace Queries {

namespace {

using namespace Qmdataspace;

// Serves the receipt list and its CSV list with one column table and one runner, which tell the
// two apart by the select's id. RunFiscalReceipts walks the receipts of the period, gathers the
// receipt, its data part, totals and linked invoice number in a TFiscalRow, and lets the declared
// columns turn that into values. The list appends the row once, while the CSV list sets Line and
// appends it for each line row. The row holds references into the walk's working copy, so it is
// valid only inside the walk's callback.
struct TFiscalRow {
  const TFiscalReceipt& Receipt;
  const TFiscalReceiptData& Part;
  TInvoiceTotals Totals;
  std::string InvoiceNumber;
  const TFiscalReceiptRecord* Line; // the CSV list's line; null for the list or without lines
};

// These are the conditions of the columns in kColumns; a column with neither belongs to both
// selects.
bool ListOnly(const TSelectContext& c) { return c.SelectId() == siFiscalReceiptsList; }
bool CsvOnly(const TSelectContext& c) { return c.SelectId() == siFiscalReceiptsCsv; }

// The number of the regular invoice the receipt was made from, read from the stored invoice's
// header; empty without a link, for a link to another type or to an invoice no longer stored.
std::string LinkedInvoiceNumber(const TSelectContext& context, const TFiscalReceiptData& part) {
  // An id of 0 means there is no link. The type is tested as well, because the id is looked up
  // only among the regular invoices and could match an unrelated one there.
  if (part.DocumentId.Value() == 0 || part.DocumentType.Value() != otRegularInvoice) return {};
  const Dbstorage::TGlobalContainer* invoices = context.Storage.ContainerByType(otRegularInvoice);
  const Dbstorage::TGlobalContainer* headers = context.Storage.ContainerByType(otBasicDocumentData);
  const TBasicDataObject* invoice = invoices ? invoices->FindById(part.DocumentId.Value()) : nullptr;
  // The number is not on the invoice itself, so a second lookup follows the invoice's key to its
  // header. If the table or either object is missing, the result is the empty text.
  const TBasicDataObject* header =
      invoice && headers ? headers->FindById(Dbstorage::KeyValueOf(*invoice, BASICDOCUMENT_DATA)) : nullptr;
  return header ? PropertyTextOf(*header, BASICDOCUMENTDATA_SERIAL_NO) : std::string();
}

// Names are collected with their repeats, and UniqueNamesText makes the one text from them. A
// receipt without records passes an empty list.
std::string FiscalNamesText(const TFiscalReceipt& receipt) {
  std::vector<std::string> names;
  if (receipt.Records()) receipt.Records()->ProductNames(names, /*noRepeats=*/false);
  return UniqueNamesText(names);
}

// A line's value; the empty text in the row of a receipt without lines.
std::function<std::string(const TFiscalRow&)> LineText(std::string (*value)(const TFiscalReceiptRecord&,
                                                                            const TProduct&)) {
  // The product is required even by values that ignore it, so a line without one leaves its
  // quantity, discount and gross amount empty too.
  return [value](const TFiscalRow& r) {
    return r.Line && r.Line->Product() ? value(*r.Line, *r.Line->Product()) : std::string();
  };
}

using TRowColumn = TColumn<TFiscalRow>;

// Seven entries have no condition, three are for the list and eight for the CSV list, which makes
// ten columns for the one and fifteen for the other. The array size must be changed along with the
// entries.
const std::array<TRowColumn, 18> kColumns = {{
    {FISCALRECEIPT_ID, ctUnsigned, "", [](const TFiscalRow& r) { return UnsignedText(r.Receipt.Id()); }, ListOnly},
    {BASICDOCUMENTDATA_DATE_OF_ISSUE, ctDate, "BASICDOCUMENTDATA_DATE_OF_ISSUE",
     [](const TFiscalRow& r) { return DateText(IssueDateOf(r.Receipt)); }, ListOnly},
    {FISCALRECEIPTDATA_ORDINAL_NUMBER, ctInteger, "FISCALRECEIPTDATA_ORDINAL_NUMBER",
     [](const TFiscalRow& r) { return SignedText(r.Part.OrdinalNumber.Value()); }},
    {FISCALRECEIPT_DATETIME, ctDateTime, "FISCALRECEIPT_DATETIME",
     [](const TFiscalRow& r) { return DateTimeText(r.Receipt.DateTime()); }},
    {FISCALRECEIPT_GROSS_VALUE, ctCurrency, "FISCALRECEIPT_GROSS_VALUE",
     [](const TFiscalRow& r) { return AmountText(r.Totals.Gross); }},
    {FISCALRECEIPT_TAX_AMOUNT, ctCurrency, "FISCALRECEIPT_TAX_AMOUNT",
     [](const TFiscalRow& r) { return AmountText(r.Totals.Tax); }},
    {FISCALRECEIPTDATA_PAYMENT_MODE, ctSelectText, "FISCALRECEIPTDATA_PAYMENT_MODE",
     [](const TFiscalRow& r) { return FiscalPaymentModeName(r.Part.PaymentMode.Value(), -1); }},
    {FISCALRECEIPTDATA_PRINTED, ctBoolean, "FISCALRECEIPTDATA_PRINTED",
     [](const TFiscalRow& r) { return FlagText(r.Part.Printed.Value()); }},
    {FISCALRECEIPT_INVOICE, ctSelectText, "FISCALRECEIPT_INVOICE", [](const TFiscalRow& r) { return r.InvoiceNumber; }},
    {FISCALRECEIPT_PRODUCTS, ctText, "FISCALRECEIPT_PRODUCTS",
     [](const TFiscalRow& r) { return FiscalNamesText(r.Receipt); }, ListOnly},
    {PRODUCT_FISCAL_NAME, ctVarchar, "PRODUCT_FISCAL_NAME",
     LineText([](const TFiscalReceiptRecord&, const TProduct& p) { return PropertyText(p.FiscalName); }), CsvOnly},
    {FISCALRECEIPTRECORD_QUANTITY, ctDouble, "FISCALRECEIPTRECORD_QUANTITY",
     LineText([](const TFiscalReceiptRecord& l, const TProduct&) {
       // The quantity is a part of its own that can be absent, which gives the empty text and not
       // 0.
       return l.QuantityPart() ? NumberText(l.QuantityPart()->Value.Value()) : std::string();
     }),
     CsvOnly},
    {PRODUCT_UNIT_TYPE, ctSelectText, "PRODUCT_UNIT_TYPE",
     LineText([](const TFiscalReceiptRecord&, const TProduct& p) { return PropertyText(p.UnitType); }), CsvOnly},
    {PRODUCT_SYMBOL, ctSelectText, "PRODUCT_SYMBOL",
     LineText([](const TFiscalReceiptRecord&, const TProduct& p) { return PropertyText(p.Symbol); }), CsvOnly},
    {PRODUCT_DISCOUNT, ctDouble, "PRODUCT_DISCOUNT",
     LineText([](const TFiscalReceiptRecord& l, const TProduct&) { return NumberText(l.DiscountRate()); }), CsvOnly},
    {PRODUCT_GROSS_PRICE, ctCurrency, "PRODUCT_GROSS_PRICE",
     LineText([](const TFiscalReceiptRecord&, const TProduct& p) {
       // The unit price uses the product's own precision, unlike the amounts, which go through
       // AmountText.
       return AmountWithDecimals(p.GrossPrice.Value(), p.PricePrecision.Value());
     }),
     CsvOnly},
    {PRODUCT_TAX_RATE, ctDouble, "PRODUCT_TAX_RATE",
     LineText([](const TFiscalReceiptRecord&, const TProduct& p) { return TaxRateText(p.TaxRate.Value()); }), CsvOnly},
    {FISCALRECEIPTRECORD_GROSS_AMOUNT, ctCurrency, "FISCALRECEIPTRECORD_GROSS_AMOUNT",
     LineText([](const TFiscalReceiptRecord& l, const TProduct&) { return AmountText(l.GrossAmount()); }), CsvOnly},
}};

void RunFiscalReceipts(TSelectContext& context) {
  const TDeclaredColumns<TFiscalRow> columns(context, kColumns);
  // The list shows each receipt once; only the CSV list gives a row per line.
  const bool eachLine = CsvOnly(context) && EachLineRequested(context.Params);
  // Stands in for a missing data part, so such a receipt still gets a row, with default values. It
  // is declared outside the callback because the row keeps a reference to it.
  const TFiscalReceiptData emptyPart;
  // The empty filter tests nothing, so the period alone selects the receipts.
  WalkDocuments(context, otFiscalReceipt, TDateRange::Read(context.Params), {}, [&](TBasicDataObject& copy) {
    const auto* receipt = dynamic_cast<const TFiscalReceipt*>(&copy);
    if (!receipt) return;
    const TFiscalReceiptData& part = receipt->ReceiptData() ? *receipt->ReceiptData() : emptyPart;
    TFiscalRow row{*receipt, part, {}, LinkedInvoiceNumber(context, part), nullptr};
    // Without records the totals keep their initial values from the line above.
    if (receipt->Records()) row.Totals = receipt->Records()->Totals();
    if (ListOnly(context)) {
      columns.AppendRow(row);
      return;
    }
    // EmptyLine keeps a receipt without lines in the CSV list as one row whose line columns are
    // empty. When lines are not requested one by one, only the first line is shown.
    ForLineRows(receipt->Records(), eachLine, TNoLinesRow::EmptyLine, [&](const TBasicDataObject* line) {
      // Only Line changes between the rows of a receipt; the totals and the invoice number are
      // worked out once and reused.
      row.Line = dynamic_cast<const TFiscalReceiptRecord*>(line);
      columns.AppendRow(row);
    });
  });
}

// Both ids lead to the same function, so a further select added here would also need its own case
// in the conditions above.
constexpr std::array<TSelectBlock, 2> kBlocks = {{
    {siFiscalReceiptsList, RunFiscalReceipts},
    {siFiscalReceiptsCsv, RunFiscalReceipts},
}};

} // namespace

// The span refers to a constant with static lifetime, so it stays valid after the call.
std::span<const TSelectBlock> FiscalReceiptSelectBlocks() { return kBlocks; }

} // namespace Queries

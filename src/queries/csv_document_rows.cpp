// The walk and the shared columns of the CSV lists of documents with lines.
#include "queries/csv_document_rows.h"

#include "data/basic_document.h"
#include "data/basic_invoice.h"
#include "data/crt_invoice.h"
#include "data/customer.h"
#include "data/gross_only_records.h"
#include "data/product.h"
#include "data/reg_invoice_record.h"
#include "data/regular_invoice_records_list.h"
#include "data/sale_document.h"
#include "objects/object_types.h"
#include "objects/property_ids.h"
#include "objects/property_index.h"
#include "queries/invoice_values.h"
#include "queries/select_texts.h"
#include "storage/db_storage.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace Queries {

using namespace Qmdataspace;

// Turns stored documents into CSV rows with two kinds of code: builders that return column
// descriptions, and WriteCsvRows, which fills a TCsvRow and runs the columns' value functions over
// it. The builders return columns by value, so a list can join groups in the order it wants. For a
// document WriteCsvRows sets the document fields, calls the optional prepare step, and then has
// SetLine replace the line fields before each row. IsLineColumn decides whether a column is
// computed for each row or once per document, so it must agree with what the column's value
// function reads.
TCsvColumn CsvColumn(uint16_t id, uint32_t type, std::string_view key, std::function<std::string(const TCsvRow&)> value,
                     TColumnCondition condition) {
  return {id, type, key, std::move(value), std::move(condition)};
}

// The order of the pieces, and of the columns within them, becomes the order of the result. The
// columns are copied, because the elements of an initializer list are const.
TCsvColumns JoinColumns(std::initializer_list<TCsvColumns> pieces) {
  TCsvColumns joined;
  for (const TCsvColumns& piece : pieces) joined.insert(joined.end(), piece.begin(), piece.end());
  return joined;
}

// The data part is held by reference and so is never null, while the two getters below can return
// null. PartColumn turns a null part into the empty text.
const TBasicDataObject* DataPartOf(const TCsvRow& row) { return &row.Data; }
const TBasicDataObject* InvoicePartOf(const TCsvRow& row) { return row.InvoicePart; }
const TBasicDataObject* SalePartOf(const TCsvRow& row) { return row.Sale ? row.Sale->SaleData() : nullptr; }

// The one id serves both as the column's id and as the property looked up in the part, so this
// suits only columns named after a property of that part. Where the two differ, PartyColumn takes
// them separately.
TCsvColumn PartColumn(uint16_t id, uint32_t type, std::string_view key, TPartOf part, TColumnCondition condition) {
  return {id, type, key,
          [id, part](const TCsvRow& row) {
            const TBasicDataObject* object = part(row);
            return object ? PropertyTextOf(*object, id) : std::string();
          },
          std::move(condition)};
}

TCsvColumns NumberAndIssueDate() {
  return {PartColumn(BASICDOCUMENTDATA_SERIAL_NO, ctVarchar, "BASICDOCUMENTDATA_SERIAL_NO", DataPartOf),
          PartColumn(BASICDOCUMENTDATA_DATE_OF_ISSUE, ctDate, "BASICDOCUMENTDATA_DATE_OF_ISSUE", DataPartOf)};
}

TCsvColumns NumberDatesAndDuplicate() {
  return JoinColumns(
      {NumberAndIssueDate(),
       {CsvColumn(BASICDOCUMENTDATA_DUPLICATE_DATE, ctDate, "BASICDOCUMENTDATA_DUPLICATE_DATE", [](const TCsvRow& row) {
         // The stored duplicate date counts only while the duplicate flag is set; otherwise the
         // zero date is formatted, whatever date the part still holds.
         const TBasicDocumentData& data = row.Data;
         return DateText(data.Duplicate.Value() ? data.DuplicateDate.Value() : TDateTime(0));
       })}});
}

TCsvColumn CurrencyColumn(uint16_t id, std::string_view key, TColumnCondition condition) {
  return {id, ctSelectText, key, [](const TCsvRow& row) { return row.CurrencyCode; }, std::move(condition)};
}

const TCustomer* IssuerOf(const TCsvRow& row) { return row.Data.Seller(); }
const TCustomer* RecipientOf(const TCsvRow& row) { return row.Data.Purchaser(); }

// The id names the column and the property is what is read from the customer: the column
// BASICDOCUMENT_ISSUER_NAME, for example, reads CUSTOMER_NAME. A document without that party gives
// the empty text.
TCsvColumn PartyColumn(uint16_t id, uint32_t type, std::string_view key, TPartyOf party, uint16_t property,
                       TColumnCondition condition) {
  return {id, type, key,
          [party, property](const TCsvRow& row) {
            const TCustomer* customer = party(row);
            return customer ? PropertyTextOf(*customer, property) : std::string();
          },
          std::move(condition)};
}

TCsvColumns PartyColumns(const TPartyColumnIds& ids, TPartyOf party) {
  // The order name, address, NIP must match the order of Ids, Types and Keys in the callers'
  // tables, since the loop pairs them by index alone.
  constexpr uint16_t kProperties[3] = {CUSTOMER_NAME, CUSTOMER_ADDRESS, CUSTOMER_NIP};
  TCsvColumns columns;
  for (int i = 0; i < 3; ++i)
    columns.push_back(PartyColumn(ids.Ids[i], ids.Types[i], ids.Keys[i], party, kProperties[i]));
  return columns;
}

TCsvColumns IssuerColumns() {
  return PartyColumns({{BASICDOCUMENT_ISSUER_NAME, BASICDOCUMENT_ISSUER_ADDRESS, BASICDOCUMENT_ISSUER_NIP},
                       {ctVarchar, ctText, ctVarchar},
                       {"BASICDOCUMENT_ISSUER_NAME", "BASICDOCUMENT_ISSUER_ADDRESS", "BASICDOCUMENT_ISSUER_NIP"}},
                      IssuerOf);
}

TCsvColumns RecipientColumns() {
  return PartyColumns(
      {{BASICDOCUMENT_RECIPIENT_NAME, BASICDOCUMENT_RECIPIENT_ADDRESS, BASICDOCUMENT_RECIPIENT_NIP},
       {ctVarchar, ctText, ctVarchar},
       {"BASICDOCUMENT_RECIPIENT_NAME", "BASICDOCUMENT_RECIPIENT_ADDRESS", "BASICDOCUMENT_RECIPIENT_NIP"}},
      RecipientOf);
}

// A price that is not shown is still written, as a default Currency with the product's number of
// decimals, and not as the empty text. The column therefore holds a number on every invoice line.
std::string UnitPriceText(const TProduct& product, Currency price, bool shown) {
  return AmountWithDecimals(shown ? price : Currency(), PriceDecimalsOf(product));
}

namespace {

// A column of the row's product; the empty text without one.
TCsvColumn ProductColumn(uint16_t id, uint32_t type, std::string_view key, std::string (*value)(const TProduct&)) {
  // The value is a plain function pointer, so a lambda passed here cannot capture anything;
  // whatever it needs must come from the product.
  return {id, type, key, [value](const TCsvRow& row) { return row.Product ? value(*row.Product) : std::string(); }};
}

// A column of an invoice line (a full line with net, VAT and gross); the empty text for another.
TCsvColumn InvoiceLineColumn(uint16_t id, uint32_t type, std::string_view key, std::string (*value)(const TCsvRow&)) {
  // Both the line and its product are checked here, which lets the value functions below
  // dereference row.Product without a test of their own.
  return {id, type, key,
          [value](const TCsvRow& row) { return row.InvoiceLine && row.Product ? value(row) : std::string(); }};
}

} // namespace

// The initializers go by position: five ids, then the five keys in the same order. An id used for
// a line's value must also stand in IsLineColumn's table.
const TLineColumnIds kInvoiceLineIds = {REGINVOICERECORD_PRODUCT,      REGINVOICERECORD_QUANTITY,
                                        REGINVOICERECORD_NET_AMOUNT,   REGINVOICERECORD_TAX_AMOUNT,
                                        REGINVOICERECORD_GROSS_AMOUNT, "REGINVOICERECORD_PRODUCT",
                                        "REGINVOICERECORD_QUANTITY",   "REGINVOICERECORD_NET_AMOUNT",
                                        "REGINVOICERECORD_TAX_AMOUNT", "REGINVOICERECORD_GROSS_AMOUNT"};

TCsvColumn ProductNameColumn(uint16_t id, std::string_view key) {
  return ProductColumn(id, ctVarchar, key, [](const TProduct& p) { return PropertyText(p.Name); });
}

// Needs only the line and not its product, so a line whose product is missing still shows its
// quantity.
TCsvColumn QuantityColumn(uint16_t id, std::string_view key) {
  return {id, ctDouble, key,
          [](const TCsvRow& row) { return row.Line ? NumberText(row.Line->Quantity()) : std::string(); }};
}

TCsvColumn UnitColumn() {
  return ProductColumn(PRODUCT_UNIT_TYPE, ctVarchar, "PRODUCT_UNIT_TYPE",
                       [](const TProduct& p) { return PropertyText(p.UnitType); });
}

TCsvColumn SymbolColumn() {
  return ProductColumn(PRODUCT_SYMBOL, ctVarchar, "PRODUCT_SYMBOL",
                       [](const TProduct& p) { return PropertyText(p.Symbol); });
}

// With a line present this writes a number even when its type has no discount, because SetLine
// resets the discount to 0. Only a row without a line gives the empty text.
TCsvColumn DiscountColumn() {
  return {PRODUCT_DISCOUNT, ctDouble, "PRODUCT_DISCOUNT",
          [](const TCsvRow& row) { return row.Line ? NumberText(row.Discount) : std::string(); }};
}

TCsvColumn TaxRateColumn(uint32_t type) {
  return ProductColumn(PRODUCT_TAX_RATE, type, "PRODUCT_TAX_RATE",
                       [](const TProduct& p) { return TaxRateText(p.TaxRate.Value()); });
}

TCsvColumns InvoiceLineColumns(const TLineColumnIds& ids) {
  return {
      ProductNameColumn(ids.Name, ids.NameKey),
      QuantityColumn(ids.Quantity, ids.QuantityKey),
      UnitColumn(),
      SymbolColumn(),
      DiscountColumn(),
      InvoiceLineColumn(PRODUCT_NET_PRICE, ctCurrency, "PRODUCT_NET_PRICE",
                        [](const TCsvRow& row) {
                          // The net price is blanked to zero only when the line is calculated from
                          // gross, and the gross price below only when it is calculated from net.
                          // In any other mode both prices are shown.
                          return UnitPriceText(*row.Product, row.Product->NetPrice.Value(),
                                               row.CalcMode != icmFromGross);
                        }),
      InvoiceLineColumn(PRODUCT_GROSS_PRICE, ctCurrency, "PRODUCT_GROSS_PRICE",
                        [](const TCsvRow& row) {
                          return UnitPriceText(*row.Product, row.Product->GrossPrice.Value(),
                                               row.CalcMode != icmFromNet);
                        }),
      TaxRateColumn(ctDouble),
      InvoiceLineColumn(ids.Net, ctCurrency, ids.NetKey,
                        [](const TCsvRow& row) { return AmountText(row.Amounts.Net); }),
      InvoiceLineColumn(ids.Tax, ctCurrency, ids.TaxKey,
                        [](const TCsvRow& row) { return AmountText(row.Amounts.Tax); }),
      InvoiceLineColumn(ids.Gross, ctCurrency, ids.GrossKey,
                        [](const TCsvRow& row) { return AmountText(row.Amounts.Gross); }),
  };
}

const TTotalColumnIds kInvoiceTotalIds = {BASICINVOICE_NET_VALUE,    BASICINVOICE_TAX_AMOUNT,
                                          BASICINVOICE_GROSS_VALUE,  "BASICINVOICE_NET_VALUE",
                                          "BASICINVOICE_TAX_AMOUNT", "BASICINVOICE_GROSS_VALUE"};

// These read the document's totals that SetTotals stored in the row, not the line's amounts, so
// they repeat on each row of the document.
TCsvColumns TotalColumns(const TTotalColumnIds& ids) {
  return {{ids.Net, ctCurrency, ids.NetKey, [](const TCsvRow& row) { return AmountText(row.Net); }},
          {ids.Tax, ctCurrency, ids.TaxKey, [](const TCsvRow& row) { return AmountText(row.Tax); }},
          {ids.Gross, ctCurrency, ids.GrossKey, [](const TCsvRow& row) { return AmountText(row.Gross); }}};
}

// Index 2 relies on TotalColumns returning net, tax, gross in that order.
TCsvColumn GrossTotalColumn() { return TotalColumns(kInvoiceTotalIds)[2]; }

TCsvColumn RemarksColumn() {
  return PartColumn(BASICDOCUMENTDATA_REMARKS, ctText, "BASICDOCUMENTDATA_REMARKS", DataPartOf);
}

TCsvColumns PaymentColumns() {
  return {CsvColumn(PAYMENTTERMS_MODE, ctSelectText, "PAYMENTTERMS_MODE",
                    [](const TCsvRow& row) { return row.PaymentMode; }),
          CsvColumn(PAYMENTTERMS_DATE, ctDate, "PAYMENTTERMS_DATE", [](const TCsvRow& row) { return row.DueDate; })};
}

namespace {

// The totals of a lines list of any of the documents the CSV lists walk; a list of gross-only
// lines has its gross total as net and no VAT.
void SetTotals(TCsvRow& row, const TBasicObjectList* lines) {
  // A null list fails all three casts, as does a list of another type, and the totals then stay as
  // constructed. A gross-only list worth 123.00 gives net 123.00 and gross 123.00.
  TInvoiceTotals totals;
  if (const auto* list = dynamic_cast<const TRegularInvoiceRecordsListBase*>(lines))
    totals = list->Totals();
  else if (const auto* list = dynamic_cast<const TCrtInvoiceRecordsList*>(lines))
    totals = list->Totals();
  else if (const auto* list = dynamic_cast<const TGrossOnlyRecordsListBase*>(lines))
    totals.Net = totals.Gross = list->GrossValue();
  row.Net = totals.Net;
  row.Tax = totals.Tax;
  row.Gross = totals.Gross;
}

// The row's line with its product and, for an invoice or gross-only line, what its columns
// compute from it.
void SetLine(TCsvRow& row, const TBasicDataObject* object) {
  // A null object gives a null line here, and then no product and no invoice line, so the line
  // columns of that row come out empty.
  row.Line = dynamic_cast<const TStockManagingRecordBase*>(object);
  row.Product = row.Line ? row.Line->Product() : nullptr;
  row.InvoiceLine = dynamic_cast<const TRegInvoiceRecordBase*>(row.Line);
  // The same row object serves all lines of a document, so these fields are reset first. Without
  // that, a line of another type would show the amounts or discount of the line before it.
  row.CalcMode = icmNone;
  row.Amounts = {};
  row.Discount = 0;
  if (row.InvoiceLine) {
    row.CalcMode = row.InvoiceLine->CalcMode();
    row.Amounts = row.InvoiceLine->Amounts(row.CalcMode, {});
    row.Discount = row.InvoiceLine->DiscountRate();
  } else if (const auto* grossOnly = dynamic_cast<const TGrossOnlyRecordBase*>(row.Line)) {
    row.Discount = grossOnly->DiscountRate();
  } else if (const auto* correction = dynamic_cast<const TCrtInvoiceRecord*>(row.Line)) {
    // A correction line takes its product from its state after the correction, replacing the one
    // set above. Its InvoiceLine stays null, so the price and amount columns remain empty.
    row.Product = correction->After() ? correction->After()->Product() : nullptr;
  }
}

// The ids of the columns whose values come from the row's line (its product, quantity, prices,
// amounts and texts); every other column is the document's, the same on all its rows.
bool IsLineColumn(uint32_t id) {
  // A line column left out of this table would repeat the first line's value: quantities 2 and 5
  // would be written as 2 and 2. A document column wrongly listed here would only be computed
  // again for each row.
  static constexpr uint16_t kLineColumns[] = {
      REGINVOICERECORD_PRODUCT,
      REGINVOICERECORD_QUANTITY,
      REGINVOICERECORD_NET_AMOUNT,
      REGINVOICERECORD_TAX_AMOUNT,
      REGINVOICERECORD_GROSS_AMOUNT,
      RECEIPTRECORD_PRICE,
      RECEIPTRECORD_AMOUNT,
      PRODUCT_SYMBOL,
      PRODUCT_UNIT_TYPE,
      PRODUCT_DISCOUNT,
      PRODUCT_NET_PRICE,
      PRODUCT_GROSS_PRICE,
      PRODUCT_TAX_RATE,
      MARGININVOICERECORD_PRICE,
      MARGININVOICERECORD_AMOUNT,
      CRTINVOICERECORD_TITLE,
      GDNRECORD_PRODUCT,
      GDNRECORD_QUANTITY,
      GDNRECORD_NET_AMOUNT,
      GDNRECORD_TAX_AMOUNT,
      GDNRECORD_GROSS_AMOUNT,
      GRNSIMPLERECORD_PRODUCT,
      GRNSIMPLERECORD_QUANTITY,
  };
  return std::find(std::begin(kLineColumns), std::end(kLineColumns), id) != std::end(kLineColumns);
}

// A row's copy reads neither payments nor payment documents nor the actual parties of customers.
const Dbstorage::TFetchOptions kRowFetch{
    {otPayment, otPaymentReceipt, otRemittanceForm, otActualIssuer, otActualRecipient}};

} // namespace

void WriteCsvRows(TSelectContext& context, uint16_t documentType, const TDataPartFilter& filter, TNoLinesRow noLines,
                  const TDeclaredColumns<TCsvRow>& columns, const TDocumentPrepare& prepare) {
  const TDateRange period = TDateRange::Read(context.Params);
  const bool eachLine = EachLineRequested(context.Params);
  // The table is searched once per column before the walk, not for each value written.
  std::vector<bool> perLine(columns.Count());
  for (std::size_t c = 0; c < columns.Count(); ++c) perLine[c] = IsLineColumn(columns.At(c).Id);
  std::vector<std::string> documentValues(columns.Count());
  WalkDocuments(
      context, documentType, period, filter,
      [&](TBasicDataObject& object) {
        const auto* document = dynamic_cast<const TStockManagingDocument*>(&object);
        // The row holds a reference to the data part, so a document without one cannot be given a
        // row and is skipped.
        if (!document || !document->Data()) return;
        // The row points into the walk's working copy, which is refilled for the next document;
        // nothing from the row may be kept after this callback.
        TCsvRow row{context, *document, *document->Data()};
        row.Invoice = dynamic_cast<const TBasicInvoice*>(document);
        row.InvoicePart = row.Invoice ? row.Invoice->InvoiceData() : nullptr;
        row.Sale = dynamic_cast<const TSaleDocument*>(document);
        SetTotals(row, document->Lines());
        row.CurrencyCode = DocumentCurrencyText(context, *document);
        if (row.Sale) {
          row.PaymentMode = PaymentModeText(*row.Sale);
          row.DueDate = MaturityDateText(*row.Sale);
        }
        // Runs after the totals, currency and payment texts are set and before any column is read.
        // The line fields are not filled yet, and SetLine overwrites them for each row.
        if (prepare) prepare(row);
        // The document's values are taken on its first row and repeated on the others.
        bool first = true;
        // With three lines this makes three rows if each line was requested, and otherwise one row
        // showing the first line. For a document without lines, noLines decides between one row
        // with a null line and no row.
        ForLineRows(document->Lines(), eachLine, noLines, [&](const TBasicDataObject* line) {
          SetLine(row, line);
          for (std::size_t c = 0; c < columns.Count(); ++c) {
            if (perLine[c]) {
              // Each row appends exactly one value per column, in column order, because the flat
              // list of values is cut into rows by the number of columns.
              AppendSelectValue(context, columns.At(c).Value(row));
              continue;
            }
            if (first) documentValues[c] = columns.At(c).Value(row);
            AppendSelectValue(context, documentValues[c]);
          }
          // Cleared only after the whole column loop. Clearing it earlier would leave later
          // columns with the texts of the previous document, since documentValues is shared by the
          // whole walk.
          first = false;
        });
      },
      kRowFetch);
}

} // namespace Queries

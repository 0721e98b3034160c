// The walk and the shared columns of the CSV lists of documents with lines.
#include "core/queries/csv_document_rows.h"

#include "core/data/basic_document.h"
#include "core/data/basic_invoice.h"
#include "core/data/crt_document.h"
#include "core/data/crt_invoice.h"
#include "core/data/customer.h"
#include "core/data/daily_report.h"
#include "core/data/goods_notes.h"
#include "core/data/gross_only_records.h"
#include "core/data/payment_terms.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/data/reg_invoice_record.h"
#include "core/data/regular_invoice_records_list.h"
#include "core/data/rr_invoice.h"
#include "core/data/sale_document.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/property_index.h"
#include "core/queries/invoice_values.h"
#include "core/queries/list_readings.h"
#include "core/queries/select_texts.h"
#include "core/queries/stored_document.h"
#include "core/queries/stored_goods_note.h"
#include "core/queries/stored_invoice.h"
#include "core/storage/db_storage.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace Queries {

using namespace Qmdataspace;

// Supplies the column building blocks of the CSV lists and turns stored documents into rows of
// those columns. A list joins blocks into a table and calls WriteCsvRows, which sets up a
// TCsvRowWriter and hands it to the reading held by the context. WriteStoredCsvRows, which takes
// the same arguments, fills one TCsvRow per document; the writer then has the line fields replaced
// for each row and asks every per-line column for its text. Other columns are asked once per
// document and repeated, a split decided by column id in IsLineColumn.
TCsvColumn CsvColumn(uint16_t id, uint32_t type, std::string_view key, std::function<std::string(const TCsvRow&)> value,
                     TColumnCondition condition) {
  return {id, type, key, std::move(value), std::move(condition)};
}

TCsvColumns JoinColumns(std::initializer_list<TCsvColumns> pieces) {
  TCsvColumns joined;
  // The pieces are appended in the order given, which becomes the order of the columns.
  for (const TCsvColumns& piece : pieces) joined.insert(joined.end(), piece.begin(), piece.end());
  return joined;
}

// Never null, because the row holds the header by reference. The invoice and sale parts below can
// be null, and PartColumn then writes an empty text.
const TBasicDataObject* DataPartOf(const TCsvRow& row) { return &row.Data; }
const TBasicDataObject* InvoicePartOf(const TCsvRow& row) { return row.InvoicePart; }
const TBasicDataObject* SalePartOf(const TCsvRow& row) { return row.SalePart; }

TCsvColumn PartColumn(uint16_t id, uint32_t type, std::string_view key, TPartOf part, TColumnCondition condition) {
  // The id is used twice, as the id of the column and as the property read from the part, so this
  // suits only columns named after a stored property.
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
         const TBasicDocumentData& data = row.Data;
         // A stored duplicate date counts only while the duplicate mark is set. Otherwise the zero
         // date is formatted, so the cell goes through DateText in both cases.
         return DateText(data.Duplicate.Value() ? data.DuplicateDate.Value() : TDateTime(0));
       })}});
}

TCsvColumn CurrencyColumn(uint16_t id, std::string_view key, TColumnCondition condition) {
  // The code was already looked up when the row was set up, so this only copies the text.
  return {id, ctSelectText, key, [](const TCsvRow& row) { return row.CurrencyCode; }, std::move(condition)};
}

const TCustomer* IssuerOf(const TCsvRow& row) { return row.Issuer; }
const TCustomer* RecipientOf(const TCsvRow& row) { return row.Recipient; }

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
  // The order is a contract with TPartyColumnIds: index 0 is the name, 1 the address and 2 the tax
  // number in Ids, Types and Keys alike. A caller that lists them otherwise puts values under the
  // wrong captions.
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

std::string UnitPriceText(const TProduct& product, Currency price, bool shown) {
  return AmountWithDecimals(shown ? price : Currency(), PriceDecimalsOf(product));
}

namespace {

// A column of the row's product; the empty text without one.
TCsvColumn ProductColumn(uint16_t id, uint32_t type, std::string_view key, std::string (*value)(const TProduct&)) {
  // The null check here is what lets the passed functions take the product by reference. They are
  // plain function pointers, so they cannot capture anything.
  return {id, type, key, [value](const TCsvRow& row) { return row.Product ? value(*row.Product) : std::string(); }};
}

// A column of an invoice line (a full line with net, VAT and gross); the empty text for another.
TCsvColumn InvoiceLineColumn(uint16_t id, uint32_t type, std::string_view key, std::string (*value)(const TCsvRow&)) {
  // Both checks are needed: FullLine says only that the line is of the full kind, while the price
  // functions dereference row.Product.
  return {id, type, key,
          [value](const TCsvRow& row) { return row.FullLine && row.Product ? value(row) : std::string(); }};
}

} // namespace

const TLineColumnIds kInvoiceLineIds = {REGINVOICERECORD_PRODUCT,      REGINVOICERECORD_QUANTITY,
                                        REGINVOICERECORD_NET_AMOUNT,   REGINVOICERECORD_TAX_AMOUNT,
                                        REGINVOICERECORD_GROSS_AMOUNT, "REGINVOICERECORD_PRODUCT",
                                        "REGINVOICERECORD_QUANTITY",   "REGINVOICERECORD_NET_AMOUNT",
                                        "REGINVOICERECORD_TAX_AMOUNT", "REGINVOICERECORD_GROSS_AMOUNT"};

TCsvColumn ProductNameColumn(uint16_t id, std::string_view key) {
  return ProductColumn(id, ctVarchar, key, [](const TProduct& p) { return PropertyText(p.Name); });
}

TCsvColumn QuantityColumn(uint16_t id, std::string_view key) {
  // Depends on the line and not on its product, so a line whose product is null still shows its
  // quantity.
  return {id, ctDouble, key, [](const TCsvRow& row) { return row.HasLine ? NumberText(row.Quantity) : std::string(); }};
}

TCsvColumn UnitColumn() {
  return ProductColumn(PRODUCT_UNIT_TYPE, ctVarchar, "PRODUCT_UNIT_TYPE",
                       [](const TProduct& p) { return PropertyText(p.UnitType); });
}

TCsvColumn SymbolColumn() {
  return ProductColumn(PRODUCT_SYMBOL, ctVarchar, "PRODUCT_SYMBOL",
                       [](const TProduct& p) { return PropertyText(p.Symbol); });
}

TCsvColumn DiscountColumn() {
  // A line that carries no discount, such as one with product and quantity only, shows the number
  // 0; the cell is empty only in a row without a line.
  return {PRODUCT_DISCOUNT, ctDouble, "PRODUCT_DISCOUNT",
          [](const TCsvRow& row) { return row.HasLine ? NumberText(row.Discount) : std::string(); }};
}

TCsvColumn TaxRateColumn(uint32_t type) {
  // The caller's type changes only how the column is declared; the text is the same for all types.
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
                          // The net price is replaced by zero only when the line is calculated
                          // from gross. With icmNone both this and the gross price are shown.
                          return UnitPriceText(*row.Product, row.Product->NetPrice.Value(),
                                               row.CalcMode != icmFromGross);
                        }),
      InvoiceLineColumn(PRODUCT_GROSS_PRICE, ctCurrency, "PRODUCT_GROSS_PRICE",
                        [](const TCsvRow& row) {
                          // The mirror case: a line calculated from net shows its net price and a
                          // zero gross price.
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

TCsvColumns TotalColumns(const TTotalColumnIds& ids) {
  return {{ids.Net, ctCurrency, ids.NetKey, [](const TCsvRow& row) { return AmountText(row.Net); }},
          {ids.Tax, ctCurrency, ids.TaxKey, [](const TCsvRow& row) { return AmountText(row.Tax); }},
          {ids.Gross, ctCurrency, ids.GrossKey, [](const TCsvRow& row) { return AmountText(row.Gross); }}};
}

// Index 2 relies on TotalColumns returning net, VAT, gross in that order; reordering them there
// would silently change this column.
TCsvColumn GrossTotalColumn() { return TotalColumns(kInvoiceTotalIds)[2]; }

TCsvColumn RemarksColumn() {
  return PartColumn(BASICDOCUMENTDATA_REMARKS, ctText, "BASICDOCUMENTDATA_REMARKS", DataPartOf);
}

TCsvColumns PaymentColumns() {
  // Both texts are filled only for documents with a sale part and stay empty for others.
  return {CsvColumn(PAYMENTTERMS_MODE, ctSelectText, "PAYMENTTERMS_MODE",
                    [](const TCsvRow& row) { return row.PaymentMode; }),
          CsvColumn(PAYMENTTERMS_DATE, ctDate, "PAYMENTTERMS_DATE", [](const TCsvRow& row) { return row.DueDate; })};
}

namespace {

// The ids of the columns whose values come from the row's line (its product, quantity, prices,
// amounts and texts); every other column is the document's, the same on all its rows.
bool IsLineColumn(uint32_t id) {
  // A new column that reads the row's line has to be entered here. If it is left out, the writer
  // takes its text from the document's first row and repeats it on every further line.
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

} // namespace

// Context and columns are kept by reference and must outlive the writer. FPerLine and
// FDocumentValues have one entry per column, so the same index works in all three tables.
TCsvRowWriter::TCsvRowWriter(TSelectContext& context, const TDeclaredColumns<TCsvRow>& columns, TNoLinesRow noLines)
    : FContext(context), FColumns(columns), FEachLine(EachLineRequested(context.Params)), FNoLines(noLines),
      FPerLine(columns.Count()), FDocumentValues(columns.Count()) {
  // Settled once here, so the search through the id list is not repeated for each cell.
  for (std::size_t c = 0; c < columns.Count(); ++c) FPerLine[c] = IsLineColumn(columns.At(c).Id);
}

void TCsvRowWriter::Write(TCsvRow& row, uint32_t lines,
                          const std::function<void(TCsvRow& row, int64_t line)>& setLine) {
  // Leaves before any value is appended, so the document adds nothing to the result.
  if (lines == 0 && FNoLines == TNoLinesRow::None) return;
  bool first = true;
  const int64_t count = lines == 0 ? 1 : (FEachLine ? lines : 1);
  for (int64_t i = 0; i < count; ++i) {
    // Has to come before the columns are read: the same row object serves all lines, and the
    // column functions see whatever its line fields hold now.
    setLine(row, lines == 0 ? -1 : i);
    for (std::size_t c = 0; c < FColumns.Count(); ++c) {
      // Values are appended in column order, so line and document values have to be mixed in this
      // one loop and not written in two passes.
      if (FPerLine[c]) {
        AppendSelectValue(FContext, FColumns.At(c).Value(row));
        continue;
      }
      // The stored texts survive from one document to the next; refilling them on the first row
      // keeps the previous document's values out of this one.
      if (first) FDocumentValues[c] = FColumns.At(c).Value(row);
      AppendSelectValue(FContext, FDocumentValues[c]);
    }
    first = false;
  }
}

namespace {

// What kind of line a document read in place has: a full invoice line (net, VAT and gross by
// its calculation mode), one priced by its gross price alone, or a product and quantity only.
enum class TStoredLineKind { Full, GrossOnly, Plain };

// Sets the row's line values from a line read in place (none for null).
void SetStoredLine(TCsvRow& row, const TStoredLine* line, TStoredLineKind kind, TCalcMode mode = icmNone) {
  // Every field set here is also reset when there is no line or the kind lacks it, since the row
  // is reused and an old value would show up on the next line. Correction is not touched.
  row.HasLine = line != nullptr;
  row.FullLine = line && kind == TStoredLineKind::Full;
  row.GrossOnly = line && kind == TStoredLineKind::GrossOnly;
  row.Product = line ? line->Product : nullptr;
  row.Quantity = line ? line->Quantity : 0;
  // Only a full line has a calculation mode; for the other kinds the argument is ignored.
  row.CalcMode = row.FullLine ? mode : icmNone;
  // FullLine implies a line, so the pointer is not null in this branch. A line priced by gross
  // alone leaves Amounts at zero and uses GrossAmount below.
  row.Amounts = row.FullLine ? line->Amounts : TLineAmounts{};
  row.Discount = line && kind != TStoredLineKind::Plain ? line->Discount : 0;
  row.GrossAmount = row.GrossOnly ? line->Amounts.Gross : Currency();
}

// The line of the row's index among `lines`; null for the row without a line (-1).
const TStoredLine* LineAt(const std::vector<TStoredLine>& lines, int64_t index) {
  // The pointer leads into the vector, so it is good only until the lines are read anew.
  return index < 0 ? nullptr : &lines[static_cast<std::size_t>(index)];
}

// The rows of a stored invoice-family document read in place; the values are those its working
// copy gives.
void WriteStoredDocumentRows(TSelectContext& context, const TStoredInvoice& invoice, TCsvRowWriter& writer,
                             const TDocumentPrepare& prepare) {
  // Without a stored header there is no row at all, not even one with empty line columns; the
  // row's Data reference is bound to the header next.
  if (!invoice.HeaderStored) return;
  // The row borrows from `invoice` and owns none of its parts, so all its rows must be written
  // before the next document is read into that object.
  TCsvRow row{context, invoice.Id, *invoice.Header};
  row.InvoicePart = invoice.InvoicePart;
  row.SalePart = invoice.SalePart;
  row.Issuer = invoice.Seller;
  row.Recipient = invoice.Purchaser;
  row.CorrectionPart = invoice.CorrectionPart;
  row.NotePart = invoice.NotePart;
  row.ReportPart = invoice.ReportPart;
  row.RRPart = invoice.RRPart;
  // Other documents keep both amounts at zero.
  if (invoice.RRPart) {
    row.FundAmount = invoice.FundAmount;
    row.Payable = invoice.Payable;
  }
  row.Net = invoice.Net;
  row.Tax = invoice.Tax;
  row.Gross = invoice.Gross;
  row.CurrencyCode = DocumentCurrencyText(context, invoice.Header);
  // Only sale documents have their terms read; the due date is worked out from the terms and the
  // issue date.
  if (invoice.SalePart) {
    row.PaymentMode = PaymentModeText(invoice.Terms);
    row.DueDate = TermsMaturityDateText(invoice.Terms, invoice.Header->DateOfIssue.Value());
  }
  // Runs once the parts and totals are in place, so it can use or replace them, and before the
  // first row, where the document's values are taken.
  if (prepare) prepare(row);
  // A correcting invoice has its lines in CorrectionLines and not in Lines, hence the separate
  // branch and its early return.
  if (invoice.Type == otCrtInvoice) {
    writer.Write(row, static_cast<uint32_t>(invoice.CorrectionLines.size()), [&](TCsvRow& r, int64_t index) {
      const TStoredCorrectionLine* line =
          index < 0 ? nullptr : &invoice.CorrectionLines[static_cast<std::size_t>(index)];
      // Clears the ordinary line values first; called any later, it would wipe HasLine and Product
      // again. FullLine stays false, so the price and amount columns made by InvoiceLineColumn are
      // empty for corrections, whose figures are reached through Correction.
      SetStoredLine(r, nullptr, TStoredLineKind::Plain);
      r.HasLine = line != nullptr;
      r.Product = line ? line->After : nullptr;
      r.Correction = line;
    });
    return;
  }
  // One kind holds for all lines of the document.
  const TStoredLineKind kind = invoice.GrossOnly ? TStoredLineKind::GrossOnly : TStoredLineKind::Full;
  writer.Write(row, static_cast<uint32_t>(invoice.Lines.size()),
               [&](TCsvRow& r, int64_t index) { SetStoredLine(r, LineAt(invoice.Lines, index), kind, invoice.Mode); });
}

// The rows of a stored goods note read in place; the values are those its working copy gives.
void WriteStoredNoteRows(TSelectContext& context, uint32_t id, const TStoredNote& note, TCsvRowWriter& writer,
                         const TDocumentPrepare& prepare) {
  TCsvRow row{context, id, *note.Header};
  row.InventoryPart = note.InventoryPart;
  row.Issuer = note.Issuer;
  row.Recipient = note.Recipient;
  row.Net = note.Totals.Net;
  row.Tax = note.Totals.Tax;
  row.Gross = note.Totals.Gross;
  row.CurrencyCode = DocumentCurrencyText(context, note.Header);
  if (prepare) prepare(row);
  writer.Write(row, static_cast<uint32_t>(note.Lines.size()), [&](TCsvRow& r, int64_t index) {
    // Dispatched notes have priced lines with net, VAT and gross. Lines of other notes carry only
    // product and quantity, so their mode is dropped and their discount is 0.
    SetStoredLine(r, LineAt(note.Lines, index), note.Dispatched ? TStoredLineKind::Full : TStoredLineKind::Plain,
                  note.CalcMode);
  });
}

} // namespace

void WriteStoredCsvRows(TSelectContext& context, TObjectType documentType, const TDataPartFilter& filter,
                        TCsvRowWriter& writer, const TDocumentPrepare& prepare) {
  const std::unique_ptr<TNewParts> invoiceParts = StoredInvoiceNewParts();
  // Refilled for each document, as is `note` below; this works because the rows are written inside
  // the callback, before the next read.
  TStoredInvoice invoice;
  const bool notes = documentType == otGoodsDispatchedNote || documentType == otGoodsReceivedNote;
  // Null for tables that hold no goods notes, which also switches off the second reading in the
  // callback.
  const std::unique_ptr<const TNewNotes> newNotes = notes ? std::make_unique<const TNewNotes>() : nullptr;
  TStoredNote note;
  // The tables hold the classes of ReadStoredInvoice and ReadStoredGoodsNote only; any other
  // object gives no row, as its copy (of the same class) gives none.
  ListStoredDocumentRows(context, documentType, TDateRange::Read(context.Params), filter,
                         [&](const TBasicDataObject& stored, TSelectValues&) {
                           // The invoice reading is tried first, and only when it declines the
                           // object is the goods note reading asked. The callback's second
                           // argument goes unused, because the writer appends the values to the
                           // context itself.
                           if (ReadStoredInvoice(context, stored, *invoiceParts, invoice))
                             WriteStoredDocumentRows(context, invoice, writer, prepare);
                           else if (newNotes && ReadStoredGoodsNote(context, stored, *newNotes, /*amounts=*/true, note))
                             WriteStoredNoteRows(context, stored.Id(), note, writer, prepare);
                         });
}

void WriteCsvRows(TSelectContext& context, TObjectType documentType, const TDataPartFilter& filter, TNoLinesRow noLines,
                  const TDeclaredColumns<TCsvRow>& columns, const TDocumentPrepare& prepare) {
  TCsvRowWriter writer(context, columns, noLines);
  // The context's reading decides how documents are fetched. It gets the writer by reference, and
  // the writer ends with this call, so it must not be kept.
  context.Readings.CsvDocuments(context, documentType, filter, writer, prepare);
}

} // namespace Queries

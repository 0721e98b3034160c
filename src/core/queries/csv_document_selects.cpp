// Selects 51-55: the CSV lists of margin invoices, receipts, correcting invoices, correcting notes
// and daily reports; every document but a correcting note gives one row per invoice or per line.
#include "core/data/crt_invoice.h"
#include "core/data/daily_report.h"
#include "core/data/gross_only_records.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/property_index.h"
#include "core/objects/select_ids.h"
#include "core/queries/csv_document_rows.h"
#include "core/queries/select_executor.h"
#include "core/queries/select_texts.h"
#include "core/queries/stored_invoice.h"

#include <array>

namespace Queries {

namespace {

using namespace Qmdataspace;

// Builds the CSV lists of five document types and runs them. A list is a sequence of columns, and
// a column joins an id, a type and a key to a function that reads its text from a TCsvRow. The row
// carries pointers to the document's parts and to its line; the functions written out here give an
// empty text when the pointer they need is null. RunDocumentCsvList takes a column function and a
// table as template arguments, declares the columns in the context and hands them to WriteCsvRows.
// The block table at the end ties the select ids to these instantiations.
const TBasicDataObject* CorrectionPartOf(const TCsvRow& row) { return row.CorrectionPart; }
const TBasicDataObject* NotePartOf(const TCsvRow& row) { return row.NotePart; }

// The header of the margin invoice and receipt lists: number, dates, currency, agreement, parties.
TCsvColumns GrossOnlyHeader(bool withDateOfSale) {
  // Stays empty for receipts, so the join adds nothing in its place and the columns after it move
  // up by one.
  TCsvColumns dateOfSale;
  if (withDateOfSale)
    dateOfSale.push_back(
        PartColumn(SALEDOCUMENTDATA_DATE_OF_SALE, ctDate, "SALEDOCUMENTDATA_DATE_OF_SALE", SalePartOf));
  // The order of the groups is the order of the columns in the result, which the tests compare id
  // by id; a new column changes the position of those behind it.
  return JoinColumns(
      {NumberDatesAndDuplicate(),
       dateOfSale,
       {CurrencyColumn(),
        PartColumn(BASICDOCUMENTDATA_EXCHANGE_RATE, ctDouble, "BASICDOCUMENTDATA_EXCHANGE_RATE", DataPartOf),
        PartColumn(BASICDOCUMENTDATA_AGREEMENT, ctVarchar, "BASICDOCUMENTDATA_AGREEMENT", DataPartOf)},
       IssuerColumns(),
       RecipientColumns()});
}

// The unit price (the product's gross price with its price decimals) and the amount of a line
// priced by its gross price.
TCsvColumns GrossOnlyPriceAndAmount(uint16_t priceId, std::string_view priceKey, uint16_t amountId,
                                    std::string_view amountKey) {
  // The two lists differ in ids and keys but not in how the texts are made. The callers pass
  // literals as keys, which live as long as the static lists that hold the columns.
  return {{priceId, ctCurrency, priceKey,
           [](const TCsvRow& row) {
             // The price follows the product's own decimals while the amount does not: 12.50 at
             // four decimals is written "12.5000" as a price and "12.5" as the amount of one
             // piece. The price needs both the gross-only record and the product, so a row lacking
             // either gets an empty text and keeps its place in the list.
             return row.GrossOnly && row.Product ? UnitPriceText(*row.Product, row.Product->GrossPrice.Value())
                                                 : std::string();
           }},
          {amountId, ctCurrency, amountKey,
           [](const TCsvRow& row) { return row.GrossOnly ? AmountText(row.GrossAmount) : std::string(); }}};
}

// Built on the first call and then shared, so the reference stays valid for later runs. The VAT
// rate is asked for as ctVarchar here, and the tests check that its declared type differs from the
// one in select 46.
const TCsvColumns& MarginInvoiceCsvColumns() {
  static const TCsvColumns columns = JoinColumns({
      GrossOnlyHeader(/*withDateOfSale=*/true),
      {ProductNameColumn(), QuantityColumn(), UnitColumn(), SymbolColumn(), DiscountColumn()},
      GrossOnlyPriceAndAmount(MARGININVOICERECORD_PRICE, "MARGININVOICERECORD_PRICE", MARGININVOICERECORD_AMOUNT,
                              "MARGININVOICERECORD_AMOUNT"),
      {TaxRateColumn(ctVarchar), GrossTotalColumn(), RemarksColumn()},
      PaymentColumns(),
  });
  return columns;
}

// The margin invoice list less three columns, the date of sale, the symbol and the VAT rate: 22
// columns instead of 25.
const TCsvColumns& ReceiptCsvColumns() {
  static const TCsvColumns columns = JoinColumns({
      GrossOnlyHeader(/*withDateOfSale=*/false),
      {ProductNameColumn(), QuantityColumn(), UnitColumn(), DiscountColumn()},
      GrossOnlyPriceAndAmount(RECEIPTRECORD_PRICE, "RECEIPTRECORD_PRICE", RECEIPTRECORD_AMOUNT, "RECEIPTRECORD_AMOUNT"),
      {GrossTotalColumn(), RemarksColumn()},
      PaymentColumns(),
  });
  return columns;
}

// A column of a correction line; the empty text for another line.
TCsvColumn CorrectionLineColumn(uint16_t id, uint32_t type, std::string_view key,
                                std::string (*value)(const TStoredCorrectionLine&)) {
  // The value function is a plain function pointer, so the lambdas passed in can't capture
  // anything. It is copied into the column's own lambda, which outlives this call. The null test
  // stands here once, so the value functions may take the line by reference.
  return {id, type, key,
          [value](const TCsvRow& row) { return row.Correction ? value(*row.Correction) : std::string(); }};
}

// Uses the ids of ordinary invoice lines for differences: a quantity of 5 before and 3 after the
// correction gives "-2" under REGINVOICERECORD_QUANTITY. The amounts come ready in line.Amounts,
// already chosen by calculation mode. The name and title are read through line.Record, so a stored
// correction line must have its record set.
const TCsvColumns& CrtInvoiceCsvColumns() {
  static const TCsvColumns columns = JoinColumns({
      NumberDatesAndDuplicate(),
      {
          PartColumn(BASICINVOICEDATA_VAT_DATE, ctDate, "BASICINVOICEDATA_VAT_DATE", InvoicePartOf),
          PartColumn(CRTDOCUMENTDATA_CI_DATE_OF_SALE, ctDate, "CRTDOCUMENTDATA_CI_DATE_OF_SALE", CorrectionPartOf),
          PartColumn(CRTDOCUMENTDATA_CI_SERIAL_NO, ctVarchar, "CRTDOCUMENTDATA_CI_SERIAL_NO", CorrectionPartOf),
          CurrencyColumn(),
          PartColumn(BASICDOCUMENTDATA_EXCHANGE_RATE, ctDouble, "BASICDOCUMENTDATA_EXCHANGE_RATE", DataPartOf),
          PartColumn(BASICINVOICEDATA_REVERSE_CHARGE, ctBoolean, "BASICINVOICEDATA_REVERSE_CHARGE", InvoicePartOf),
          PartColumn(BASICINVOICEDATA_SIMPLIFIED, ctBoolean, "BASICINVOICEDATA_SIMPLIFIED", InvoicePartOf),
      },
      IssuerColumns(),
      RecipientColumns(),
      {
          CorrectionLineColumn(REGINVOICERECORD_PRODUCT, ctVarchar, "REGINVOICERECORD_PRODUCT",
                               [](const TStoredCorrectionLine& line) { return PropertyText(line.Record->Name); }),
          CorrectionLineColumn(REGINVOICERECORD_QUANTITY, ctDouble, "REGINVOICERECORD_QUANTITY",
                               [](const TStoredCorrectionLine& line) { return NumberText(line.QuantityDifference); }),
          UnitColumn(),
          CorrectionLineColumn(CRTINVOICERECORD_TITLE, ctVarchar, "CRTINVOICERECORD_TITLE",
                               [](const TStoredCorrectionLine& line) { return PropertyText(line.Record->Title); }),
          CorrectionLineColumn(REGINVOICERECORD_NET_AMOUNT, ctCurrency, "REGINVOICERECORD_NET_AMOUNT",
                               [](const TStoredCorrectionLine& line) { return AmountText(line.Amounts.Net); }),
          CorrectionLineColumn(REGINVOICERECORD_TAX_AMOUNT, ctCurrency, "REGINVOICERECORD_TAX_AMOUNT",
                               [](const TStoredCorrectionLine& line) { return AmountText(line.Amounts.Tax); }),
          CorrectionLineColumn(REGINVOICERECORD_GROSS_AMOUNT, ctCurrency, "REGINVOICERECORD_GROSS_AMOUNT",
                               [](const TStoredCorrectionLine& line) { return AmountText(line.Amounts.Gross); }),
      },
      TotalColumns(kInvoiceTotalIds),
      {RemarksColumn()},
  });
  return columns;
}

// Has no line columns, which is why the block table runs it with TNoLinesRow::EmptyLine; with the
// default None a note would give no row at all. The two texts may hold line breaks and are
// declared ctText.
const TCsvColumns& CrtNoteCsvColumns() {
  static const TCsvColumns columns = JoinColumns({
      NumberDatesAndDuplicate(),
      {PartColumn(CRTDOCUMENTDATA_CI_SERIAL_NO, ctVarchar, "CRTDOCUMENTDATA_CI_SERIAL_NO", CorrectionPartOf)},
      IssuerColumns(),
      RecipientColumns(),
      {
          PartColumn(CRTNOTEDATA_INCORRECT_DATA, ctText, "CRTNOTEDATA_INCORRECT_DATA", NotePartOf),
          PartColumn(CRTNOTEDATA_CORRECTED_DATA, ctText, "CRTNOTEDATA_CORRECTED_DATA", NotePartOf),
      },
  });
  return columns;
}

// Has issuer columns but no recipient, and puts the currency and exchange rate after the issuer,
// where the other invoice lists have them before.
const TCsvColumns& DailyReportCsvColumns() {
  static const TCsvColumns columns = JoinColumns({
      NumberDatesAndDuplicate(),
      {
          PartColumn(BASICINVOICEDATA_VAT_DATE, ctDate, "BASICINVOICEDATA_VAT_DATE", InvoicePartOf),
          // The day whose sales the report sums up stands under the date of sale.
          CsvColumn(SALEDOCUMENTDATA_DATE_OF_SALE, ctDate, "SALEDOCUMENTDATA_DATE_OF_SALE",
                    [](const TCsvRow& row) {
                      // Read from the report part, not through SalePartOf as in the margin invoice
                      // list, though both lists use the same column id.
                      return row.ReportPart ? PropertyText(row.ReportPart->DateOfSale) : std::string();
                    }),
      },
      IssuerColumns(),
      {
          CurrencyColumn(),
          PartColumn(BASICDOCUMENTDATA_EXCHANGE_RATE, ctDouble, "BASICDOCUMENTDATA_EXCHANGE_RATE", DataPartOf),
      },
      InvoiceLineColumns(kInvoiceLineIds),
      TotalColumns(kInvoiceTotalIds),
      {RemarksColumn()},
  });
  return columns;
}

// A list of one table's documents with a number; a document without lines gives no row unless
// the list has no line columns.
template <const TCsvColumns& (*Columns)(), TObjectType Table, TNoLinesRow NoLines = TNoLinesRow::None>
void RunDocumentCsvList(TSelectContext& context) {
  // The columns are declared before any row is written: the values form one flat list, and a
  // reader splits it into rows by the number of columns.
  const TDeclaredColumns<TCsvRow> columns(context, Columns());
  // The empty first member sets no document kind, as the table alone picks the documents here.
  // Numbers made of blanks count as missing, so a document numbered " " is left out.
  WriteCsvRows(context, Table, TDataPartFilter{{}, /*SkipBlankNumber=*/true}, NoLines, columns);
}

// The size is written out and must match the entries: with fewer of them the array would end in
// blocks without a function. Correcting notes are the one entry that overrides the default for
// documents without lines.
const std::array<TSelectBlock, 5> kCsvDocumentBlocks = {{
    {siMarginInvoicesCsv, RunDocumentCsvList<MarginInvoiceCsvColumns, otMarginInvoice>},
    {siReceiptsCsv, RunDocumentCsvList<ReceiptCsvColumns, otReceipt>},
    {siCrtInvoicesCsv, RunDocumentCsvList<CrtInvoiceCsvColumns, otCrtInvoice>},
    {siCrtNotesCsv, RunDocumentCsvList<CrtNoteCsvColumns, otCrtNote, TNoLinesRow::EmptyLine>},
    {siDailyReportsCsv, RunDocumentCsvList<DailyReportCsvColumns, otDailyReport>},
}};

} // namespace

// The span points into the array above, which lives as long as the program, so the caller may keep
// it.
std::span<const TSelectBlock> DocumentCsvSelectBlocks() { return kCsvDocumentBlocks; }

} // namespace Queries

// The rows of the CSV lists of documents with lines: one row per document (its first line) or per
// line, the document's header, parties and totals repeated on each, and the columns those lists
// share.
#pragma once

#include "core/base/money.h"
#include "core/data/reg_invoice_record.h"
#include "core/queries/document_walk.h"
#include "core/queries/invoice_columns.h"
#include "core/queries/select_frame.h"
#include "core/queries/shared_column_ids.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class TBasicDataObject;

namespace Qmdataspace {
class TBasicDocument;
class TBasicDocumentData;
class TBasicInvoice;
class TBasicInvoiceData;
class TCustomer;
class TDailyReportData;
class TProduct;
class TRRInvoiceData;
class TSaleDocument;
} // namespace Qmdataspace

namespace Queries {

// The column ids of the CSV lists that stand for no stored property (with those they share with
// the invoice lists, in invoice_columns.h).
enum TCsvListColumn : uint16_t {
  REGINVOICERECORD_TAX_AMOUNT = 216,
  REGINVOICERECORD_GROSS_AMOUNT = 217,
  RECEIPTRECORD_PRICE = 455,
  RECEIPTRECORD_AMOUNT = 456,
  MARGININVOICERECORD_PRICE = 565,
  MARGININVOICERECORD_AMOUNT = 566,
  GDNRECORD_NET_AMOUNT = 1615,
  GDNRECORD_TAX_AMOUNT = 1616,
  GDNRECORD_GROSS_AMOUNT = 1617,
  GDN_CURRENCY = 1668,
  GDN_RECIPIENT_NAME = 1669,
  GDN_RECIPIENT_ADDRESS = 1670,
  GDN_RECIPIENT_NIP = 1671,
  GRN_SUPPLIER_NAME = 1714,
  GRN_SUPPLIER_ADDRESS = 1715,
  GRN_SUPPLIER_NIP = 1716,
  BASICDOCUMENT_RECIPIENT_PESEL = 1839,
  BASICDOCUMENT_RECIPIENT_ACCOUNT = 1840,
  BASICDOCUMENT_RECIPIENT_ID = 1841,
  BASICDOCUMENT_RECIPIENT_ID_ISSUER = 1842,
  BASICDOCUMENT_RECIPIENT_ID_DATE = 1843,
  BASICINVOICE_CURRENCY = 1876,
};

struct TStoredCorrectionLine;

// One row: the document's id and parts,
// what is computed once for it, and the values of the row's line (none in the one row of a
// document without lines).
struct TCsvRow {
  const TSelectContext& Context;
  uint32_t Id = 0;
  const Qmdataspace::TBasicDocumentData& Data;
  const Qmdataspace::TBasicInvoiceData* InvoicePart = nullptr; // invoice-family documents
  const TBasicDataObject* SalePart = nullptr;                  // sale documents
  const TBasicDataObject* InventoryPart = nullptr;             // goods notes
  const Qmdataspace::TCustomer* Issuer = nullptr;              // the header's seller
  const Qmdataspace::TCustomer* Recipient = nullptr;           // the header's purchaser
  const TBasicDataObject* CorrectionPart = nullptr;            // corrections: the corrected invoice's part
  const TBasicDataObject* NotePart = nullptr;                  // correcting notes: the wordings
  const Qmdataspace::TDailyReportData* ReportPart = nullptr;   // daily reports
  // An RR invoice: its data part, its fund contribution and the amount due.
  const Qmdataspace::TRRInvoiceData* RRPart = nullptr;
  Currency FundAmount{}, Payable{};
  Currency Net{}, Tax{}, Gross{}; // the document's totals
  // The texts of the currency code and, for a sale document, its payment mode and due date,
  // looked up once for all rows of the document.
  std::string CurrencyCode{}, PaymentMode{}, DueDate{};
  bool FiscalReceipt = false;
  bool HasLine = false; // a line of a stock-managing document
  double Quantity = 0;  // its quantity
  // A corrected line: its name, title, quantity difference and amounts.
  const TStoredCorrectionLine* Correction = nullptr;
  const Qmdataspace::TProduct* Product = nullptr; // the line's product (a correction's after state)
  // A full invoice line (net, VAT and gross) with its calculation mode and amounts, each found once.
  bool FullLine = false;
  // A line priced by its gross price alone, with its amount.
  bool GrossOnly = false;
  Currency GrossAmount{};
  Qmdataspace::TCalcMode CalcMode = Qmdataspace::icmNone;
  Qmdataspace::TLineAmounts Amounts{};
  double Discount = 0; // the line's effective discount
};

using TCsvColumn = TColumn<TCsvRow>;
using TCsvColumns = std::vector<TCsvColumn>;

// A column of a value computed from the row.
TCsvColumn CsvColumn(uint16_t id, uint32_t type, std::string_view key, std::function<std::string(const TCsvRow&)> value,
                     TColumnCondition condition = {});

// The pieces of a column table, one after the other.
TCsvColumns JoinColumns(std::initializer_list<TCsvColumns> pieces);

// A column of the text form of the property of the same id in a part the row names (the empty
// text when the document lacks the part).
using TPartOf = const TBasicDataObject* (*)(const TCsvRow& row);
const TBasicDataObject* DataPartOf(const TCsvRow& row);
const TBasicDataObject* InvoicePartOf(const TCsvRow& row);
const TBasicDataObject* SalePartOf(const TCsvRow& row);
TCsvColumn PartColumn(uint16_t id, uint32_t type, std::string_view key, TPartOf part, TColumnCondition condition = {});

// Number and issue date, and the same with the duplicate date (the empty date unless the
// document is a duplicate).
TCsvColumns NumberAndIssueDate();
TCsvColumns NumberDatesAndDuplicate();

// The ISO code of the document's currency; empty when no currency has its id.
TCsvColumn CurrencyColumn(uint16_t id = BASICINVOICE_CURRENCY, std::string_view key = "BASICINVOICE_CURRENCY",
                          TColumnCondition condition = {});

// The name, address and tax number of a party under three column ids.
struct TPartyColumnIds {
  uint16_t Ids[3];
  uint32_t Types[3];
  std::string_view Keys[3];
};
using TPartyOf = const Qmdataspace::TCustomer* (*)(const TCsvRow& row);
const Qmdataspace::TCustomer* IssuerOf(const TCsvRow& row);
const Qmdataspace::TCustomer* RecipientOf(const TCsvRow& row);
// The text form of one property of the party; the empty text without the party.
TCsvColumn PartyColumn(uint16_t id, uint32_t type, std::string_view key, TPartyOf party, uint16_t property,
                       TColumnCondition condition = {});
TCsvColumns PartyColumns(const TPartyColumnIds& ids, TPartyOf party);
TCsvColumns IssuerColumns();
TCsvColumns RecipientColumns();

// The columns of an invoice line: product name, quantity, unit, symbol, discount, the unit
// prices by the line's calculation mode, VAT rate and the line's net, VAT and gross amounts,
// under the ids of a list's own name, quantity and amount columns. Empty texts without a line.
struct TLineColumnIds {
  uint16_t Name, Quantity, Net, Tax, Gross;
  std::string_view NameKey, QuantityKey, NetKey, TaxKey, GrossKey;
};
extern const TLineColumnIds kInvoiceLineIds;
TCsvColumns InvoiceLineColumns(const TLineColumnIds& ids);
// Single line columns: product name, quantity, unit, symbol, the line's discount, VAT rate.
TCsvColumn ProductNameColumn(uint16_t id = 213, std::string_view key = "REGINVOICERECORD_PRODUCT");
TCsvColumn QuantityColumn(uint16_t id = 214, std::string_view key = "REGINVOICERECORD_QUANTITY");
TCsvColumn UnitColumn();
TCsvColumn SymbolColumn();
TCsvColumn DiscountColumn();
TCsvColumn TaxRateColumn(uint32_t type);

// The document's net, VAT and gross totals.
struct TTotalColumnIds {
  uint16_t Net, Tax, Gross;
  std::string_view NetKey, TaxKey, GrossKey;
};
extern const TTotalColumnIds kInvoiceTotalIds;
TCsvColumns TotalColumns(const TTotalColumnIds& ids);
TCsvColumn GrossTotalColumn();

TCsvColumn RemarksColumn();
// The name of the payment mode and the due date of the terms from the issue date (any mode).
TCsvColumns PaymentColumns();

// A unit price with the product's price decimals; zero, with those decimals, when `shown` is false.
std::string UnitPriceText(const Qmdataspace::TProduct& product, Currency price, bool shown = true);

// Fills what a select computes once per document (its totals, the fiscal-receipt mark) before
// the document's rows are written.
using TDocumentPrepare = std::function<void(TCsvRow& row)>;

// The rows of one document: `lines` of them (or one without a line, as `noLines` says), each
// line's values set by `setLine`; the document's values are taken on its first row and
// repeated on the others.
class TCsvRowWriter {
public:
  TCsvRowWriter(TSelectContext& context, const TDeclaredColumns<TCsvRow>& columns, TNoLinesRow noLines);

  // `setLine` is given the index of the row's line, or -1 for the row without one.
  void Write(TCsvRow& row, uint32_t lines, const std::function<void(TCsvRow& row, int64_t line)>& setLine);

private:
  TSelectContext& FContext;
  const TDeclaredColumns<TCsvRow>& FColumns;
  bool FEachLine;
  TNoLinesRow FNoLines;
  std::vector<bool> FPerLine;
  std::vector<std::string> FDocumentValues;
};

// The reading of the stored documents in place (ReadStoredInvoice, ReadStoredGoodsNote).
void WriteStoredCsvRows(TSelectContext& context, TObjectType documentType, const TDataPartFilter& filter,
                        TCsvRowWriter& writer, const TDocumentPrepare& prepare);

// The walk of a CSV list: the stored documents of the table in the period (parameters 0 and 1)
// that pass the filter, each read as the lists read it, then one row for its first line or, with
// parameter 2, one row per line in list order; a document without lines gives no row or one row
// with empty line columns.
void WriteCsvRows(TSelectContext& context, TObjectType documentType, const TDataPartFilter& filter, TNoLinesRow noLines,
                  const TDeclaredColumns<TCsvRow>& columns, const TDocumentPrepare& prepare = {});

} // namespace Queries

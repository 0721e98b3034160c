// Selects 46-50: the CSV lists of VAT, VAT MP, pro-forma, internal and RR invoices, one row per
// invoice or per line with the invoice's header, parties, totals and payment terms on each.
#include "core/base/text_lookup.h"
#include "core/data/customer.h"
#include "core/data/document_kinds.h"
#include "core/data/rr_invoice.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/property_index.h"
#include "core/objects/select_ids.h"
#include "core/queries/csv_document_rows.h"
#include "core/queries/invoice_columns.h"
#include "core/queries/invoice_values.h"
#include "core/queries/select_executor.h"
#include "core/queries/select_texts.h"

#include <array>

namespace Queries {

namespace {

// The fund number that stands for no promotion fund.
constexpr uint32_t kNoPromotionFund = 100;

// Used both to choose the table and as a condition on columns, so the rows read and the columns
// declared follow from the same select id.
bool IsRRList(const TSelectContext& context) { return context.SelectId() == siRRInvoicesCsv; }
bool NotRRList(const TSelectContext& context) { return !IsRRList(context); }
// Select 48 keeps the other VAT columns but has no VAT date, so this condition is separate from
// HasVatMarks.
bool HasVatDate(const TSelectContext& context) {
  return context.SelectId() != siProFormaInvoicesCsv && NotRRList(context);
}
// The reverse-charge, simplified and fiscal-receipt columns.
bool HasVatMarks(const TSelectContext& context) {
  return context.SelectId() != siInternalInvoicesCsv && NotRRList(context);
}

// The name of the invoice's promotion fund from the language's list; empty when no fund is
// deducted or the fund is "none".
std::string PromotionFundText(const TCsvRow& row) {
  // The part is null on rows of regular invoices, so it is tested before its fields are read.
  const Qmdataspace::TRRInvoiceData* part = row.RRPart;
  // The deduction flag decides before the fund number: fund 3 with the flag off gives an empty
  // name. Fund 0 is an ordinary entry of the list, so the number must not be tested as a boolean.
  if (!part || !part->CompensateFund.Value() || part->Fund.Value() == kNoPromotionFund) return {};
  return GTL_GetListItemW2("DBALIASES", "RRINVOICE_FUNDS", part->Fund.Value());
}

// A column of the recipient that only the RR list has.
TCsvColumn RecipientColumn(uint16_t id, uint32_t type, std::string_view key, uint16_t property) {
  // The condition is fixed to IsRRList here, so callers cannot add personal data such as PESEL to
  // the other four lists by leaving it out.
  return PartyColumn(id, type, key, RecipientOf, property, IsRRList);
}

// One list serves all five selects, and the conditions drop the columns a select lacks. The order
// of the groups is the order of the result columns, which the tests compare id by id, so a new
// column has to go in at its final place.
const TCsvColumns& CsvInvoiceColumns() {
  // Built on the first call and kept for the life of the program, which keeps the returned
  // reference valid.
  static const TCsvColumns columns = JoinColumns({
      NumberDatesAndDuplicate(),
      {
          PartColumn(BASICINVOICEDATA_VAT_DATE, ctDate, "BASICINVOICEDATA_VAT_DATE", InvoicePartOf, HasVatDate),
          PartColumn(SALEDOCUMENTDATA_DATE_OF_SALE, ctDate, "SALEDOCUMENTDATA_DATE_OF_SALE", SalePartOf),
      },
      {
          CurrencyColumn(BASICINVOICE_CURRENCY, "BASICINVOICE_CURRENCY", NotRRList),
          PartColumn(BASICDOCUMENTDATA_EXCHANGE_RATE, ctDouble, "BASICDOCUMENTDATA_EXCHANGE_RATE", DataPartOf,
                     NotRRList),
          PartColumn(BASICDOCUMENTDATA_AGREEMENT, ctVarchar, "BASICDOCUMENTDATA_AGREEMENT", DataPartOf),
          PartColumn(BASICINVOICEDATA_REVERSE_CHARGE, ctBoolean, "BASICINVOICEDATA_REVERSE_CHARGE", InvoicePartOf,
                     HasVatMarks),
          PartColumn(BASICINVOICEDATA_SIMPLIFIED, ctBoolean, "BASICINVOICEDATA_SIMPLIFIED", InvoicePartOf, HasVatMarks),
      },
      IssuerColumns(),
      RecipientColumns(),
      {
          RecipientColumn(BASICDOCUMENT_RECIPIENT_PESEL, ctVarchar, "BASICDOCUMENT_RECIPIENT_PESEL", CUSTOMER_PESEL),
          RecipientColumn(BASICDOCUMENT_RECIPIENT_ACCOUNT, ctVarchar, "BASICDOCUMENT_RECIPIENT_ACCOUNT",
                          CUSTOMER_ACCOUNT),
          RecipientColumn(BASICDOCUMENT_RECIPIENT_ID, ctVarchar, "BASICDOCUMENT_RECIPIENT_ID", CUSTOMER_ID_NO),
          RecipientColumn(BASICDOCUMENT_RECIPIENT_ID_ISSUER, ctVarchar, "BASICDOCUMENT_RECIPIENT_ID_ISSUER",
                          CUSTOMER_ID_ISSUER),
          RecipientColumn(BASICDOCUMENT_RECIPIENT_ID_DATE, ctDate, "BASICDOCUMENT_RECIPIENT_ID_DATE", CUSTOMER_ID_DATE),
      },
      InvoiceLineColumns(kInvoiceLineIds),
      TotalColumns(kInvoiceTotalIds),
      {RemarksColumn()},
      PaymentColumns(),
      {
          CsvColumn(RRINVOICEDATA_FUND, ctSelectText, "RRINVOICEDATA_FUND", PromotionFundText, IsRRList),
          CsvColumn(
              RRINVOICE_FUND_AMOUNT, ctCurrency, "RRINVOICE_FUND_AMOUNT",
              [](const TCsvRow& row) { return row.RRPart ? AmountText(row.FundAmount) : std::string(); }, IsRRList),
          CsvColumn(
              RRINVOICE_PAYABLE_AMOUNT, ctCurrency, "RRINVOICE_PAYABLE_AMOUNT",
              [](const TCsvRow& row) { return row.RRPart ? AmountText(row.Payable) : std::string(); }, IsRRList),
          CsvColumn(
              BASICINVOICE_FISCAL_RECEIPT, ctBoolean, "BASICINVOICE_FISCAL_RECEIPT",
              [](const TCsvRow& row) { return FlagText(row.FiscalReceipt); }, HasVatMarks),
      },
  });
  return columns;
}

// Runs any of the five lists; the select id alone decides the columns, the table and the kinds.
// Invoices with a blank number are skipped, and TNoLinesRow::None means an invoice without lines
// gives no row, unlike the notes' lists.
void RunInvoiceCsvList(TSelectContext& context) {
  const TDeclaredColumns<TCsvRow> columns(context, CsvInvoiceColumns());
  const bool rr = IsRRList(context);
  // The RR table holds kind 3 only; the regular invoices' table holds four kinds.
  TDataPartFilter filter{{}, /*SkipBlankNumber=*/true};
  // Without this filter each regular list would also show the other kinds kept in the same table.
  // For RR the kinds stay empty, which sets no restriction.
  if (!rr) filter.Kinds = {Qmdataspace::SelectIdToDocumentKind(ToNumber(context.SelectId()))};
  // The same condition guards the fiscal receipt column, so the search for a linked receipt is
  // made just for lists that show its result.
  const bool withFiscalReceipt = HasVatMarks(context);
  const TObjectType table = rr ? otRRInvoice : otRegularInvoice;
  // The callback fills FiscalReceipt, which its column later reads from the row. The table is
  // passed with the id because documents of different types can have the same id.
  WriteCsvRows(context, table, filter, TNoLinesRow::None, columns, [&](TCsvRow& row) {
    if (withFiscalReceipt) row.FiscalReceipt = HasLinkedFiscalReceipt(context, table, row.Id);
  });
}

// The size must match the entries: a larger number would compile and leave empty blocks at the
// end.
constexpr std::array<TSelectBlock, 5> kCsvInvoiceBlocks = {{
    {siVatInvoicesCsv, RunInvoiceCsvList},
    {siVatMPInvoicesCsv, RunInvoiceCsvList},
    {siProFormaInvoicesCsv, RunInvoiceCsvList},
    {siInternalInvoicesCsv, RunInvoiceCsvList},
    {siRRInvoicesCsv, RunInvoiceCsvList},
}};

} // namespace

// The span points into an array with static storage, so callers may keep it.
std::span<const TSelectBlock> InvoiceCsvSelectBlocks() { return kCsvInvoiceBlocks; }

} // namespace Queries

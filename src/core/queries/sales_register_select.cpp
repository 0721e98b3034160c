// Select 44: the VAT sales register of a period, one row per VAT rate of every VAT, VAT MP and
// internal invoice, daily report and correcting invoice that the options let in, in złoty; and
// select 103, which lists the documents the register leaves out only because their amounts are
// not in złoty, so that the register can warn of them.
#include "core/queries/sales_register_select.h"

#include "core/base/line_breaks.h"
#include "core/data/basic_invoice.h"
#include "core/data/customer.h"
#include "core/data/document_kinds.h"
#include "core/data/regular_invoice.h"
#include "core/data/sale_document.h"
#include "core/data/sales_register.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/property_index.h"
#include "core/objects/select_ids.h"
#include "core/queries/document_walk.h"
#include "core/queries/invoice_columns.h"
#include "core/queries/invoice_list_columns.h"
#include "core/queries/invoice_values.h"
#include "core/queries/list_readings.h"
#include "core/queries/select_executor.h"
#include "core/queries/select_frame.h"
#include "core/queries/select_texts.h"
#include "core/queries/stored_document.h"
#include "core/queries/stored_invoice.h"
#include "core/storage/db_storage.h"

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Queries {

namespace {

using namespace Qmdataspace;

constexpr std::size_t kParamCount = 11;
constexpr std::size_t kFirstDayParam = 0;
constexpr std::size_t kLastDayParam = 1;
constexpr std::size_t kLeaveOutPrintedParam = 10;
constexpr uint32_t kHomeCurrency = 1;

// The tables of the register, in its order.
constexpr std::array<TObjectType, 3> kRegisterTables = {otRegularInvoice, otDailyReport, otCrtInvoice};

// The kinds the switches of parameters 2 to 6 let in.
struct TKindSwitch {
  std::size_t Param;
  TDocumentKind Kind;
};
constexpr std::array<TKindSwitch, 5> kKindSwitches = {{
    {2, dkVatInvoice},
    {3, dkVatInvoiceMP},
    {4, dkDailyReport},
    {5, dkCrtInvoice},
    {6, dkInternalInvoice},
}};
// Parameters 7, 8 and 9 let in the territories 0 (domestic), 1 (intra-community) and 2 (export).
constexpr std::size_t kFirstTerritoryParam = 7;
constexpr uint32_t kTerritoryCount = 3;

// Whether the amounts of the stored data part are in złoty, or recalculated into złoty.
bool InHomeCurrency(const TBasicDataObject& data) {
  if (Dbstorage::KeyValueOf(data, BASICDOCUMENTDATA_BASE_CURRENCY) == kHomeCurrency) return true;
  return Dbstorage::KeyValueOf(data, BASICDOCUMENTDATA_RECALC_BETWEEN_CURRENCIES) != 0 &&
         Dbstorage::KeyValueOf(data, BASICDOCUMENTDATA_RECALC_CURRENCY) == kHomeCurrency;
}

enum class TCurrencyTest { InHome, NotInHome };

// The options of the register's parameters.
struct TRegisterOptions {
  std::vector<TDocumentKind> Kinds;
  std::array<bool, kTerritoryCount> Territories{};
  uint32_t FirstDay = 0; // whole days; 0 for no lower bound
  uint32_t LastDay = 0;  // whole days; 0 lets no VAT date through
  bool LeaveOutPrinted = false;

  explicit TRegisterOptions(const TSelectParams& params) {
    params.Require(kParamCount);
    for (const TKindSwitch& kind : kKindSwitches)
      if (params.Flag(kind.Param)) Kinds.push_back(kind.Kind);
    for (uint32_t t = 0; t < kTerritoryCount; ++t) Territories[t] = params.Flag(kFirstTerritoryParam + t);
    FirstDay = WholeDay(params.Date(kFirstDayParam));
    LastDay = WholeDay(params.Date(kLastDayParam));
    LeaveOutPrinted = params.Flag(kLeaveOutPrintedParam);
  }

  static uint32_t WholeDay(TDateTime date) { return date > 0 ? static_cast<uint32_t>(std::floor(date)) : 0; }

  // The stored invoice part's territory is let in and its VAT date lies in the period.
  bool InvoicePartPasses(const TBasicDataObject& part) const {
    const uint32_t territory = Dbstorage::KeyValueOf(part, BASICINVOICEDATA_TERRITORIALITY);
    if (territory >= kTerritoryCount || !Territories[territory]) return false;
    const uint32_t vatDay = Dbstorage::KeyValueOf(part, BASICINVOICEDATA_VAT_DATE);
    return vatDay >= FirstDay && vatDay <= LastDay;
  }
};

// A document read in place as the register reads it: its entry and its totals.
struct TStoredRegisterDocument final : TRegisterDocument {
  TStoredRegisterDocument(TObjectType type, uint32_t id, const TBasicDocumentData& header,
                          const TBasicInvoiceData* invoicePart)
      : TRegisterDocument(type, id, header, invoicePart) {}

  TRegisterEntry Entry = {};
  TInvoiceTotals Totals = {};

  int RateCount() const override { return static_cast<int>(Totals.Rates.size()); }
  void AddTo(TSalesRegister& salesRegister) const override { salesRegister.AddEntry(Entry, Totals); }
};

// The stored regular invoice as the register reads it: its parts by their links and its lines
// through their key index, each missing part read as a new invoice's (`newParts`, of
// StoredInvoiceNewParts); the values are those a fetched copy gives.
TStoredRegisterDocument StoredRegisterDocument(const TSelectContext& context, const TRegularInvoice& stored,
                                               const TNewParts& newParts) {
  const auto& newInvoice = static_cast<const TRegularInvoice&>(newParts.Document(otRegularInvoice));
  const TStoredHeader head = StoredHeaderOf(context, stored, *newInvoice.Data());
  const TBasicDocumentData& header = *head.Header;
  const auto& invoicePart =
      StoredOr(context, stored.InvoiceDataLink.Value(), otBasicInvoiceData, *newInvoice.InvoiceData());
  const auto& salePart = StoredOr(context, stored.SaleDataLink.Value(), otSaleDocumentData, *newInvoice.SaleData());
  TStoredRegisterDocument document(stored.ObjectType(), stored.Id(), header, &invoicePart);
  document.Entry = {stored.Id(), &header, KindTakenBy(*newInvoice.Data(), header.DocumentType.Value()),
                    salePart.DateOfSale.Value(), head.Recipient};
  document.Totals = StoredRegularInvoiceTotals(context, stored, header, *head.Recipient, invoicePart, newParts);
  return document;
}

// A daily report or correcting invoice read in place (ReadStoredInvoice) as the register reads
// it; its totals are taken over.
TStoredRegisterDocument StoredRegisterDocument(TStoredInvoice& invoice) {
  TStoredRegisterDocument document(invoice.Type, invoice.Id, *invoice.Header, invoice.InvoicePart);
  document.Entry = {invoice.Id, invoice.Header, invoice.Kind, invoice.RegisterDateOfSale(), invoice.ClassPurchaser()};
  document.Totals = std::move(invoice.Totals);
  return document;
}

// Calls `row` with every document of the register's tables, in their order, that passes the
// register's tests, with the currency test as `currency` says. The tests that the stored parts
// can answer are asked before the document is read.
void WalkRegister(TSelectContext& context, TCurrencyTest currency, const TRegisterRow& row) {
  const TRegisterOptions options(context.Params);
  if (options.Kinds.empty()) return;
  TDataPartFilter filter{options.Kinds, /*SkipBlankNumber=*/true, /*SkipDuplicates=*/true};
  filter.Also = [&](const TBasicDataObject& document, const TBasicDataObject& data) {
    if (InHomeCurrency(data) != (currency == TCurrencyTest::InHome)) return false;
    const TBasicDataObject* part = StoredPart(context, document, BASICINVOICE_DATA, otBasicInvoiceData);
    if (!part || !options.InvoicePartPasses(*part)) return false;
    // An invoice with a printed fiscal receipt, when the register leaves those out.
    return !options.LeaveOutPrinted || document.ObjectType() != otRegularInvoice ||
           !HasLinkedFiscalReceipt(context, otRegularInvoice, document.Id(), /*printedOnly=*/true);
  };
  // The documents are found by the VAT day of their invoice part.
  const TPartDay byVatDay{otBasicInvoiceData, BASICINVOICEDATA_VAT_DATE, BASICINVOICE_DATA};
  const TDateRange vatDays{static_cast<TDateTime>(options.FirstDay), static_cast<TDateTime>(options.LastDay)};
  for (TObjectType table : kRegisterTables)
    context.Readings.RegisterDocuments(context, table, byVatDay, vatDays, filter, row);
}

// A customer's name or address on one line, whole.
std::string OneLine(const TObjectProperty& property) { return ReplaceLineBreaks(PropertyText(property), " "); }

using TRecordColumn = TColumn<TSalesRegisterRecord>;

const std::array<TRecordColumn, 13> kRegisterColumns = {{
    {SALESREGISTERRECORD_SERIAL_NO, ctVarchar, "SALESREGISTERRECORD_SERIAL_NO",
     [](const TSalesRegisterRecord& r) { return PropertyText(r.SerialNo); }},
    {SALESREGISTERRECORD_DATE_OF_ISSUE, ctDate, "SALESREGISTERRECORD_DATE_OF_ISSUE",
     [](const TSalesRegisterRecord& r) { return PropertyText(r.DateOfIssue); }},
    {SALESREGISTERRECORD_DATE_OF_SALE, ctDate, "SALESREGISTERRECORD_DATE_OF_SALE",
     [](const TSalesRegisterRecord& r) { return PropertyText(r.DateOfSale); }},
    {SALESREGISTERRECORD_CUSTOMER_NAME, ctVarchar, "SALESREGISTERRECORD_CUSTOMER_NAME",
     [](const TSalesRegisterRecord& r) { return OneLine(r.CustomerName); }},
    {SALESREGISTERRECORD_CUSTOMER_ADDRESS, ctVarchar, "SALESREGISTERRECORD_CUSTOMER_ADDRESS",
     [](const TSalesRegisterRecord& r) { return OneLine(r.CustomerAddress); }},
    {SALESREGISTERRECORD_CUSTOMER_NIP, ctVarchar, "SALESREGISTERRECORD_CUSTOMER_NIP",
     [](const TSalesRegisterRecord& r) { return PropertyText(r.CustomerNip); }},
    {SALESREGISTERRECORD_TOTAL_NET, ctCurrency, "SALESREGISTERRECORD_TOTAL_NET",
     [](const TSalesRegisterRecord& r) { return PropertyText(r.TotalNet); }},
    {SALESREGISTERRECORD_TOTAL_TAX, ctCurrency, "SALESREGISTERRECORD_TOTAL_TAX",
     [](const TSalesRegisterRecord& r) { return PropertyText(r.TotalTax); }},
    {SALESREGISTERRECORD_TOTAL_GROSS, ctCurrency, "SALESREGISTERRECORD_TOTAL_GROSS",
     [](const TSalesRegisterRecord& r) { return PropertyText(r.TotalGross); }},
    {SALESREGISTERRECORD_TAX_RATE, ctSelectText, "SALESREGISTERRECORD_TAX_RATE",
     [](const TSalesRegisterRecord& r) { return PropertyText(r.TaxRate); }},
    {SALESREGISTERRECORD_NET_VALUE, ctCurrency, "SALESREGISTERRECORD_NET_VALUE",
     [](const TSalesRegisterRecord& r) { return PropertyText(r.NetValue); }},
    {SALESREGISTERRECORD_TAX_AMOUNT, ctCurrency, "SALESREGISTERRECORD_TAX_AMOUNT",
     [](const TSalesRegisterRecord& r) { return PropertyText(r.TaxAmount); }},
    {SALESREGISTERRECORD_GROSS_VALUE, ctCurrency, "SALESREGISTERRECORD_GROSS_VALUE",
     [](const TSalesRegisterRecord& r) { return PropertyText(r.GrossValue); }},
}};

void RunSalesRegister(TSelectContext& context) {
  context.Params.Require(kParamCount);
  const TDeclaredColumns<TSalesRegisterRecord> columns(context, kRegisterColumns);
  // One document's records at a time: the register holds no more than the rates of one document.
  TSalesRegister salesRegister;
  TSalesRegisterRecordsList& records = *salesRegister.Records();
  WalkRegister(context, TCurrencyTest::InHome, [&](const TRegisterDocument& document) {
    document.AddTo(salesRegister);
    for (uint32_t i = 0; i < records.Count(); ++i) columns.AppendRow(*records.RecordAt(i));
    records.Clear();
  });
}

// What a row of the foreign-currency list is read from.
struct TForeignDocument {
  const TSelectContext& Context;
  const TRegisterDocument& Document;
};

const std::array<TColumn<TForeignDocument>, 6> kForeignColumns = {{
    {LISTED_OBJECT_TYPE, ctUnsigned, "",
     [](const TForeignDocument& r) { return UnsignedText(ToNumber(r.Document.ObjectType)); }},
    {BASICINVOICE_ID, ctUnsigned, "", [](const TForeignDocument& r) { return UnsignedText(r.Document.Id); }},
    {BASICDOCUMENTDATA_SERIAL_NO, ctVarchar, "BASICDOCUMENTDATA_SERIAL_NO",
     [](const TForeignDocument& r) { return PropertyText(r.Document.Header.SerialNo); }},
    {BASICDOCUMENTDATA_DATE_OF_ISSUE, ctDate, "BASICDOCUMENTDATA_DATE_OF_ISSUE",
     [](const TForeignDocument& r) { return PropertyText(r.Document.Header.DateOfIssue); }},
    {BASICINVOICEDATA_VAT_DATE, ctDate, "BASICINVOICEDATA_VAT_DATE",
     [](const TForeignDocument& r) {
       return r.Document.InvoicePart ? PropertyText(r.Document.InvoicePart->VatDate) : DateText(0);
     }},
    {REGULARINVOICE_CURRENCY, ctSelectText, "BASICINVOICE_CURRENCY",
     [](const TForeignDocument& r) { return DocumentCurrencyText(r.Context, &r.Document.Header); }},
}};

void RunForeignCurrencyDocuments(TSelectContext& context) {
  context.Params.Require(kParamCount);
  const TDeclaredColumns<TForeignDocument> columns(context, kForeignColumns);
  WalkRegister(context, TCurrencyTest::NotInHome, [&](const TRegisterDocument& document) {
    // A document without VAT rates would give the register no row either.
    if (document.RateCount() > 0) columns.AppendRow({context, document});
  });
}

constexpr std::array<TSelectBlock, 2> kSalesRegisterBlocks = {{
    {siSalesRegister, RunSalesRegister},
    {siSalesRegisterCurrencies, RunForeignCurrencyDocuments},
}};

} // namespace

void ListStoredRegisterDocuments(TSelectContext& context, TObjectType table, const TPartDay& key,
                                 const TDateRange& days, const TDataPartFilter& filter, const TRegisterRow& row) {
  const std::unique_ptr<TNewParts> newParts = StoredInvoiceNewParts();
  TStoredInvoice invoice;
  ListStoredDocumentRowsByPartDay(context, table, key, days, filter,
                                  [&](const TBasicDataObject& stored, TSelectValues&) {
                                    if (const auto* regular = dynamic_cast<const TRegularInvoice*>(&stored);
                                        regular && stored.ObjectType() == otRegularInvoice) {
                                      row(StoredRegisterDocument(context, *regular, *newParts));
                                      return;
                                    }
                                    if (ReadStoredInvoice(context, stored, *newParts, invoice))
                                      row(StoredRegisterDocument(invoice));
                                  });
}

std::span<const TSelectBlock> SalesRegisterSelectBlocks() { return kSalesRegisterBlocks; }

} // namespace Queries

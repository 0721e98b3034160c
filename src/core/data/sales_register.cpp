// The VAT sales register's records, their list and the register, and the fill of a record.
#include "core/data/sales_register.h"

#include "core/data/basic_invoice.h"
#include "core/data/crt_document.h"
#include "core/data/crt_invoice.h"
#include "core/data/customer.h"
#include "core/data/daily_report.h"
#include "core/data/sale_document.h"

#include <algorithm>

namespace Qmdataspace {

namespace {

// Breaks documents down into register records, one for each VAT rate, with amounts in the home
// currency. A document is accepted first, then its header data is gathered into an entry, and each
// record gets that entry, its rate and the amounts. AddDocument works from a document object and
// uses totals computed in one pass where the line list offers them, otherwise it asks the document
// rate by rate. AddEntry takes a ready entry with its totals and needs no document. The list
// derives its set of rates from the records each time it is asked.
constexpr uint32_t kHomeCurrency = 1;

// The parts of the document that RegisterDateOfSale reads.
TDateOfSaleParts DateOfSalePartsOf(const TBasicInvoice& document) {
  TDateOfSaleParts parts;
  // A document that is none of these three classes leaves all the pointers null, and its date of
  // sale is then the empty date.
  if (const auto* sale = dynamic_cast<const TSaleDocument*>(&document)) parts.Sale = sale->SaleData();
  if (const auto* correction = dynamic_cast<const TCrtDocument*>(&document))
    parts.Correction = correction->CorrectionData();
  if (const auto* report = dynamic_cast<const TDailyReport*>(&document)) parts.Report = report->ReportData();
  return parts;
}

} // namespace

TDateTime RegisterDateOfSale(const TDateOfSaleParts& parts) {
  // The first part present decides, even when its date is empty; the later parts are not consulted
  // as a fallback.
  if (parts.Sale) return parts.Sale->DateOfSale.Value();
  if (parts.Correction) return parts.Correction->DateOfSale.Value();
  if (parts.Report) return parts.Report->DateOfSale.Value();
  return EmptyDate;
}

TSalesRegisterRecord::TSalesRegisterRecord(TBasicDataObject* owner, uint16_t linkId)
    : TBasicDataObject(otSalesRegisterRecord, owner, linkId) {}

TSalesRegisterRecord::~TSalesRegisterRecord() = default;

TSalesRegisterRecordsList::TSalesRegisterRecordsList(TBasicDataObject* owner, uint16_t linkId)
    : TItemsListBase(owner, linkId, 0) {}

TSalesRegisterRecordsList::~TSalesRegisterRecordsList() = default;

TSalesRegisterRecord* TSalesRegisterRecordsList::RecordAt(uint32_t index) const { return Item(index); }

TSalesRegisterRecord* TSalesRegisterRecordsList::NotDeletedRecordAt(uint32_t index) const {
  return NotDeletedItem(index);
}

// Gives the distinct rates in ascending order, skipping deleted records: 23, 8, 23 and a deleted 5
// give 8, 23. Rates are compared exactly, so two values that differ in the last digit count as two
// rates.
void TSalesRegisterRecordsList::CollectTaxRates(std::vector<double>& rates) const {
  rates.clear();
  for (uint32_t i = 0; i < Count(); ++i) {
    const TSalesRegisterRecord* record = RecordAt(i);
    if (!record || record->Deleted()) continue;
    const double rate = record->TaxRate.Value();
    if (std::find(rates.begin(), rates.end(), rate) == rates.end()) rates.push_back(rate);
  }
  std::sort(rates.begin(), rates.end());
}

double TSalesRegisterRecordsList::TaxRateAt(int index) const {
  std::vector<double> rates;
  CollectTaxRates(rates);
  // The sign is tested before the cast, since a negative index would turn into a huge unsigned
  // one. The 0.0 for an index out of range looks like a real zero rate, so callers should stay
  // below TaxRateCount.
  return index >= 0 && static_cast<size_t>(index) < rates.size() ? rates[static_cast<size_t>(index)] : 0.0;
}

int TSalesRegisterRecordsList::TaxRateCount() const {
  std::vector<double> rates;
  CollectTaxRates(rates);
  return static_cast<int>(rates.size());
}

int TSalesRegisterRecordsList::PositiveTaxRateCount() const {
  std::vector<double> rates;
  CollectTaxRates(rates);
  // Zero is left out: rates 0, 8 and 23 give 2.
  return static_cast<int>(std::count_if(rates.begin(), rates.end(), [](double rate) { return rate > 0; }));
}

bool SalesRegisterTakesDocument(const TBasicInvoice& document) {
  const TBasicDocumentData* header = document.Data();
  if (!header) return false;
  if (header->BaseCurrency.Value() == kHomeCurrency) return true;
  // A document in another currency is taken only if its second currency is in use and is the home
  // currency. The fill functions rely on this when they choose the second set of amounts.
  return document.SecondCurrencyInUse() && header->RecalcCurrency.Value() == kHomeCurrency;
}

// The same rule for a header without its document. AddEntry uses this form and AddDocument the
// other, so a change to one has to be made in both or the two paths will accept different
// documents.
bool SalesRegisterTakesHeader(const TBasicDocumentData& header) {
  if (header.BaseCurrency.Value() == kHomeCurrency) return true;
  return SecondCurrencyInUseOf(header) && header.RecalcCurrency.Value() == kHomeCurrency;
}

std::optional<TInvoiceTotals> TotalsInOnePass(const TBasicInvoice& document) {
  if (const auto* lines = dynamic_cast<const TRegularInvoiceRecordsListBase*>(document.Lines())) return lines->Totals();
  if (const auto* correction = dynamic_cast<const TCrtInvoice*>(&document); correction && correction->Records())
    return correction->Records()->Totals();
  // An empty result is no error: it tells the caller to ask the document for each rate separately.
  return std::nullopt;
}

namespace {

TRegisterEntry EntryOf(const TBasicInvoice& document) {
  // The header is dereferenced without a check, so the document must have passed
  // SalesRegisterTakesDocument first. The entry only borrows the header and the purchaser and must
  // not outlive the document.
  const TBasicDocumentData& header = *document.Data();
  return {document.Id(), &header, DocumentKindOf(header.DocumentType.Value()),
          RegisterDateOfSale(DateOfSalePartsOf(document)), document.Purchaser()};
}

// The record's document, dates, purchaser and rate.
void FillRecordHeader(TSalesRegisterRecord& record, const TRegisterEntry& entry, double rate) {
  const TBasicDocumentData& header = *entry.Header;
  record.DocumentType.SetValue(ToNumber(entry.Kind));
  record.DocumentId.SetValue(entry.Id);
  record.SerialNo.SetValue(header.SerialNo.Value());
  record.DateOfIssue.SetValue(header.DateOfIssue.Value());
  record.DateOfSale.SetValue(entry.DateOfSale);
  const TCustomer* purchaser = entry.Purchaser;
  // Without a purchaser the fields are written as empty strings, so a record filled a second time
  // keeps no earlier customer.
  record.CustomerName.SetValue(purchaser ? purchaser->Name.Value() : std::string());
  record.CustomerAddress.SetValue(purchaser ? purchaser->Address.Value() : std::string());
  record.CustomerNip.SetValue(purchaser ? purchaser->Nip.Value() : std::string());
  record.TaxRate.SetValue(rate);
}

// The amounts at the rate and the totals, in the document's currency when it is the home currency,
// else in the second currency.
void FillRecordAmounts(TSalesRegisterRecord& record, bool home, const TLineAmounts& atRate,
                       const TLineAmounts& totals) {
  // With 100.00 in a foreign currency and 430.00 in the second, home currency, the record gets
  // 430.00. All six fields must use the same choice, or one record would mix currencies.
  record.NetValue.SetValue(home ? atRate.Net : atRate.Net2);
  record.TaxAmount.SetValue(home ? atRate.Tax : atRate.Tax2);
  record.GrossValue.SetValue(home ? atRate.Gross : atRate.Gross2);
  record.TotalNet.SetValue(home ? totals.Net : totals.Net2);
  record.TotalTax.SetValue(home ? totals.Tax : totals.Tax2);
  record.TotalGross.SetValue(home ? totals.Gross : totals.Gross2);
}

bool InHomeCurrency(const TBasicDocumentData& header) { return header.BaseCurrency.Value() == kHomeCurrency; }

} // namespace

bool FillSalesRegisterRecord(TSalesRegisterRecord& record, const TBasicInvoice& document, double rate) {
  // A refused document leaves the record untouched.
  if (!SalesRegisterTakesDocument(document)) return false;
  FillRecordHeader(record, EntryOf(document), rate);
  // Otherwise the second currency is the home currency (SalesRegisterTakesDocument).
  const bool home = InHomeCurrency(*document.Data());
  record.NetValue.SetValue(home ? document.NetValueForRate(rate) : document.NetValue2ForRate(rate));
  record.TaxAmount.SetValue(home ? document.TaxAmountForRate(rate) : document.TaxAmount2ForRate(rate));
  record.GrossValue.SetValue(home ? document.GrossValueForRate(rate) : document.GrossValue2ForRate(rate));
  // The totals cover the whole document and repeat in the record of every rate. Nets of 100.00 at
  // 8 % and 200.00 at 23 % give two records with a TotalNet of 300.00 each, so a register sum has
  // to add NetValue and not TotalNet.
  record.TotalNet.SetValue(home ? document.NetValue() : document.NetValue2());
  record.TotalTax.SetValue(home ? document.TaxAmount() : document.TaxAmount2());
  record.TotalGross.SetValue(home ? document.GrossValue() : document.GrossValue2());
  return true;
}

TSalesRegister::TSalesRegister(TBasicDataObject* owner, uint16_t linkId)
    : TBasicDataObject(otSalesRegister, owner, linkId) {
  // The list gets the register as its owner, and the destructor here does nothing of its own to
  // release it.
  FRecords = new TSalesRegisterRecordsList(this, SALESREGISTERRECORD_SALES_REGISTER);
}

TSalesRegister::~TSalesRegister() = default;

uint32_t TSalesRegister::AddDocument(const TBasicInvoice& document) {
  if (!SalesRegisterTakesDocument(document)) return 0;
  const std::optional<TInvoiceTotals> totals = TotalsInOnePass(document);
  // Built once and shared by the records of all rates, which is possible because only the rate and
  // the amounts differ between them.
  const TRegisterEntry entry = EntryOf(document);
  const bool home = InHomeCurrency(*entry.Header);
  const int count = document.TaxRateCount();
  for (int i = 0; i < count; ++i) {
    TSalesRegisterRecord* record = FRecords->NewItem();
    if (!record) continue;
    const double rate = document.TaxRateAt(i);
    if (!totals) {
      // This path repeats the acceptance check and builds the entry again for each rate; the check
      // has already passed above, so the result is not tested.
      FillSalesRegisterRecord(*record, document, rate);
      continue;
    }
    FillRecordHeader(*record, entry, rate);
    FillRecordAmounts(*record, home, totals->ForRate(rate), *totals);
  }
  // The result counts the document's rates. The lower bound of 0 matters because a negative count
  // cast to unsigned would become a very large number.
  return static_cast<uint32_t>(std::max(count, 0));
}

uint32_t TSalesRegister::AddEntry(const TRegisterEntry& entry, const TInvoiceTotals& totals) {
  // The entry must carry a header, as it is dereferenced at once. A refused entry adds no records
  // and returns 0.
  if (!SalesRegisterTakesHeader(*entry.Header)) return 0;
  const bool home = InHomeCurrency(*entry.Header);
  // The rates come from the totals themselves, so records appear in the order of that list, and
  // totals without rates add nothing.
  for (const TRateValues& atRate : totals.Rates) {
    TSalesRegisterRecord* record = FRecords->NewItem();
    if (!record) continue;
    FillRecordHeader(*record, entry, atRate.Rate);
    FillRecordAmounts(*record, home, totals.ForRate(atRate.Rate), totals);
  }
  return static_cast<uint32_t>(totals.Rates.size());
}

} // namespace Qmdataspace

// The totals per VAT rate and of the whole document, formed in one pass over the lines.
#include "core/data/regular_invoice_records_list.h"

#include "core/data/basic_invoice.h"
#include "core/data/product.h"
#include "core/data/regular_invoice.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Qmdataspace {

namespace {

// The sums of the lines' own amounts of one rate.
struct TRateSums {
  // Must stay the first member: EntryOfRate builds an entry as Entry{rate, {}}, by position.
  double Rate = 0.0;
  TLineAmounts Sum;
};

// Adds `a` to `sum`; false, with `sum` as it may be then, when a sum is beyond what an amount holds.
[[nodiscard]] bool AddAmounts(TLineAmounts& sum, const TLineAmounts& a) {
  // Writes the sum back only when it fits, so a failed addition leaves that one amount as it was.
  const auto add = [](Currency& to, Currency amount) {
    const std::optional<Currency> added = CheckedSum(to, amount);
    if (added) to = *added;
    return added.has_value();
  };
  // Stops at the first amount that does not fit. Those before it are already added, so after a
  // false result the sum is of no use and the callers drop it.
  return add(sum.Net, a.Net) && add(sum.Tax, a.Tax) && add(sum.Gross, a.Gross) && add(sum.Net2, a.Net2) &&
         add(sum.Tax2, a.Tax2) && add(sum.Gross2, a.Gross2);
}

// Held set to false is what tells totals that could not be formed from an invoice whose totals are
// truly zero.
TInvoiceTotals NotHeld() {
  TInvoiceTotals totals;
  totals.Held = false;
  return totals;
}

// The entry of `rate`, appended when there is none yet.
template <class Entry>
Entry& EntryOfRate(std::vector<Entry>& entries, double rate) {
  // Exact comparison suffices because the rates are stored values, not computed ones. The returned
  // reference lasts only until the next append, so use it at once and do not keep it.
  for (Entry& entry : entries)
    if (entry.Rate == rate) return entry;
  entries.push_back(Entry{rate, {}});
  return entries.back();
}

// Highest rate first; equal rates cannot meet, every rate is collected once.
template <class Entry>
void SortByRateDescending(std::vector<Entry>& entries) {
  // The exempt rate, -1, comes after 0: 23, 8, 0, -1.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.Rate > b.Rate; });
}

// The values of a rate from the sums of its lines, by the calculation mode; none when one of them
// cannot be held.
std::optional<TRateValues> RateValues(const TRateSums& sums, TCalcMode mode, const TSecondCurrency& second) {
  // VAT is taken once from the rate's sum, not added up from the lines, except in the mixed mode.
  // Three lines of 0.10 net at 23 % have 0.02 VAT each, 0.06 together, but by net the sum 0.30
  // gives 0.069, so 0.07 and a gross of 0.37.
  const double r = sums.Rate;
  const TLineAmounts& s = sums.Sum;
  TRateValues v;
  v.Rate = r;
  v.Net = s.Net;
  v.Tax = s.Tax;
  v.Gross = s.Gross;
  if (mode == icmFromNet) {
    // The VAT of a summed net, and the gross it makes.
    const long double factor = 1.0L + std::max(r, 0.0) * 0.01L;
    // Tested in long double before VatFromNet runs, as the gross is the largest value to come. The
    // factor counts a negative rate as 0, so an exempt rate of -1 gives 1 and not 0.99.
    if (!AmountFits(s.Net.ToExtended() * factor)) return std::nullopt;
    v.Tax = VatFromNet(s.Net, r);
    const std::optional<Currency> gross = CheckedSum(v.Net, v.Tax);
    if (!gross) return std::nullopt;
    v.Gross = *gross;
  } else if (mode == icmFromGross) {
    // The gross stays as summed and the net is the rest: 10.00 at 23 % holds 1.87 VAT, leaving
    // 8.13.
    v.Tax = VatFromGross(s.Gross, r);
    const std::optional<Currency> net = CheckedDifference(v.Gross, v.Tax);
    if (!net) return std::nullopt;
    v.Net = *net;
  } else if (mode != icmMixed) {
    v.Tax = Currency();
  }
  if (second.InUse) {
    // The triple converted.
    const long double largest =
        std::max({std::fabs(v.Net.ToExtended()), std::fabs(v.Tax.ToExtended()), std::fabs(v.Gross.ToExtended())});
    if (!AmountFits(largest * second.Factor())) return std::nullopt;
  }
  // Without a second currency its fields repeat the first, so they can be read without asking
  // whether one is in use.
  if (!second.InUse) {
    v.Net2 = v.Net;
    v.Tax2 = v.Tax;
    v.Gross2 = v.Gross;
    return v;
  }
  // The rate's own amounts converted once, in every mode (mixed too: the sum of its lines'
  // converted amounts would give a VAT that is not the rate's VAT times the rate printed beside it).
  Currency net = v.Net, tax = v.Tax, gross = v.Gross;
  second.ConvertTriple(net, tax, gross, r);
  v.Tax2 = tax;
  if (mode == icmMixed) {
    v.Net2 = net;
    v.Gross2 = gross;
    return v;
  }
  // The amount the mode names as entered converts by itself, the others follow the triple.
  v.Net2 = mode == icmFromNet ? second.Convert(v.Net) : mode == icmFromGross ? net : Currency();
  v.Gross2 = mode == icmFromGross ? second.Convert(v.Gross) : mode == icmFromNet ? gross : Currency();
  return v;
}

} // namespace

TRateValues TInvoiceTotals::ForRate(double rate) const {
  // An unknown rate answers zero amounts under the rate asked for. The same happens when the
  // totals are not held, since Rates is then empty.
  for (const TRateValues& values : Rates)
    if (values.Rate == rate) return values;
  TRateValues none;
  none.Rate = rate;
  return none;
}

TRegularInvoiceRecordsListBase::~TRegularInvoiceRecordsListBase() = default;

// Null also for an item of another type, so callers test the pointer even within Count().
TRegInvoiceRecordBase* TRegularInvoiceRecordsListBase::RecordAt(uint32_t index) const {
  return index < Count() ? dynamic_cast<TRegInvoiceRecordBase*>(ItemAt(index)) : nullptr;
}

TRegInvoiceRecordBase* TRegularInvoiceRecordsListBase::NotDeletedRecordAt(uint32_t index) const {
  return dynamic_cast<TRegInvoiceRecordBase*>(NotDeletedItemAt(index));
}

TInvoiceTotals TRegularInvoiceRecordsListBase::Totals() const { return TotalsOfFirst(Count()); }

// The count is of positions in the list, deleted lines included: the first 3 with one deleted give
// the totals of two lines. A count beyond the list means the whole list.
TInvoiceTotals TRegularInvoiceRecordsListBase::TotalsOfFirst(uint32_t count) const {
  const TCalcMode mode = CalcMode();
  const TSecondCurrency second = TSecondCurrency::Of(Document());
  count = std::min(count, Count());
  std::vector<TRateValues> entries;
  entries.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    const auto* record = dynamic_cast<const TRegInvoiceRecordBase*>(ItemAt(i));
    if (!record || record->Deleted() || !record->Product()) continue;
    // Asked before Amounts forms them. One line that does not fit leaves the whole document
    // without totals rather than with a sum that omits it.
    if (!record->AmountsFit(mode, second)) return NotHeld();
    TRateValues& entry = entries.emplace_back();
    // The cast assigns just the amounts, so the rate has to be set separately.
    static_cast<TLineAmounts&>(entry) = record->Amounts(mode, second);
    entry.Rate = record->Product()->TaxRate.Value();
  }
  return TotalsOfRateAmounts(entries, mode, second);
}

TInvoiceTotals TotalsOfRateAmounts(const std::vector<TRateValues>& entries, TCalcMode mode,
                                   const TSecondCurrency& second) {
  std::vector<TRateSums> sums;
  TLineAmounts lines;
  // Each entry is added twice, to its rate and to the sum over all lines, because the modes below
  // draw on different ones.
  for (const TRateValues& entry : entries)
    if (!AddAmounts(EntryOfRate(sums, entry.Rate).Sum, entry) || !AddAmounts(lines, entry)) return NotHeld();
  SortByRateDescending(sums);

  TInvoiceTotals totals;
  totals.Rates.reserve(sums.size());
  TLineAmounts perRate;
  for (const TRateSums& rateSums : sums) {
    const std::optional<TRateValues> values = RateValues(rateSums, mode, second);
    if (!values || !AddAmounts(perRate, totals.Rates.emplace_back(*values))) return NotHeld();
  }
  // The amount a mode starts from is the sum of the lines, and the derived ones add up the rates'
  // rows. So by net and by gross, net plus VAT equals gross, and the document agrees with its
  // table of rates. In the mixed mode all three are the lines' sums.
  totals.Net = mode == icmFromGross ? perRate.Net : lines.Net;
  totals.Gross = mode == icmFromNet ? perRate.Gross : lines.Gross;
  totals.Tax = mode == icmMixed ? lines.Tax : perRate.Tax;
  // In the second currency the document's totals add the rates' rows, in every mode.
  totals.Net2 = perRate.Net2;
  totals.Tax2 = perRate.Tax2;
  totals.Gross2 = perRate.Gross2;
  return totals;
}

Currency TRegularInvoiceRecordsListBase::NetValue() const { return Totals().Net; }
Currency TRegularInvoiceRecordsListBase::GrossValue() const { return Totals().Gross; }
Currency TRegularInvoiceRecordsListBase::TaxAmount() const { return Totals().Tax; }
Currency TRegularInvoiceRecordsListBase::NetValue2() const { return Totals().Net2; }
Currency TRegularInvoiceRecordsListBase::GrossValue2() const { return Totals().Gross2; }
Currency TRegularInvoiceRecordsListBase::TaxAmount2() const { return Totals().Tax2; }

// Each call forms the totals of all rates to pick one, so a loop over the rates should take
// Totals() once and use ForRate on it.
Currency TRegularInvoiceRecordsListBase::NetValueForRate(double rate) const { return Totals().ForRate(rate).Net; }
Currency TRegularInvoiceRecordsListBase::TaxAmountForRate(double rate) const { return Totals().ForRate(rate).Tax; }
Currency TRegularInvoiceRecordsListBase::GrossValueForRate(double rate) const { return Totals().ForRate(rate).Gross; }
Currency TRegularInvoiceRecordsListBase::NetValue2ForRate(double rate) const { return Totals().ForRate(rate).Net2; }
Currency TRegularInvoiceRecordsListBase::TaxAmount2ForRate(double rate) const { return Totals().ForRate(rate).Tax2; }
Currency TRegularInvoiceRecordsListBase::GrossValue2ForRate(double rate) const { return Totals().ForRate(rate).Gross2; }

Currency TRegularInvoiceRecordsListBase::LargestTotal() const {
  const TInvoiceTotals t = Totals();
  Currency largest = std::max({t.Net, t.Tax, t.Gross});
  const TBasicDocument* document = Document();
  // Without a second currency its totals repeat the first ones and could not change the result.
  if (document && document->SecondCurrencyInUse()) largest = std::max({largest, t.Net2, t.Tax2, t.Gross2});
  return largest;
}

// True for an empty list. Deleted lines are passed over, so an unfinished line no longer counts
// once deleted.
bool TRegularInvoiceRecordsListBase::AllComplete() const {
  for (uint32_t i = 0; i < Count(); ++i) {
    const TRegInvoiceRecordBase* record = RecordAt(i);
    if (record && !record->Deleted() && !record->IsComplete()) return false;
  }
  return true;
}

// The document is two levels up: the list's parent is the data part, and that part's parent the
// document. A list not attached this way answers null.
TBasicDocument* TRegularInvoiceRecordsListBase::Document() const {
  TBasicDataObject* part = Parent();
  return part ? dynamic_cast<TBasicDocument*>(part->Parent()) : nullptr;
}

// Skips the same lines as TotalsOfFirst and sorts alike, so index i here names the same rate as
// row i of held totals. Only the Rate of each entry is used, and the vector passed in is replaced,
// not extended.
void TRegularInvoiceRecordsListBase::CollectTaxRates(std::vector<double>& rates) const {
  std::vector<TRateSums> found;
  for (uint32_t i = 0; i < Count(); ++i) {
    const TRegInvoiceRecordBase* record = RecordAt(i);
    if (record && !record->Deleted() && record->Product()) EntryOfRate(found, record->Product()->TaxRate.Value());
  }
  SortByRateDescending(found);
  rates.clear();
  for (const TRateSums& rate : found) rates.push_back(rate.Rate);
}

int TRegularInvoiceRecordsListBase::TaxRateCount() const {
  std::vector<double> rates;
  CollectTaxRates(rates);
  return static_cast<int>(rates.size());
}

double TRegularInvoiceRecordsListBase::TaxRateAt(int index) const {
  std::vector<double> rates;
  CollectTaxRates(rates);
  // The sign is tested first, so the conversion to an unsigned index never meets a negative value.
  return index >= 0 && index < static_cast<int>(rates.size()) ? rates[static_cast<std::size_t>(index)] : 0.0;
}

void TRegularInvoiceRecordsListBase::ProductNames(std::vector<std::string>& names, bool noRepeats) const {
  CollectLineNames(*this, names, noRepeats, /*fiscal=*/false);
}

// Deleted lines keep their calc-by.
void TRegularInvoiceRecordsListBase::SetCalcByForAll(uint32_t value) {
  for (uint32_t i = 0; i < Count(); ++i) {
    TRegInvoiceRecordBase* record = RecordAt(i);
    if (record && !record->Deleted()) record->SetCalcBy(value);
  }
}

TRegularInvoiceRecordsList::TRegularInvoiceRecordsList(TBasicDataObject* owner, uint16_t linkId)
    : TRegularInvoiceRecordsListBase(otRegInvoiceRecord, owner, linkId) {
  Query().SetObjectType(kSelectId);
}

TRegularInvoiceRecordsList::~TRegularInvoiceRecordsList() = default;

// Read from the document on each call, so a changed mode shows in the next Totals() without the
// list being told.
TCalcMode TRegularInvoiceRecordsList::CalcMode() const {
  return InvoiceCalcMode(dynamic_cast<const TBasicInvoice*>(Document()));
}

// Null when the list belongs to a document of another kind, even if Document() finds one.
TRegularInvoice* TRegularInvoiceRecordsList::Invoice() const { return dynamic_cast<TRegularInvoice*>(Document()); }

} // namespace Qmdataspace

// The correcting invoice: the sides and amounts of its lines, its totals and switches.
#include "core/data/crt_invoice.h"

#include "core/data/document_kinds.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"

#include <algorithm>
#include <string>
#include <unordered_set>

namespace Qmdataspace {

namespace {

// The second-currency amounts of the document-currency ones.
void SetSecondAmounts(TLineAmounts& a, const TSecondCurrency& second) {
  // Without a second currency in use the second amounts repeat the first ones, so a reader of
  // Net2, Tax2 or Gross2 needs no case of its own.
  a.Net2 = second.InUse ? second.Convert(a.Net) : a.Net;
  a.Tax2 = second.InUse ? second.Convert(a.Tax) : a.Tax;
  a.Gross2 = second.InUse ? second.Convert(a.Gross) : a.Gross;
}

// A missing side or product answers 0.0, the same as a product whose rate is zero.
double RateOf(const TCrtSubrecord* side) { return side && side->Product() ? side->Product()->TaxRate.Value() : 0.0; }

} // namespace

// --- a side

TCrtSubrecord::TCrtSubrecord(TBasicDataObject* owner, uint16_t linkId, bool shell)
    : TBasicDataObject(otCrtSubrecord, owner, linkId) {
  // A shell side has neither quantity nor product. The methods below allow for that: the quantity
  // and prices read as zero and Recalculate does nothing.
  if (shell) return;
  FQuantity = new TProductQuantity(this, CRTSUBRECORD_PRODUCT_QUANTITY);
  FProduct = new TProduct(this, CRTSUBRECORD_PRODUCT);
}

TCrtSubrecord::~TCrtSubrecord() = default;

// Null when the side does not stand directly under a corrected line; the mode and discount lookups
// then go on with a null invoice.
TCrtInvoiceRecord* TCrtSubrecord::Record() const { return dynamic_cast<TCrtInvoiceRecord*>(Parent()); }

TCalcMode TCrtSubrecord::CalcMode() const { return InvoiceCalcMode(Record() ? Record()->Invoice() : nullptr); }

double TCrtSubrecord::Quantity() const { return FQuantity ? FQuantity->Value.Value() : 0.0; }

// The discount is worked out from the invoice part, the purchaser and the product together, so it
// depends on where the side stands and not on the product alone.
double TCrtSubrecord::DiscountRate() const {
  const TCrtInvoice* invoice = Record() ? Record()->Invoice() : nullptr;
  return LineDiscountRate(InvoicePartOf(invoice), invoice ? invoice->Purchaser() : nullptr, FProduct);
}

// Writes the product's own discount and leaves the stored amounts as they are; Recalculate has to
// follow for them to take the new rate.
void TCrtSubrecord::SetDiscountRate(double rate) {
  if (FProduct) FProduct->Discount.SetValue(rate);
}

// Worked out anew on each call from the product, quantity, discount and mode; the stored line
// values are not read.
Currency TCrtSubrecord::NetPrice() const {
  return FProduct ? DiscountedNetPrice(*FProduct, Quantity(), DiscountRate(), CalcMode()) : Currency();
}

Currency TCrtSubrecord::GrossPrice() const {
  return FProduct ? DiscountedGrossPrice(*FProduct, Quantity(), DiscountRate(), CalcMode()) : Currency();
}

// Turns the product's prices, rate, quantity and discount into the stored NetValue, TaxAmount and
// GrossValue. Which of them are filled depends on the mode, and StoredAmounts reads them back by
// the same mode. After a change of mode, quantity, price or discount the stored values stay old
// until this runs.
void TCrtSubrecord::Recalculate() {
  if (!FProduct) return;
  const TCalcMode mode = CalcMode();
  const double q = Quantity();
  const double r = FProduct->TaxRate.Value();
  const int p = PriceDecimalsOf(*FProduct);
  Currency net, vat, gross, unit;
  switch (mode) {
  case icmMixed:
    // A mixed document calculates line by line, from whichever price the product's calc-by names;
    // the opposite price is derived and overwritten.
    if (FProduct->CalcBy.Value() == pcbNet) {
      // The first pass runs with discount 0.0 just to get the unit price that goes into the
      // product. The second pass applies the discount and supplies the line amounts; its unit
      // price is dropped, since storing it would put the discount into the product's own price.
      CalcVatFromNet(FProduct->NetPrice.Value(), r, q, 0.0, net, vat, gross, unit, p);
      FProduct->GrossPrice.SetValue(unit);
      CalcVatFromNet(FProduct->NetPrice.Value(), r, q, DiscountRate(), net, vat, gross, unit, p);
    } else if (FProduct->CalcBy.Value() == pcbGross) {
      // The same two passes in the other direction: the gross price is the source and the net
      // price is replaced by the undiscounted unit.
      CalcNetFromGross(FProduct->GrossPrice.Value(), r, q, 0.0, net, vat, gross, unit, p);
      FProduct->NetPrice.SetValue(unit);
      CalcNetFromGross(FProduct->GrossPrice.Value(), r, q, DiscountRate(), net, vat, gross, unit, p);
    } else {
      // With a calc-by that is neither net nor gross there is no source price, so the prices and
      // stored amounts stay untouched.
      return;
    }
    NetValue.SetValue(net);
    TaxAmount.SetValue(vat);
    GrossValue.SetValue(gross);
    return;
  case icmFromGross:
    // Net and tax are cleared so that no figures from an earlier mode remain. Quantity 3 at a
    // discounted gross price of 10.00 stores gross 30.00 and zero for the other two.
    NetValue.SetValue(Currency());
    GrossValue.SetValue(RoundedLineAmount(q, GrossPrice()));
    TaxAmount.SetValue(Currency());
    return;
  case icmFromNet:
    // The mirror case: the line keeps its net value, and gross and tax are zeroed.
    NetValue.SetValue(RoundedLineAmount(q, NetPrice()));
    GrossValue.SetValue(Currency());
    TaxAmount.SetValue(Currency());
    return;
  // A mode number can be any stored number, so icmNone and unknown values end here and keep the
  // amounts as they were.
  default: return;
  }
}

// Lets through the amounts that belong to the mode. With net 100, tax 23 and gross 123 stored,
// icmFromNet gives net 100 alone, icmFromGross gives gross 123 alone, and icmMixed gives all
// three. The second-currency amounts are not filled here; callers add them with SetSecondAmounts.
TLineAmounts TCrtSubrecord::StoredAmounts(TCalcMode mode) const {
  TLineAmounts a;
  if (mode != icmFromGross) a.Net = NetValue.Value();
  if (mode != icmFromNet) a.Gross = GrossValue.Value();
  if (mode == icmMixed) a.Tax = TaxAmount.Value();
  return a;
}

bool TCrtSubrecord::AmountsFit(const TSecondCurrency& second) const {
  // A side without a product has no line to calculate, so it counts as fitting and its stored
  // values are not looked at.
  if (!FProduct) return true;
  const auto held = [](Currency value) { return AmountFits(value.ToExtended()); };
  // Both the freshly calculated line and the stored values are tested, because the stored ones may
  // date from before the last change of price or quantity.
  return LineAmountsFit(*FProduct, Quantity(), DiscountRate(), CalcMode(), second) && held(NetValue.Value()) &&
         held(GrossValue.Value()) && held(TaxAmount.Value());
}

// --- a corrected line

TCrtInvoiceRecord::TCrtInvoiceRecord(TBasicDataObject* owner, uint16_t linkId, bool shell)
    : TStockManagingRecordBase(otCrtInvoiceRecord, owner, linkId), FDifference(std::make_unique<TProductQuantity>()) {
  // FDifference is already made at this point, for a shell as well, so QuantityDifference has an
  // object to return even when both sides are null.
  if (shell) return;
  FBefore = new TCrtSubrecord(this, CRTINVOICERECORD_BEFORE);
  FAfter = new TCrtSubrecord(this, CRTINVOICERECORD_AFTER);
}

TCrtInvoiceRecord::~TCrtInvoiceRecord() = default;

// Climbs three levels: the line's parent is the list, the list's parent is the data part, and that
// part's parent is the invoice. A line that is not yet in a list gets null.
TCrtInvoice* TCrtInvoiceRecord::Invoice() const {
  TBasicDataObject* list = Parent();
  TBasicDataObject* part = list ? list->Parent() : nullptr;
  return part ? dynamic_cast<TCrtInvoice*>(part->Parent()) : nullptr;
}

TCalcMode TCrtInvoiceRecord::CalcMode() const { return InvoiceCalcMode(Invoice()); }

// The line's rate is the rate after the correction; the earlier one matters in AppendRateAmounts
// and TaxRateChanged.
double TCrtInvoiceRecord::Rate() const { return RateOf(FAfter); }

TLineAmounts CorrectionAmountsOf(const TCrtSubrecord& before, const TCrtSubrecord& after, TCalcMode mode,
                                 const TSecondCurrency& second) {
  TLineAmounts a;
  const TLineAmounts afterAmounts = after.StoredAmounts(mode);
  const TLineAmounts beforeAmounts = before.StoredAmounts(mode);
  // A correction is after minus before: net 100 corrected to 80 gives -20, and a raised value
  // gives a positive amount.
  a.Net = afterAmounts.Net - beforeAmounts.Net;
  a.Tax = afterAmounts.Tax - beforeAmounts.Tax;
  a.Gross = afterAmounts.Gross - beforeAmounts.Gross;
  // The conversion works on the difference itself, so it has to come after the three subtractions.
  SetSecondAmounts(a, second);
  return a;
}

// Splits a corrected line into amounts per tax rate. If the rate stayed the same, one entry holds
// the difference. If it changed, the whole before side is taken back at the old rate and the whole
// after side is added at the new one. Net 100 moved from 23 to 8 percent gives -100 at 23 and +100
// at 8, where a plain difference of 0 would hide the shift between the rates.
void AppendCorrectionRateAmounts(const TCrtSubrecord& before, double beforeRate, const TCrtSubrecord& after,
                                 double afterRate, TCalcMode mode, const TSecondCurrency& second,
                                 std::vector<TRateValues>& entries) {
  if (afterRate == beforeRate) {
    TRateValues& entry = entries.emplace_back();
    // The cast assigns just the amounts part of the entry, which is why the rate is set
    // separately.
    static_cast<TLineAmounts&>(entry) = CorrectionAmountsOf(before, after, mode, second);
    entry.Rate = afterRate;
    return;
  }
  TRateValues& negated = entries.emplace_back();
  const TLineAmounts b = before.StoredAmounts(mode);
  negated.Net = -b.Net;
  negated.Tax = -b.Tax;
  negated.Gross = -b.Gross;
  SetSecondAmounts(negated, second);
  negated.Rate = beforeRate;
  // This emplace_back may move the vector's storage and leave the reference negated dangling, so
  // the negated entry must be completely written before this line.
  TRateValues& afterEntry = entries.emplace_back();
  static_cast<TLineAmounts&>(afterEntry) = after.StoredAmounts(mode);
  SetSecondAmounts(afterEntry, second);
  afterEntry.Rate = afterRate;
}

TLineAmounts TCrtInvoiceRecord::Amounts(TCalcMode mode, const TSecondCurrency& second) const {
  // A line lacking a side has no difference to show and answers zero amounts instead of treating
  // the lacking side as empty.
  if (!FBefore || !FAfter) return {};
  return CorrectionAmountsOf(*FBefore, *FAfter, mode, second);
}

void TCrtInvoiceRecord::AppendRateAmounts(std::vector<TRateValues>& entries, TCalcMode mode,
                                          const TSecondCurrency& second) const {
  if (!FBefore || !FAfter) return;
  AppendCorrectionRateAmounts(*FBefore, RateOf(FBefore), *FAfter, RateOf(FAfter), mode, second, entries);
}

// The amounts in the document's currency need no conversion, so an empty second currency is passed
// and the invoice's is not looked up.
Currency TCrtInvoiceRecord::NetAmount() const { return Amounts(CalcMode(), {}).Net; }
Currency TCrtInvoiceRecord::TaxAmount() const { return Amounts(CalcMode(), {}).Tax; }
Currency TCrtInvoiceRecord::GrossAmount() const { return Amounts(CalcMode(), {}).Gross; }
// The second-currency settings are read from the invoice on each call, so a changed setting shows
// at once.
Currency TCrtInvoiceRecord::NetAmount2() const { return Amounts(CalcMode(), TSecondCurrency::Of(Invoice())).Net2; }
Currency TCrtInvoiceRecord::GrossAmount2() const { return Amounts(CalcMode(), TSecondCurrency::Of(Invoice())).Gross2; }
Currency TCrtInvoiceRecord::TaxAmount2() const { return Amounts(CalcMode(), TSecondCurrency::Of(Invoice())).Tax2; }

// Refreshes and returns one object that the record owns: the caller must not delete it, and the
// next call overwrites its values. Quantity 5 corrected to 3 gives -2. If a side is missing, the
// object keeps what it held before.
TProductQuantity* TCrtInvoiceRecord::QuantityDifference() {
  const TProductQuantity* after = FAfter ? FAfter->QuantityPart() : nullptr;
  const TProductQuantity* before = FBefore ? FBefore->QuantityPart() : nullptr;
  if (after && before) {
    FDifference->Value.SetValue(after->Value.Value() - before->Value.Value());
    FDifference->Decimal.SetValue(after->Decimal.Value() && before->Decimal.Value());
  }
  return FDifference.get();
}

bool TCrtInvoiceRecord::IsComplete() const {
  // Name and title are needed on every corrected line; the simplified case below waives the unit
  // alone.
  if (Name.IsBlank() || Title.IsBlank()) return false;
  const TBasicInvoiceData* data = InvoicePartOf(Invoice());
  if (data && data->Simplified.Value()) return true;
  const auto unitGiven = [](const TCrtSubrecord* side) {
    return side && side->Product() && !side->Product()->UnitType.IsBlank();
  };
  // Both sides must name a unit, so a unit filled in on the after side does not make up for a
  // blank one before.
  return unitGiven(FBefore) && unitGiven(FAfter);
}

bool TCrtInvoiceRecord::TaxRateChanged() const { return RateOf(FAfter) != RateOf(FBefore); }

// Changes the after side and leaves the before side as it is. The order counts: calc-by decides
// how the prices are recalculated, and Recalculate then reads those prices.
void TCrtInvoiceRecord::SetCalcBy(uint32_t value) {
  if (!FAfter || !FAfter->Product()) return;
  FAfter->Product()->CalcBy.SetValue(value);
  FAfter->Product()->RecalcPrices();
  FAfter->Recalculate();
}

// --- the lines list

TCrtInvoiceRecordsList::TCrtInvoiceRecordsList(TBasicDataObject* owner, uint16_t linkId)
    : TStockManagingRecordsListBase(otCrtInvoiceRecord, owner, linkId) {
  Query().SetObjectType(kSelectId);
}

TCrtInvoiceRecordsList::~TCrtInvoiceRecordsList() = default;

TCrtInvoice* TCrtInvoiceRecordsList::Invoice() const {
  TBasicDataObject* part = Parent();
  return part ? dynamic_cast<TCrtInvoice*>(part->Parent()) : nullptr;
}

TCalcMode TCrtInvoiceRecordsList::CalcMode() const { return InvoiceCalcMode(Invoice()); }

TCrtInvoiceRecord* TCrtInvoiceRecordsList::NotDeletedRecordAt(uint32_t index) const {
  return dynamic_cast<TCrtInvoiceRecord*>(NotDeletedItemAt(index));
}

// The index counts deleted lines too, so the loops below test Deleted() themselves. Null means an
// index past the end or an item of another type, and each loop skips it.
TCrtInvoiceRecord* TCrtInvoiceRecordsList::RecordAt(uint32_t index) const {
  return index < Count() ? dynamic_cast<TCrtInvoiceRecord*>(ItemAt(index)) : nullptr;
}

// An empty list is complete, and so is one whose lines are all deleted.
bool TCrtInvoiceRecordsList::AllComplete() const {
  for (uint32_t i = 0; i < Count(); ++i) {
    const TCrtInvoiceRecord* record = RecordAt(i);
    if (record && !record->Deleted() && !record->IsComplete()) return false;
  }
  return true;
}

namespace {

// Whether both sides of the corrected line can be held, and the differences of their values.
bool CorrectionFits(const TCrtInvoiceRecord& record, TCalcMode mode, const TSecondCurrency& second) {
  const TCrtSubrecord* before = record.Before();
  const TCrtSubrecord* after = record.After();
  // A line without both sides adds nothing to the totals, so there is nothing that could overflow.
  if (!before || !after) return true;
  if (!before->AmountsFit(second) || !after->AmountsFit(second)) return false;
  const TLineAmounts b = before->StoredAmounts(mode);
  const TLineAmounts a = after->StoredAmounts(mode);
  // Two values that fit can still have a difference that does not, such as a large positive after
  // minus a large negative before, so the differences are checked as well as the sides.
  return CheckedDifference(a.Net, b.Net) && CheckedDifference(a.Tax, b.Tax) && CheckedDifference(a.Gross, b.Gross);
}

} // namespace

TInvoiceTotals TCrtInvoiceRecordsList::Totals() const { return TotalsOfFirst(Count()); }

// Sums the lines among the first count positions. Deleted lines use up a position without adding
// to the totals, and a count beyond the end is cut to the list's length.
TInvoiceTotals TCrtInvoiceRecordsList::TotalsOfFirst(uint32_t count) const {
  const TCalcMode mode = CalcMode();
  const TSecondCurrency second = TSecondCurrency::Of(Invoice());
  std::vector<TRateValues> entries;
  for (uint32_t i = 0, n = std::min(count, Count()); i < n; ++i) {
    const TCrtInvoiceRecord* record = RecordAt(i);
    if (!record || record->Deleted()) continue;
    // The check has to precede AppendRateAmounts, which subtracts without checking.
    if (!CorrectionFits(*record, mode, second)) {
      // One line that cannot be held discards the whole sum: the caller gets Held false and no
      // partial total.
      TInvoiceTotals none;
      none.Held = false;
      return none;
    }
    record->AppendRateAmounts(entries, mode, second);
  }
  // The entries carry just the amounts that the mode stores, so the mode goes along with them to
  // the summing.
  return TotalsOfRateAmounts(entries, mode, second);
}

// Nothing is cached: each of these getters walks all lines again. Code that needs several figures
// does better to call Totals once, which also lets it see Held.
Currency TCrtInvoiceRecordsList::NetValue() const { return Totals().Net; }
Currency TCrtInvoiceRecordsList::TaxAmount() const { return Totals().Tax; }
Currency TCrtInvoiceRecordsList::GrossValue() const { return Totals().Gross; }
Currency TCrtInvoiceRecordsList::NetValue2() const { return Totals().Net2; }
Currency TCrtInvoiceRecordsList::TaxAmount2() const { return Totals().Tax2; }
Currency TCrtInvoiceRecordsList::GrossValue2() const { return Totals().Gross2; }
Currency TCrtInvoiceRecordsList::NetValueForRate(double rate) const { return Totals().ForRate(rate).Net; }
Currency TCrtInvoiceRecordsList::TaxAmountForRate(double rate) const { return Totals().ForRate(rate).Tax; }
Currency TCrtInvoiceRecordsList::GrossValueForRate(double rate) const { return Totals().ForRate(rate).Gross; }
Currency TCrtInvoiceRecordsList::NetValue2ForRate(double rate) const { return Totals().ForRate(rate).Net2; }
Currency TCrtInvoiceRecordsList::TaxAmount2ForRate(double rate) const { return Totals().ForRate(rate).Tax2; }
Currency TCrtInvoiceRecordsList::GrossValue2ForRate(double rate) const { return Totals().ForRate(rate).Gross2; }

void TCrtInvoiceRecordsList::CollectTaxRates(std::vector<double>& rates) const {
  // The caller's vector is emptied first, so it can be reused; the rates keep the order in which
  // the totals list them.
  rates.clear();
  for (const TRateValues& values : Totals().Rates) rates.push_back(values.Rate);
}

int TCrtInvoiceRecordsList::TaxRateCount() const {
  std::vector<double> rates;
  CollectTaxRates(rates);
  return static_cast<int>(rates.size());
}

double TCrtInvoiceRecordsList::TaxRateAt(int index) const {
  std::vector<double> rates;
  CollectTaxRates(rates);
  // An index out of range answers 0.0, which can also be a real rate, so bound the index by
  // TaxRateCount rather than looking for a zero.
  return index >= 0 && index < static_cast<int>(rates.size()) ? rates[static_cast<std::size_t>(index)] : 0.0;
}

void TCrtInvoiceRecordsList::SetCalcByForAll(uint32_t value) {
  for (uint32_t i = 0; i < Count(); ++i)
    if (TCrtInvoiceRecord* record = RecordAt(i); record && !record->Deleted()) record->SetCalcBy(value);
}

// The before sides are left out on purpose of the walk: their stored amounts are the base that the
// correction is measured against.
void TCrtInvoiceRecordsList::RecalculateAfterSides() {
  for (uint32_t i = 0; i < Count(); ++i)
    if (TCrtInvoiceRecord* record = RecordAt(i); record && !record->Deleted() && record->After())
      record->After()->Recalculate();
}

bool TCrtInvoiceRecordsList::AnyTaxRateChanged() const {
  for (uint32_t i = 0; i < Count(); ++i)
    if (const TCrtInvoiceRecord* record = RecordAt(i); record && !record->Deleted() && record->TaxRateChanged())
      return true;
  return false;
}

// Names come in line order, and noRepeats keeps the first of equal ones: A, B, A gives A, B. The
// comparison is exact, so a difference in case or spaces makes another name.
void TCrtInvoiceRecordsList::ProductNames(std::vector<std::string>& names, bool noRepeats) const {
  names.clear();
  std::unordered_set<std::string> seen;
  for (uint32_t i = 0; i < Count(); ++i) {
    const TCrtInvoiceRecord* record = RecordAt(i);
    if (!record || record->Deleted()) continue;
    const std::string& name = record->Name.Value();
    // The name enters the set only when repeats are to be dropped; insert reports false for one
    // already there.
    if (noRepeats && !seen.insert(name).second) continue;
    names.push_back(name);
  }
}

// --- the data part

TCrtInvoiceData::TCrtInvoiceData(TBasicDataObject* owner, uint16_t linkId, bool shell)
    : TBasicDataObject(otCrtInvoiceData, owner, linkId) {
  // A shell part has no list, which is why the invoice's getters test Records() before each use.
  if (!shell) FRecords = new TCrtInvoiceRecordsList(this, CRTINVOICERECORD_INVOICE_DATA);
}

TCrtInvoiceData::~TCrtInvoiceData() = default;

// --- the correcting invoice

TCrtInvoice::TCrtInvoice(TBasicDataObject* owner, uint16_t linkId, bool shell) : TCrtDocument(owner, linkId, shell) {
  FObjectType = otCrtInvoice;
  if (!shell) FCrtData = new TCrtInvoiceData(this, CRTINVOICE_DATA);
  if (TBasicDocumentData* header = Data()) {
    header->DocumentType.SetValue(ToNumber(dkCrtInvoice));
    KeepKinds(header, dkCrtInvoice);
  }
  // FLines can be set only now: Records() goes through FCrtData, created above. For a shell it
  // becomes null.
  FLines = Records();
}

TCrtInvoice::~TCrtInvoice() = default;

TCrtInvoiceRecordsList* TCrtInvoice::Records() const { return FCrtData ? FCrtData->Records() : nullptr; }

uint32_t TCrtInvoice::MissingParts() const {
  // The base checks the corrected parties through virtual calls, which the overrides at the end of
  // the file direct to the invoice's own Seller and Purchaser.
  uint32_t mask = TCrtDocument::MissingParts();
  if (Records() && !Records()->AllComplete()) mask |= mpLines;
  return mask;
}

Currency TCrtInvoice::NetValue() const { return Records() ? Records()->NetValue() : Currency(); }
Currency TCrtInvoice::TaxAmount() const { return Records() ? Records()->TaxAmount() : Currency(); }
Currency TCrtInvoice::GrossValue() const { return Records() ? Records()->GrossValue() : Currency(); }
Currency TCrtInvoice::NetValue2() const { return Records() ? Records()->NetValue2() : Currency(); }
Currency TCrtInvoice::TaxAmount2() const { return Records() ? Records()->TaxAmount2() : Currency(); }
Currency TCrtInvoice::GrossValue2() const { return Records() ? Records()->GrossValue2() : Currency(); }

// The sign of the correction decides who pays. With +20 gross the purchaser is the paying party;
// with -20 the money goes back, so the seller takes that place. Zero falls with the negative case.
TCustomer* TCrtInvoice::PurchaserParty() const { return GrossValue() > Currency() ? Purchaser() : Seller(); }
// Uses the same test as PurchaserParty, so the two answers change over together and name opposite
// sides.
TCustomer* TCrtInvoice::SupplierParty() const { return GrossValue() > Currency() ? Seller() : Purchaser(); }

Currency TCrtInvoice::AbsGrossValue2() const { return GrossValue2(); }
Currency TCrtInvoice::AbsGrossValue() const { return GrossValue(); }

int TCrtInvoice::TaxRateCount() const { return Records() ? Records()->TaxRateCount() : 0; }
double TCrtInvoice::TaxRateAt(int index) const { return Records() ? Records()->TaxRateAt(index) : 0.0; }

// A correction is due on its day of issue; without a header the date is empty.
TDateTime TCrtInvoice::DueDate() const { return Data() ? Data()->DateOfIssue.Value() : EmptyDate; }

void TCrtInvoice::ProductNames(std::vector<std::string>& names, bool noRepeats) const {
  if (Records())
    Records()->ProductNames(names, noRepeats);
  else
    names.clear();
}

Currency TCrtInvoice::NetValueForRate(double rate) const {
  return Records() ? Records()->NetValueForRate(rate) : Currency();
}
Currency TCrtInvoice::TaxAmountForRate(double rate) const {
  return Records() ? Records()->TaxAmountForRate(rate) : Currency();
}
Currency TCrtInvoice::GrossValueForRate(double rate) const {
  return Records() ? Records()->GrossValueForRate(rate) : Currency();
}
Currency TCrtInvoice::NetValue2ForRate(double rate) const {
  return Records() ? Records()->NetValue2ForRate(rate) : Currency();
}
Currency TCrtInvoice::TaxAmount2ForRate(double rate) const {
  return Records() ? Records()->TaxAmount2ForRate(rate) : Currency();
}
Currency TCrtInvoice::GrossValue2ForRate(double rate) const {
  return Records() ? Records()->GrossValue2ForRate(rate) : Currency();
}

void TCrtInvoice::CalculateByGross() {
  TBasicInvoiceData* data = InvoiceData();
  // If the document already counts from gross, the lines are not touched, so their calc-by and
  // amounts stay as they are.
  if (!data || CalcModeOf(data->CalcMode.Value()) == icmFromGross) return;
  // The mode must be stored before the lines are handled: SetCalcByForAll leads to Recalculate,
  // which looks the mode up through the parents and would otherwise work by the old one.
  data->CalcMode.SetValue(ToNumber(icmFromGross));
  if (Records()) Records()->SetCalcByForAll(pcbGross);
}

bool TCrtInvoice::SetSimplified() {
  // If the base refuses, the calculation mode and the lines stay unchanged and the caller gets
  // false.
  if (!TCrtDocument::SetSimplified()) return false;
  CalculateByGross();
  return true;
}

bool TCrtInvoice::SetExempted() {
  if (!TCrtDocument::SetExempted()) return false;
  if (TCrtDocumentData* corrected = CorrectionData()) corrected->DateOfSale.SetValue(corrected->DateOfIssue.Value());
  InvoiceData()->Territoriality.SetValue(0);
  InvoiceData()->ReverseCharge.SetValue(false);
  if (TCrtInvoiceRecordsList* records = Records()) {
    for (uint32_t i = 0; i < records->Count(); ++i) {
      TCrtInvoiceRecord* record = records->RecordAt(i);
      if (!record || record->Deleted()) continue;
      // Both sides get the exempt rate. With one side alone changed, TaxRateChanged would answer
      // true and the line would split into two rate entries.
      for (TCrtSubrecord* side : {record->Before(), record->After()})
        if (side && side->Product()) side->Product()->TaxRate.SetValue(TaxRateExempt);
    }
  }
  // Comes after the rates are set, so that a recalculation caused by the change of mode already
  // uses the exempt rate.
  CalculateByGross();
  return true;
}

bool TCrtInvoice::ClearExempted() {
  TCrtDocument::ClearExempted();
  // The sale date again takes the issue date. The date that SetExempted replaced was not kept
  // anywhere here, so it cannot be brought back.
  if (TCrtDocumentData* corrected = CorrectionData()) corrected->DateOfSale.SetValue(corrected->DateOfIssue.Value());
  return true;
}

// A correcting invoice answers with its own parties, not with the copies in the correction part.
// To change whom the missing-parts check looks at, fill in Seller and Purchaser.
TCustomer* TCrtInvoice::CorrectedSeller() const { return Seller(); }
TCustomer* TCrtInvoice::CorrectedPurchaser() const { return Purchaser(); }

} // namespace Qmdataspace

// Invoice lines and their totals, the simplified lines of receipts and margin invoices, and the
// documents of the second group: RR, margin, receipt and the correcting documents.
#include "features/legacy/rules/legacy_documents.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <set>

namespace {

// The old names compare without letter case (in the old texts' code page).
std::string Folded(std::string_view text) { return Legacy_UpperAnsi(text); }

// The distinct rates, highest first.
std::vector<double> OrderedRates(const std::set<double, std::greater<double>>& rates) {
  return std::vector<double>(rates.begin(), rates.end());
}

} // namespace

void TLegacy_InvoiceProductRecordsContainer::LoadFromStream(TLegacy_Stream& stream, std::string_view versign) {
  LoadElements(stream, versign, [this] { return NewLine(); });
}

bool TLegacy_InvoiceProductRecordsContainer::ContainsProduct(std::string_view name) const {
  const std::string wanted = Folded(name);
  for (int i = 0; i < Count(); ++i) {
    // A substring match, not equality: "oil" finds a line named "Olive Oil". An empty name is
    // found in the first line, while a container without lines never matches.
    if (Folded(LineName(GetPointer(i))).find(wanted) != std::string::npos) return true;
  }
  return false;
}

int TLegacy_InvoiceProductRecordsContainer::GetProductNames(std::vector<std::string>& names) const {
  names.clear();
  for (int i = 0; i < Count(); ++i) names.push_back(LineName(GetPointer(i)));
  return static_cast<int>(names.size());
}

// The discount that counts for a line. With 5 on the line and 10 on the invoice, disProducts gives
// 5, disCustomer and disTotal give 10, and disNone gives 0. Without a parent invoice it is 0, so
// the lines' GetDiscount methods can call this without checking for one.
double TLegacy_InvoiceProductRecordsContainer::LineDiscount(double ownDiscount) const {
  if (!FParentInvoice) return 0;
  switch (FParentInvoice->FDiscountType) {
  case disProducts: return ownDiscount;
  case disCustomer:
  case disTotal: return FParentInvoice->FDiscount;
  case disNone: return 0;
  }
  return 0;
}

Currency TLegacy_InvoiceProductRecordsContainer::ExchangeRate() const {
  return FParentInvoice ? FParentInvoice->FExchangeRate : Currency();
}

std::int32_t TLegacy_InvoiceProductRecordsContainer::ExchangeDenominator() const {
  return FParentInvoice ? FParentInvoice->FExchangeDenominator : 1;
}

void TLegacy_RegInvoiceRecord::LoadFromStream(TLegacy_Stream& stream, std::string_view versign) {
  TLegacy_Product::LoadFromStream(stream, versign);
  FQuantity.LoadValueOrRecord(stream, versign);
}

double TLegacy_RegInvoiceRecord::GetDiscount() const {
  return FParentContainer ? FParentContainer->LineDiscount(FDiscount) : 0;
}

// Everything but cbNet, cbUndefined included, is computed from the gross price. The quantity and
// the effective discount go into the same call, so the three amounts come from one calculation.
TLegacy_LineValues TLegacy_RegInvoiceRecord::Values() const {
  if (FCalcBy == cbNet) return CalcByNet(FNetPrice, FTaxRate, FQuantity.FValue, GetDiscount());
  return CalcByGross(FGrossPrice, FTaxRate, FQuantity.FValue, GetDiscount());
}

TLegacy_Totals TLegacy_RegInvoiceRecord::GetAllValues() const {
  const TLegacy_LineValues v = Values();
  return {v.Net, v.Tax, v.Gross};
}

// Only the net amount is converted by the exchange rate; tax and gross are then worked out from
// the converted net at the line's tax rate. Converting the gross directly could round differently
// and break the tie between the three amounts.
TLegacy_Totals TLegacy_RegInvoiceRecord::GetAllPLNValues() const {
  const Currency rate = FParentContainer ? FParentContainer->ExchangeRate() : Currency();
  const std::int32_t denominator = FParentContainer ? FParentContainer->ExchangeDenominator() : 1;
  const Currency net = GetExchangedValue(Values().Net, rate, denominator);
  const TLegacy_ExchangedValues v = CalcExchangedValues(net, FTaxRate, FQuantity.FValue);
  return {net, v.Tax, v.Gross};
}

Currency TLegacy_RegInvoiceRecord::GetPLNNetPrice() const {
  const Currency net = GetAllPLNValues().Net;
  return CalcExchangedValues(net, FTaxRate, FQuantity.FValue).UnitPrice;
}

// The price the line is based on is discounted directly, and the opposite one is OtherPrice of the
// calculation done with the discount. GetDiscountedGrossPrice mirrors this, and both return a
// default Currency for cbUndefined.
Currency TLegacy_RegInvoiceRecord::GetDiscountedNetPrice() const {
  switch (FCalcBy) {
  case cbNet: return GetDiscounted(FNetPrice, GetDiscount());
  case cbGross: return Values().OtherPrice;
  case cbUndefined: return {};
  }
  return {};
}

Currency TLegacy_RegInvoiceRecord::GetDiscountedGrossPrice() const {
  switch (FCalcBy) {
  case cbGross: return GetDiscounted(FGrossPrice, GetDiscount());
  case cbNet: return Values().OtherPrice;
  case cbUndefined: return {};
  }
  return {};
}

std::string TLegacy_RegInvoiceRecordsContainer::LineName(const TLegacy_BasicDataObject* line) const {
  // The cast is unchecked, so this container must hold no other line class than
  // TLegacy_RegInvoiceRecord.
  return static_cast<const TLegacy_RegInvoiceRecord*>(line)->FName;
}

// Counts the distinct rates and, as a side effect, rebuilds FRates for GetTaxRates. Lines at 23, 8
// and 23 give FRates {23, 8} and a count of 2, so index 0 is the highest rate. Call it again after
// the lines change, or the indexes refer to old rates.
int TLegacy_RegInvoiceRecordsContainer::GetTaxRateCount() {
  std::set<double, std::greater<double>> rates;
  for (int i = 0; i < Count(); ++i) rates.insert(getPointer(i)->FTaxRate);
  FRates = OrderedRates(rates);
  return static_cast<int>(FRates.size());
}

// An index out of range gives 0.0, which looks the same as a real zero rate, so callers need the
// count to tell them apart.
double TLegacy_RegInvoiceRecordsContainer::GetTaxRates(int index) const {
  return index >= 0 && index < static_cast<int>(FRates.size()) ? FRates[static_cast<std::size_t>(index)] : 0.0;
}

namespace {

TLegacy_Totals& operator+=(TLegacy_Totals& sum, const TLegacy_Totals& add) {
  // Net, tax and gross are summed separately through Legacy_Add; the gross is never rebuilt as net
  // plus tax, so a sum keeps the rounding of its lines.
  sum.Net = Legacy_Add(sum.Net, add.Net);
  sum.Tax = Legacy_Add(sum.Tax, add.Tax);
  sum.Gross = Legacy_Add(sum.Gross, add.Gross);
  return sum;
}

TLegacy_Totals& operator-=(TLegacy_Totals& sum, const TLegacy_Totals& less) {
  sum.Net = Legacy_Sub(sum.Net, less.Net);
  sum.Tax = Legacy_Sub(sum.Tax, less.Tax);
  sum.Gross = Legacy_Sub(sum.Gross, less.Gross);
  return sum;
}

} // namespace

TLegacy_Totals TLegacy_RegInvoiceRecordsContainer::GetTotalValuesAtRate(int index) {
  TLegacy_Totals totals;
  // The range check also refreshes FRates, so the index is tested against the lines as they are
  // now. The exact comparison of doubles below works because the rate was copied from one of these
  // same lines.
  if (index < 0 || index >= GetTaxRateCount()) return totals;
  const double rate = GetTaxRates(index);
  for (int i = 0; i < Count(); ++i) {
    if (getPointer(i)->FTaxRate == rate) totals += getPointer(i)->GetAllValues();
  }
  return totals;
}

TLegacy_Totals TLegacy_RegInvoiceRecordsContainer::GetTotalPLNValuesAtRate(int index) {
  TLegacy_Totals totals;
  if (index < 0 || index >= GetTaxRateCount()) return totals;
  const double rate = GetTaxRates(index);
  for (int i = 0; i < Count(); ++i) {
    if (getPointer(i)->FTaxRate == rate) totals += getPointer(i)->GetAllPLNValues();
  }
  return totals;
}

TLegacy_Totals TLegacy_RegInvoiceRecordsContainer::GetTotalValues() const {
  TLegacy_Totals totals;
  for (int i = 0; i < Count(); ++i) totals += getPointer(i)->GetAllValues();
  return totals;
}

TLegacy_Totals TLegacy_RegInvoiceRecordsContainer::GetTotalPLNValues() const {
  TLegacy_Totals totals;
  for (int i = 0; i < Count(); ++i) totals += getPointer(i)->GetAllPLNValues();
  return totals;
}

bool TLegacy_RegInvoiceRecordsContainer::GetComplete() const {
  for (int i = 0; i < Count(); ++i) {
    if (IsEmpty(getPointer(i)->FName) || IsEmpty(getPointer(i)->FUnitType)) return false;
  }
  return true;
}

void TLegacy_RRInvoice::LoadFromStream(TLegacy_Stream& stream, std::string_view versign) {
  TLegacy_RegularInvoice::LoadFromStream(stream, versign);
  if (Legacy_RequireFileVersion("QM181XAR09", versign)) {
    FCompensateFund = stream.ReadFlag();
    FFund = stream.ReadByte();
    FFundCompensationMethod = stream.ReadByte();
    // Only the low halves are stored: the high ones stay those of the defaults.
    const std::uint64_t high = std::bit_cast<std::uint64_t>(kDefaultFundNetPercent) & 0xFFFFFFFF00000000ULL;
    FFundNetPercent = std::bit_cast<double>(high | stream.ReadUInt32());
    // The 32 stored bits are widened without a sign, so the rate is never negative. At four
    // implied decimals a stored 500 means 0.05, and the largest value is 429496.7295.
    FFundPerUnitRate = Currency::FromRaw(static_cast<std::int64_t>(stream.ReadUInt32()));
  }
  // This flag has its own, later version check: a file that passes only the check above keeps the
  // member's initial value.
  if (Legacy_RequireFileVersion("QM182XAR09", versign)) FApproximateFundAmount = stream.ReadFlag();
}

void TLegacy_RRInvoice::SetInvoiceType(TLegacy_DocumentType type) {
  if (type == dtRRInvoice) FDocumentType = type;
}

namespace {

double QuantitySum(const TLegacy_RegInvoiceRecordsContainer& lines) {
  double sum = 0;
  for (int i = 0; i < lines.Count(); ++i) sum += lines.getPointer(i)->FQuantity.FValue;
  return sum;
}

} // namespace

// FFundNetPercent is multiplied in as it is, so it acts as a fraction: a net total of 1000.00 at
// 0.001 gives 1.00. Every method byte other than afcmNetValue means quantity times rate, such as
// 200 units at 0.05 giving 10.00. Rounding to the cent comes before the optional ApproxToFull.
Currency TLegacy_RRInvoice::GetCompensationValue() const {
  if (!FCompensateFund) return {};
  Currency value;
  if (FFundCompensationMethod == afcmNetValue) {
    value = ApproxToCent(Legacy_R4(Legacy_Real(GetTotalNet()) * FFundNetPercent));
  } else {
    value = ApproxToCent(Legacy_R4(static_cast<long double>(QuantitySum(FProducts)) * Legacy_Real(FFundPerUnitRate)));
  }
  return FApproximateFundAmount ? ApproxToFull(value) : value;
}

Currency TLegacy_RRInvoice::GetCompensatedTotalGross() const {
  return FCompensateFund ? Legacy_Sub(GetTotalGross(), GetCompensationValue()) : GetTotalGross();
}

// The net method starts again from the PLN net total, while the other one converts the finished
// result of GetCompensationValue, which may already have gone through ApproxToFull. In that case
// ApproxToFull runs a second time on the converted amount.
Currency TLegacy_RRInvoice::GetCompensationPLNValue() const {
  if (!FCompensateFund) return {};
  Currency value;
  if (FFundCompensationMethod == afcmNetValue) {
    value = ApproxToCent(Legacy_R4(Legacy_Real(GetTotalPLNNet()) * FFundNetPercent));
  } else {
    const Currency rate = FCurrencyRecord ? FCurrencyRecord->FExchangeRate : Currency();
    const std::int32_t denominator = FCurrencyRecord ? FCurrencyRecord->FExchangeDenominator : 1;
    value = GetExchangedValue(GetCompensationValue(), rate, denominator);
  }
  return FApproximateFundAmount ? ApproxToFull(value) : value;
}

Currency TLegacy_RRInvoice::GetCompensatedTotalPLNGross() const {
  return FCompensateFund ? Legacy_Sub(GetTotalPLNGross(), GetCompensationPLNValue()) : GetTotalPLNGross();
}

void TLegacy_SimplifiedDocumentRecord::LoadFromStream(TLegacy_Stream& stream, std::string_view versign) {
  ReadString(FName, stream);
  ReadString(FUnitType, stream);
  FQuantity.LoadValueOrRecord(stream, versign);
  FPrice = stream.ReadAmount();
  if (Legacy_RequireFileVersion("QM161KWZ07", versign)) FDiscount = stream.ReadReal();
}

double TLegacy_SimplifiedDocumentRecord::GetDiscount() const {
  return FParentContainer ? FParentContainer->LineDiscount(FDiscount) : 0;
}

void TLegacy_SimplifiedDocumentRecord::SetDiscount(double discount) {
  VerifyDiscount(discount);
  FDiscount = discount;
}

Currency TLegacy_SimplifiedDocumentRecord::GetValue() const {
  // The discount is taken off the unit price first and the quantity applied after. With no
  // discount, 3.33 times 2.5 is 8.325, and only this product is rounded to the cent here.
  return ApproxToCent(Legacy_R4(Legacy_Real(GetDiscounted(FPrice, GetDiscount())) * FQuantity.FValue));
}

Currency TLegacy_SimplifiedDocumentRecord::GetPLNValue() const {
  const Currency rate = FParentContainer ? FParentContainer->ExchangeRate() : Currency();
  const std::int32_t denominator = FParentContainer ? FParentContainer->ExchangeDenominator() : 1;
  return GetExchangedValue(GetValue(), rate, denominator);
}

Currency TLegacy_SimplifiedDocumentRecord::GetPLNPrice() const {
  // Avoids a division by zero. The price is worked back from the rounded line value, so it need
  // not multiply out again: 10.00 over a quantity of 3 gives 3.33, and three times that is 9.99.
  if (FQuantity.FValue == 0) return {};
  return ApproxToCent(Legacy_R4(Legacy_Real(GetPLNValue()) / FQuantity.FValue));
}

void TLegacy_MrgInvoiceRecord::LoadFromStream(TLegacy_Stream& stream, std::string_view versign) {
  TLegacy_SimplifiedDocumentRecord::LoadFromStream(stream, versign);
  ReadString(FSymbol, stream);
  FTaxRate = stream.ReadReal();
}

void TLegacy_MarginInvoice::LoadFromStream(TLegacy_Stream& stream, std::string_view versign) {
  TLegacy_SaleDocument::LoadFromStream(stream, versign);
  FProducts.LoadFromStream(stream, versign);
  FFlagZeroRate = stream.ReadFlag();
}

void TLegacy_Receipt::LoadFromStream(TLegacy_Stream& stream, std::string_view versign) {
  TLegacy_SaleDocument::LoadFromStream(stream, versign);
  FProducts.LoadFromStream(stream, versign);
}

void TLegacy_CrtSubrecord::LoadFromStream(TLegacy_Stream& stream, std::string_view versign) {
  ReadString(FUnitType, stream);
  FQuantity.LoadValueOrRecord(stream, versign);
  FCalcBy = Legacy_ReadCalculationBase(stream);
  FNetPrice = stream.ReadAmount();
  FGrossPrice = stream.ReadAmount();
  FTaxRate = stream.ReadReal();
  FNetValue = stream.ReadAmount();
  FTaxValue = stream.ReadAmount();
  FGrossValue = stream.ReadAmount();
  if (Legacy_RequireFileVersion("QM161KWZ07", versign)) FDiscount = stream.ReadReal();
}

double TLegacy_CrtSubrecord::GetDiscount() const {
  if (!FParentRecord || !FParentRecord->FParentContainer) return 0;
  return FParentRecord->FParentContainer->LineDiscount(FDiscount);
}

void TLegacy_CrtSubrecord::SetDiscount(double discount) {
  VerifyDiscount(discount);
  FDiscount = discount;
}

// Works out the opposite price and the three values. The first calculation uses discount 0, so the
// stored prices stay undiscounted; the second uses the real discount for the values. With
// cbUndefined everything stays as loaded.
void TLegacy_CrtSubrecord::CalculateValues() {
  const double quantity = FQuantity.FValue;
  switch (FCalcBy) {
  case cbNet: {
    FGrossPrice = CalcByNet(FNetPrice, FTaxRate, quantity, 0).OtherPrice;
    const TLegacy_LineValues v = CalcByNet(FNetPrice, FTaxRate, quantity, GetDiscount());
    FNetValue = v.Net;
    FTaxValue = v.Tax;
    FGrossValue = v.Gross;
    return;
  }
  case cbGross: {
    FNetPrice = CalcByGross(FGrossPrice, FTaxRate, quantity, 0).OtherPrice;
    const TLegacy_LineValues v = CalcByGross(FGrossPrice, FTaxRate, quantity, GetDiscount());
    FNetValue = v.Net;
    FTaxValue = v.Tax;
    FGrossValue = v.Gross;
    return;
  }
  case cbUndefined: return;
  }
}

Currency TLegacy_CrtSubrecord::GetDiscountedNetPrice() const {
  switch (FCalcBy) {
  case cbNet: return GetDiscounted(FNetPrice, GetDiscount());
  case cbGross: return CalcByGross(FGrossPrice, FTaxRate, FQuantity.FValue, GetDiscount()).OtherPrice;
  case cbUndefined: return {};
  }
  return {};
}

Currency TLegacy_CrtSubrecord::GetDiscountedGrossPrice() const {
  switch (FCalcBy) {
  case cbGross: return GetDiscounted(FGrossPrice, GetDiscount());
  case cbNet: return CalcByNet(FNetPrice, FTaxRate, FQuantity.FValue, GetDiscount()).OtherPrice;
  case cbUndefined: return {};
  }
  return {};
}

// Each side is given a pointer to this record for its discount lookup, so the record has to stay
// at the same address while its sides are in use.
TLegacy_CrtInvoiceRecord::TLegacy_CrtInvoiceRecord(TLegacy_CrtInvoiceRecordsContainer* parent)
    : FSubrecords{TLegacy_CrtSubrecord(this), TLegacy_CrtSubrecord(this), TLegacy_CrtSubrecord(this)},
      FParentContainer(parent) {}

void TLegacy_CrtInvoiceRecord::LoadFromStream(TLegacy_Stream& stream, std::string_view versign) {
  ReadString(FName, stream);
  ReadString(FTitle, stream);
  FSubrecords[0].LoadFromStream(stream, versign);
  FSubrecords[1].LoadFromStream(stream, versign);
  // Only the corrected side is recalculated; the side before correction keeps the amounts from the
  // file. GetDiscount reaches the parent invoice here, so the invoice's discount must be loaded
  // before its lines. The third side is not in the file and is filled by CalcCrtValue.
  FSubrecords[1].CalculateValues();
}

TLegacy_CrtSubrecord* TLegacy_CrtInvoiceRecord::GetSubrecord(int index) {
  return index >= 0 && index < 3 ? &FSubrecords[index] : nullptr;
}

const TLegacy_CrtSubrecord* TLegacy_CrtInvoiceRecord::GetSubrecord(int index) const {
  return index >= 0 && index < 3 ? &FSubrecords[index] : nullptr;
}

// Fills the third side as after minus before: a gross value of 123.00 corrected to 100.00 gives
// -23.00. Call it before reading that side, since loading does not fill it. Although const, it
// writes to FSubrecords, so concurrent readers of one record would race.
void TLegacy_CrtInvoiceRecord::CalcCrtValue() const {
  const TLegacy_CrtSubrecord& before = FSubrecords[0];
  const TLegacy_CrtSubrecord& after = FSubrecords[1];
  TLegacy_CrtSubrecord& difference = FSubrecords[2];
  difference.FQuantity.FValue = after.FQuantity.FValue - before.FQuantity.FValue;
  difference.FQuantity.FIsDecimal = before.FQuantity.FIsDecimal && after.FQuantity.FIsDecimal;
  difference.FNetPrice = Legacy_Sub(after.GetDiscountedNetPrice(), before.FNetPrice);
  difference.FGrossPrice = Legacy_Sub(after.GetDiscountedGrossPrice(), before.FGrossPrice);
  difference.FNetValue = Legacy_Sub(after.FNetValue, before.FNetValue);
  difference.FGrossValue = Legacy_Sub(after.FGrossValue, before.FGrossValue);
  difference.FTaxValue = Legacy_Sub(after.FTaxValue, before.FTaxValue);
}

namespace {

TLegacy_Totals SideValues(const TLegacy_CrtSubrecord& side) {
  return {side.FNetValue, side.FTaxValue, side.FGrossValue};
}

} // namespace

TLegacy_Totals TLegacy_CrtInvoiceRecordsContainer::GetTotalValues() const {
  TLegacy_Totals totals;
  for (int i = 0; i < Count(); ++i) {
    const TLegacy_CrtInvoiceRecord* line = getPointer(i);
    line->CalcCrtValue();
    totals += SideValues(line->FSubrecords[2]);
  }
  return totals;
}

// Collects the rates of both sides, so a rate that the correction removed is still listed. A line
// going from 22 to 23 adds both, with 23 at index 0.
int TLegacy_CrtInvoiceRecordsContainer::GetTaxRateCount() {
  std::set<double, std::greater<double>> rates;
  for (int i = 0; i < Count(); ++i) {
    rates.insert(getPointer(i)->FSubrecords[0].FTaxRate);
    rates.insert(getPointer(i)->FSubrecords[1].FTaxRate);
  }
  FRates = OrderedRates(rates);
  return static_cast<int>(FRates.size());
}

double TLegacy_CrtInvoiceRecordsContainer::GetTaxRates(int index) const {
  return index >= 0 && index < static_cast<int>(FRates.size()) ? FRates[static_cast<std::size_t>(index)] : 0.0;
}

TLegacy_Totals TLegacy_CrtInvoiceRecordsContainer::GetTotalValuesAtRate(int index) {
  TLegacy_Totals totals;
  // Unlike the regular lines' version, this one does not rebuild FRates: GetTaxRateCount must have
  // run first, and until then every index yields empty totals.
  const double rate = GetTaxRates(index);
  if (index < 0 || index >= static_cast<int>(FRates.size())) return totals;
  for (int i = 0; i < Count(); ++i) {
    const TLegacy_CrtInvoiceRecord* line = getPointer(i);
    const bool before = line->FSubrecords[0].FTaxRate == rate;
    const bool after = line->FSubrecords[1].FTaxRate == rate;
    // A line that stays at the rate adds its difference. One that changed rate is split: with net
    // 100 moving from 22 to 23, index 0 gains 100 and index 1 loses 100, so the sum over the rates
    // still equals the total correction.
    if (before && after) {
      line->CalcCrtValue();
      totals += SideValues(line->FSubrecords[2]);
    } else if (before) {
      totals -= SideValues(line->FSubrecords[0]);
    } else if (after) {
      totals += SideValues(line->FSubrecords[1]);
    }
  }
  return totals;
}

bool TLegacy_CrtInvoiceRecordsContainer::GetComplete() const {
  for (int i = 0; i < Count(); ++i) {
    const TLegacy_CrtInvoiceRecord* line = getPointer(i);
    // Only the two loaded sides need a unit type; CalcCrtValue gives none to the computed
    // difference.
    if (IsEmpty(line->FName) || IsEmpty(line->FTitle) || IsEmpty(line->FSubrecords[0].FUnitType) ||
        IsEmpty(line->FSubrecords[1].FUnitType)) {
      return false;
    }
  }
  return true;
}

// Both dates start from the same Now() reading. FCIDateOfIssue must stay declared before
// FCIDateOfSale, because members are initialized in declaration order and the second copies the
// first.
TLegacy_CrtDocument::TLegacy_CrtDocument() : FCIDateOfIssue(Now()), FCIDateOfSale(FCIDateOfIssue) {}

void TLegacy_CrtDocument::LoadFromStream(TLegacy_Stream& stream, std::string_view versign) {
  TLegacy_BasicInvoice::LoadFromStream(stream, versign);
  FCISeller.LoadFromStream(stream, versign);
  FCIPurchaser.LoadFromStream(stream, versign);
  ReadString(FCISerialNo, stream);
  FCIDateOfIssue = stream.ReadDate();
  FCIDateOfSale = stream.ReadDate();
  if (Legacy_RequireFileVersion("QM120KWZ06", versign)) FCIContinuousSale = stream.ReadFlag();
}

void TLegacy_CrtNote::LoadFromStream(TLegacy_Stream& stream, std::string_view versign) {
  TLegacy_CrtDocument::LoadFromStream(stream, versign);
  FIssuer.LoadFromStream(stream, versign);
  FRecipient.LoadFromStream(stream, versign);
  ReadString(FIncorrectData, stream);
  ReadString(FCorrectedData, stream);
}

void TLegacy_CrtInvoice::LoadFromStream(TLegacy_Stream& stream, std::string_view versign) {
  TLegacy_CrtDocument::LoadFromStream(stream, versign);
  ReadString(FSettlement, stream);
  FProducts.LoadFromStream(stream, versign);
}

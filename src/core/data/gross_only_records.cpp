// Gross-only lines: discounts, gross prices and amounts in both currencies, their sums and the
// documents that total them; the discount rule shared by documents.
#include "core/data/gross_only_records.h"

#include "core/data/customer.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/data/reg_invoice_record.h"

namespace Qmdataspace {

// Prices each line from its product's gross price and carries the result up to the document. A
// line reaches its document by climbing three parents, takes its discount fraction from that
// document's invoice part and gets its amount from CalcNetFromGross. The list adds the amounts
// with a checked sum, and the document reports that sum as both net and gross. No amount is stored
// here, so each total is worked out anew from the current product, quantity and document.
double DiscountByType(const TBasicInvoice* invoice, const TProduct* product, bool customerDiscount) {
  return DiscountByType(InvoicePartOf(invoice), invoice ? invoice->Purchaser() : nullptr, product, customerDiscount);
}

double DiscountByType(const TBasicInvoiceData* part, const TCustomer* purchaser, const TProduct* product,
                      bool customerDiscount) {
  // Type 1 has to be caught before LineDiscountRate, which would take the purchaser's discount for
  // it. With type 1, a document discount of 0.05 and `customerDiscount` false the result is 0.05.
  if (part && !customerDiscount && part->DiscountType.Value() == 1) return part->Discount.Value();
  return LineDiscountRate(part, purchaser, product);
}

// --- the line

TGrossOnlyRecordBase::~TGrossOnlyRecordBase() = default;

// Climbs from line to list to invoice part to document. A line outside a list, or under a parent
// that is no sale document, gives null, and the methods below accept that.
TSaleDocument* TGrossOnlyRecordBase::OwningDocument() const {
  TBasicDataObject* list = Parent();
  TBasicDataObject* part = list ? list->Parent() : nullptr;
  return part ? dynamic_cast<TSaleDocument*>(part->Parent()) : nullptr;
}

int TGrossOnlyRecordBase::PriceDecimals() const { return FProduct ? PriceDecimalsOf(*FProduct) : 2; }

double TGrossOnlyRecordBase::DiscountRate() const { return DiscountByType(OwningDocument(), FProduct); }

// The rate written here affects the amounts only while the document's discount type is 3, since
// DiscountRate reads other sources for the other types.
void TGrossOnlyRecordBase::SetDiscountRate(double rate) {
  if (FProduct) FProduct->Discount.SetValue(rate);
}

void TGrossOnlyRecordBase::SetGrossPrice(Currency price) {
  if (!FProduct) return;
  // Calc-by and the price are both set before RecalcPrices, so that the recalculation starts from
  // the new gross price and derives the net from it.
  FProduct->CalcBy.SetValue(pcbGross);
  FProduct->GrossPrice.SetValue(price);
  FProduct->RecalcPrices();
}

Currency TGrossOnlyRecordBase::GrossListPrice() const { return FProduct ? FProduct->GrossPrice.Value() : Currency(); }

Currency TGrossOnlyRecordBase::GrossListPrice2() const {
  const TSecondCurrency second = TSecondCurrency::Of(OwningDocument());
  return second.InUse ? second.Convert(GrossListPrice(), PriceDecimals()) : GrossListPrice();
}

Currency GrossOnlyAmountOf(const TProduct* product, double quantity, double discount) {
  if (!product) return Currency();
  Currency net, vat, gross, unitNet;
  // The call fills four results, but only the gross is passed on, because these lines count no
  // VAT.
  CalcNetFromGross(product->GrossPrice.Value(), product->TaxRate.Value(), quantity, discount, net, vat, gross, unitNet,
                   PriceDecimalsOf(*product));
  return gross;
}

Currency TGrossOnlyRecordBase::GrossAmount() const { return GrossOnlyAmountOf(FProduct, Quantity(), DiscountRate()); }

Currency TGrossOnlyRecordBase::GrossAmount2() const {
  const TSecondCurrency second = TSecondCurrency::Of(OwningDocument());
  // Converts the finished line amount, not the unit price, so it can differ from GrossListPrice2
  // times the quantity. If 1.00 converts to 0.3333, a quantity of 3 gives 1.00 here, while 0.33
  // times 3 would give 0.99.
  return second.InUse ? second.Convert(GrossAmount(), 2) : GrossAmount();
}

bool TGrossOnlyRecordBase::AmountsFit() const {
  return !FProduct ||
         LineAmountsFit(*FProduct, Quantity(), DiscountRate(), icmFromGross, TSecondCurrency::Of(OwningDocument()));
}

bool TGrossOnlyRecordBase::IsComplete() const {
  // Price and quantity are not looked at, so a line worth 0 can still be complete; a line without
  // a product cannot.
  return FProduct && !FProduct->UnitType.IsBlank() && !FProduct->Name.IsBlank();
}

Currency TGrossOnlyRecordBase::GrossPrice() const {
  const TSaleDocument* document = OwningDocument();
  const TBasicInvoiceData* data = document ? document->InvoiceData() : nullptr;
  // Without invoice data, or with type 0, the list price is returned as stored and does not pass
  // through GetDiscounted. Otherwise a price of 10.00 with a rate of 0.1 gives 9.00.
  if (!data || data->DiscountType.Value() == 0) return GrossListPrice();
  return GetDiscounted(GrossListPrice(), PriceDecimals(), DiscountRate());
}

Currency TGrossOnlyRecordBase::GrossPriceFromAmount2() const {
  const TSecondCurrency second = TSecondCurrency::Of(OwningDocument());
  if (!second.InUse) return GrossListPrice();
  const double q = Quantity();
  // A zero quantity is answered with 0 to avoid the division. An amount of 25.00 over a quantity
  // of 4 gives 6.25, with the discount already in it.
  return q == 0 ? Currency() : DivideAmount(GrossAmount2(), q, PriceDecimals());
}

// --- the list

TGrossOnlyRecordsListBase::~TGrossOnlyRecordsListBase() = default;

// Lines marked deleted are returned too, so callers that total or check lines must test Deleted()
// themselves.
TGrossOnlyRecordBase* TGrossOnlyRecordsListBase::RecordAt(uint32_t index) const {
  return index < Count() ? dynamic_cast<TGrossOnlyRecordBase*>(ItemAt(index)) : nullptr;
}

TGrossOnlyRecordBase* TGrossOnlyRecordsListBase::NotDeletedRecordAt(uint32_t index) const {
  return dynamic_cast<TGrossOnlyRecordBase*>(NotDeletedItemAt(index));
}

namespace {

// The checked sum of `amount(line)` over the lines not marked deleted; none when a line's amounts
// or a sum cannot be held.
template <class Amount>
std::optional<Currency> HeldSumOfLines(const TGrossOnlyRecordsListBase& list, Amount&& amount) {
  // The sum starts as a held 0, so an empty list gives 0 and not none. None is the failure state:
  // it ends the loop, which also keeps `*sum` from being read when empty.
  std::optional<Currency> sum = Currency();
  for (uint32_t i = 0; i < list.Count() && sum; ++i)
    if (const TGrossOnlyRecordBase* record = list.RecordAt(i); record && !record->Deleted())
      sum = record->AmountsFit() ? CheckedSum(*sum, amount(*record)) : std::nullopt;
  return sum;
}

} // namespace

std::optional<Currency> TGrossOnlyRecordsListBase::HeldGrossValue() const {
  return HeldSumOfLines(*this, [](const TGrossOnlyRecordBase& r) { return r.GrossAmount(); });
}

std::optional<Currency> TGrossOnlyRecordsListBase::HeldGrossValue2() const {
  return HeldSumOfLines(*this, [](const TGrossOnlyRecordBase& r) { return r.GrossAmount2(); });
}

// A 0 can mean no lines or a total that cannot be held; HeldGrossValue tells the two apart.
Currency TGrossOnlyRecordsListBase::GrossValue() const { return HeldGrossValue().value_or(Currency()); }
Currency TGrossOnlyRecordsListBase::GrossValue2() const { return HeldGrossValue2().value_or(Currency()); }

bool TGrossOnlyRecordsListBase::AllComplete() const {
  for (uint32_t i = 0; i < Count(); ++i)
    if (const TGrossOnlyRecordBase* record = RecordAt(i); record && !record->Deleted() && !record->IsComplete())
      return false;
  return true;
}

void TGrossOnlyRecordsListBase::ProductNames(std::vector<std::string>& names, bool noRepeats) const {
  CollectLineNames(*this, names, noRepeats, false);
}

// --- the document

TGrossOnlyDocument::~TGrossOnlyDocument() = default;

uint32_t TGrossOnlyDocument::MissingParts() const {
  uint32_t mask = TSaleDocument::MissingParts();
  // Bits are only added to the base mask, and a document without a list keeps that mask unchanged.
  if (FGrossRecords && !FGrossRecords->AllComplete()) mask |= mpLines;
  return mask;
}

// Goes through the virtual GrossValue, so a class that overrides the gross changes the net with
// it.
Currency TGrossOnlyDocument::NetValue() const { return GrossValue(); }
Currency TGrossOnlyDocument::TaxAmount() const { return Currency(); }
Currency TGrossOnlyDocument::GrossValue() const { return FGrossRecords ? FGrossRecords->GrossValue() : Currency(); }

void TGrossOnlyDocument::ProductNames(std::vector<std::string>& names, bool noRepeats) const {
  if (FGrossRecords)
    FGrossRecords->ProductNames(names, noRepeats);
  else
    names.clear();
}

} // namespace Qmdataspace

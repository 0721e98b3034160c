// Invoice lines: unit prices, amounts, the second currency and completeness.
#include "core/data/reg_invoice_record.h"

#include "core/data/basic_invoice.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/data/regular_invoice_records_list.h"

#include <algorithm>
#include <cmath>

namespace Qmdataspace {

namespace {

// Converts the triple once its amounts are each converted by `convert`.
template <class Convert>
void RecalcTriple(Currency& net, Currency& vat, Currency& gross, double vatRate, uint32_t recalcMode, Convert convert) {
  // The mode decides which amounts are rounded independently. Take 1.01 net, 0.23 VAT and 1.24
  // gross at 23%, multiplied by 1.4. Converting each amount gives 1.41, 0.32 and 1.74, where net
  // and VAT no longer add up to gross; starting from net gives 1.41, 0.32 and 1.73, which do.
  switch (recalcMode) {
  case rmEachAmount:
    net = convert(net);
    vat = convert(vat);
    gross = convert(gross);
    return;
  case rmFromNet:
    net = convert(net);
    vat = VatFromNet(net, vatRate);
    gross = net + vat;
    return;
  case rmFromGross: {
    gross = convert(gross);
    Currency ignoredGross, ignoredUnit;
    // The gross is already a line total, so it goes in with quantity 1 and no discount. Only net
    // and VAT are taken from the result, and the converted gross stays as it is.
    CalcNetFromGross(gross, vatRate, 1.0, 0.0, net, vat, ignoredGross, ignoredUnit, 2);
    return;
  }
  default: return;
  }
}

} // namespace

Currency RoundedLineAmount(double quantity, Currency price) { return MultipliedAmount(price, quantity, 2); }

int PriceDecimalsOf(const TProduct& product) {
  const int precision = product.PricePrecision.Value();
  return precision == 0 ? 2 : precision;
}

Currency DiscountedNetPrice(const TProduct& product, double quantity, double discount, TCalcMode mode) {
  const uint32_t calcBy = product.CalcBy.Value();
  const int p = PriceDecimalsOf(product);
  if (mode == icmFromNet || (mode == icmMixed && calcBy == pcbNet))
    return GetDiscounted(product.NetPrice.Value(), p, discount);
  // What gets this far is icmFromGross, or mixed mode with a calc-by other than net. Only mixed by
  // gross goes on, to have its net price worked out from the gross one.
  if (mode != icmMixed || calcBy != pcbGross) return Currency();
  Currency net, vat, gross, unitNet;
  CalcNetFromGross(product.GrossPrice.Value(), product.TaxRate.Value(), quantity, discount, net, vat, gross, unitNet,
                   p);
  return unitNet;
}

Currency DiscountedGrossPrice(const TProduct& product, double quantity, double discount, TCalcMode mode) {
  const uint32_t calcBy = product.CalcBy.Value();
  const int p = PriceDecimalsOf(product);
  if (mode == icmFromGross || (mode == icmMixed && calcBy == pcbGross))
    return GetDiscounted(product.GrossPrice.Value(), p, discount);
  // The mirror of the test in DiscountedNetPrice: under icmFromNet there is no gross unit price,
  // so the answer is 0.
  if (mode != icmMixed || calcBy != pcbNet) return Currency();
  Currency net, vat, gross, unitGross;
  // The price is the function's return value; the output arguments are required by the call and
  // then dropped.
  return CalcVatFromNet(product.NetPrice.Value(), product.TaxRate.Value(), quantity, discount, net, vat, gross,
                        unitGross, p);
}

double DiscountOfType(uint32_t discountType, double documentDiscount, const TCustomer* buyer, const TProduct* product) {
  // A missing product or buyer means no discount and does not fall back to the document's. With
  // type 1, no buyer and a document discount of 0.25, the result is 0.
  switch (discountType) {
  case 3: return product ? product->Discount.Value() : 0.0;
  case 1: return buyer ? buyer->Discount.Value() : 0.0;
  case 0: return 0.0;
  default: return documentDiscount;
  }
}

double LineDiscountRate(const TBasicInvoiceData* part, const TCustomer* buyer, const TProduct* product) {
  return part ? DiscountOfType(part->DiscountType.Value(), part->Discount.Value(), buyer, product) : 0.0;
}

void RecalcAmountsForeignToHome(Currency& net, Currency& vat, Currency& gross, double vatRate, double rate,
                                int denominator, uint32_t recalcMode) {
  RecalcTriple(net, vat, gross, vatRate, recalcMode,
               [&](Currency amount) { return GetExchangedValue(amount, 2, rate, denominator); });
}

void RecalcAmountsHomeToForeign(Currency& net, Currency& vat, Currency& gross, double vatRate, double rate,
                                int denominator, uint32_t recalcMode) {
  RecalcTriple(net, vat, gross, vatRate, recalcMode,
               [&](Currency amount) { return GetReverseExchangedValue(amount, 2, rate, denominator); });
}

TSecondCurrency TSecondCurrency::Of(const TBasicDocument* document) {
  const TBasicDocumentData* header = document ? document->Data() : nullptr;
  if (!header) return {};
  TSecondCurrency second = OfHeader(header);
  // The document's own answer replaces the one OfHeader took from the header, because a document
  // class may have its own rule. It must therefore be set after OfHeader.
  second.InUse = document->SecondCurrencyInUse();
  return second;
}

TSecondCurrency TSecondCurrency::OfHeader(const TBasicDocumentData* header) {
  TSecondCurrency second;
  if (!header) return second;
  second.InUse = SecondCurrencyInUseOf(*header);
  second.FromHome = header->BaseCurrency.Value() == 1;
  second.Rate = header->ExchangeRate.Value();
  second.Denominator = header->Denominator.Value();
  second.RecalcMode = header->RecalcMode.Value();
  return second;
}

Currency TSecondCurrency::Convert(Currency amount, int decimals) const {
  // InUse is not looked at here or in ConvertTriple, so callers test it first. At rate 4.5 and
  // denominator 1, 45.00 from home becomes 10.00, and 10.00 towards home becomes 45.00.
  return FromHome ? GetReverseExchangedValue(amount, decimals, Rate, Denominator)
                  : GetExchangedValue(amount, decimals, Rate, Denominator);
}

long double TSecondCurrency::Factor() const {
  // A zero or negative rate or denominator leaves here, before the divisions below.
  if (!InUse || Rate <= 0 || Denominator <= 0) return 1.0L;
  const long double rate = static_cast<long double>(Rate) / Denominator;
  // Rate 4.5 with denominator 1 gives 4.5 towards home and about 0.222 from home.
  return FromHome ? 1.0L / rate : rate;
}

void TSecondCurrency::ConvertTriple(Currency& net, Currency& vat, Currency& gross, double vatRate) const {
  if (FromHome)
    RecalcAmountsHomeToForeign(net, vat, gross, vatRate, Rate, Denominator, RecalcMode);
  else
    RecalcAmountsForeignToHome(net, vat, gross, vatRate, Rate, Denominator, RecalcMode);
}

// --- the line base

TRegInvoiceRecordBase::~TRegInvoiceRecordBase() = default;

void TRegInvoiceRecordBase::SetDiscountRate(double rate) {
  // The rate is stored whatever the document's discount type, but DiscountOfType reads it only for
  // type 3.
  if (FProduct) FProduct->Discount.SetValue(rate);
}

double TRegInvoiceRecordBase::StoredQuantity() const { return FQuantity ? FQuantity->Value.Value() : 0.0; }

int TRegInvoiceRecordBase::PriceDecimals() const { return FProduct ? PriceDecimalsOf(*FProduct) : 2; }

TLineAmounts LineAmountsOf(const TProduct& product, double quantity, double discount, TCalcMode mode,
                           const TSecondCurrency& second) {
  TLineAmounts a;
  const double q = quantity;
  const double d = discount;
  const int p = PriceDecimalsOf(product);
  const double r = product.TaxRate.Value();
  Currency unit;
  // A single-sided mode fills only its own amount and that amount's second-currency twin; the
  // others, tax included, keep their initial value. Mixed mode fills all six.
  switch (mode) {
  case icmFromNet:
    // The discount is applied to the unit price, at the price's decimals, before multiplying. For
    // 0.99 less 10% at 2 decimals, the unit is 0.89 and ten pieces cost 8.90, not 8.91.
    a.Net = RoundedLineAmount(q, GetDiscounted(product.NetPrice.Value(), p, d));
    a.Net2 = second.InUse ? second.Convert(a.Net) : a.Net;
    break;
  case icmFromGross:
    a.Gross = RoundedLineAmount(q, GetDiscounted(product.GrossPrice.Value(), p, d));
    a.Gross2 = second.InUse ? second.Convert(a.Gross) : a.Gross;
    break;
  case icmMixed:
    // A calc-by other than net counts as gross here. LineAmountsFit makes the same choice, and the
    // two must stay alike, or it would check a different price from the one used.
    if (product.CalcBy.Value() == pcbNet)
      CalcVatFromNet(product.NetPrice.Value(), r, q, d, a.Net, a.Tax, a.Gross, unit, p);
    else
      CalcNetFromGross(product.GrossPrice.Value(), r, q, d, a.Net, a.Tax, a.Gross, unit, p);
    // The second set starts as a copy because ConvertTriple works in place; without a second
    // currency the copy is the result.
    a.Net2 = a.Net;
    a.Tax2 = a.Tax;
    a.Gross2 = a.Gross;
    if (second.InUse) second.ConvertTriple(a.Net2, a.Tax2, a.Gross2, r);
    break;
  default: break;
  }
  return a;
}

bool LineAmountsFit(const TProduct& product, double quantity, double discount, TCalcMode mode,
                    const TSecondCurrency& second) {
  const bool fromGross = mode == icmFromGross || (mode == icmMixed && product.CalcBy.Value() != pcbNet);
  const Currency price = fromGross ? product.GrossPrice.Value() : product.NetPrice.Value();
  const double rate = product.TaxRate.Value();
  // The amounts in the document currency are checked first, since a conversion cannot help a line
  // that already fails there.
  if (!LineValuesFit(price, rate, quantity, discount, fromGross)) return false;
  const long double factor = second.Factor();
  // A factor of at most 1 does not enlarge the values, so what fitted above still fits.
  if (factor <= 1.0L) return true;
  // The converted values: the line's largest value (its gross, or its net with a negative rate)
  // times the conversion's factor.
  const long double value = AbsCurrency(price).ToExtended() * std::fabs(quantity) *
                            (1.0L - std::clamp(discount, 0.0, 1.0)) *
                            (fromGross ? 1.0L : 1.0L + std::max(rate, 0.0) * 0.01L);
  // For a net price of 100.00, quantity 2, discount 0.25, rate 23 and factor 4.5, the value tested
  // is 100 × 2 × 0.75 × 1.23 × 4.5 = 830.25. The absolute price and quantity make a return count
  // like a sale.
  return AmountFits(value * factor);
}

TLineAmounts TRegInvoiceRecordBase::Amounts(TCalcMode mode, const TSecondCurrency& second) const {
  if (!FProduct) return {};
  return LineAmountsOf(*FProduct, StoredQuantity(), DiscountRate(), mode, second);
}

bool TRegInvoiceRecordBase::AmountsFit(TCalcMode mode, const TSecondCurrency& second) const {
  return !FProduct || LineAmountsFit(*FProduct, StoredQuantity(), DiscountRate(), mode, second);
}

// The empty TSecondCurrency has InUse false, so nothing is converted and the document's header is
// not read. Each of these calls works out the whole line and keeps one amount; use Amounts when
// several are needed.
Currency TRegInvoiceRecordBase::NetAmount() const { return Amounts(CalcMode(), {}).Net; }
Currency TRegInvoiceRecordBase::GrossAmount() const { return Amounts(CalcMode(), {}).Gross; }
Currency TRegInvoiceRecordBase::TaxAmount() const { return Amounts(CalcMode(), {}).Tax; }

// The currency data is read anew from the document on each call. A line outside a document gets a
// currency not in use, so this equals NetAmount.
Currency TRegInvoiceRecordBase::NetAmount2() const { return Amounts(CalcMode(), TSecondCurrency::Of(Document())).Net2; }
Currency TRegInvoiceRecordBase::GrossAmount2() const {
  return Amounts(CalcMode(), TSecondCurrency::Of(Document())).Gross2;
}
Currency TRegInvoiceRecordBase::TaxAmount2() const { return Amounts(CalcMode(), TSecondCurrency::Of(Document())).Tax2; }

bool TRegInvoiceRecordBase::IsComplete() const {
  return FProduct && !FProduct->UnitType.IsBlank() && !FProduct->Name.IsBlank();
}

TBasicDocument* TRegInvoiceRecordBase::Document() const {
  // The chain runs from line to list, to data part, to document. A gap at any step gives null, and
  // the second currency then counts as not in use.
  TBasicDataObject* list = Parent();
  TBasicDataObject* part = list ? list->Parent() : nullptr;
  return part ? dynamic_cast<TBasicDocument*>(part->Parent()) : nullptr;
}

Currency TRegInvoiceRecordBase::NetPrice() const {
  return FProduct ? DiscountedNetPrice(*FProduct, StoredQuantity(), DiscountRate(), CalcMode()) : Currency();
}

Currency TRegInvoiceRecordBase::GrossPrice() const {
  return FProduct ? DiscountedGrossPrice(*FProduct, StoredQuantity(), DiscountRate(), CalcMode()) : Currency();
}

Currency TRegInvoiceRecordBase::NetPrice2() const {
  // NetPrice2 answers for net and mixed modes and GrossPrice2 for gross mode only, so at most one
  // of them is non-zero for a line.
  if (!FProduct || CalcMode() == icmFromGross) return Currency();
  const TSecondCurrency second = TSecondCurrency::Of(Document());
  // This is the product's stored price, without the line's discount. It is converted at the
  // price's own decimals, since Convert would otherwise round to 2.
  const Currency price = FProduct->NetPrice.Value();
  return second.InUse ? second.Convert(price, PriceDecimals()) : price;
}

Currency TRegInvoiceRecordBase::GrossPrice2() const {
  if (!FProduct || CalcMode() != icmFromGross) return Currency();
  const TSecondCurrency second = TSecondCurrency::Of(Document());
  const Currency price = FProduct->GrossPrice.Value();
  return second.InUse ? second.Convert(price, PriceDecimals()) : price;
}

Currency TRegInvoiceRecordBase::NetPriceFromAmount2() const {
  if (CalcMode() == icmFromGross) return Currency();
  const TSecondCurrency second = TSecondCurrency::Of(Document());
  // Without a second currency there is nothing to work back from, so the discounted unit price is
  // returned directly.
  if (!second.InUse) return NetPrice();
  const double q = StoredQuantity();
  // The price comes from the rounded amount, so it can differ from a directly converted one. Three
  // pieces at 10.00, from home at rate 4.5, make 6.67; at 4 decimals that is 2.2233 each, not
  // 2.2222. A quantity of 0 answers 0 instead of dividing.
  return q == 0 ? Currency() : DivideAmount(NetAmount2(), q, PriceDecimals());
}

Currency TRegInvoiceRecordBase::GrossPriceFromAmount2() const {
  // Mixed mode ends here too and is served by NetPriceFromAmount2.
  if (CalcMode() != icmFromGross) return Currency();
  const TSecondCurrency second = TSecondCurrency::Of(Document());
  if (!second.InUse) return GrossPrice();
  const double q = StoredQuantity();
  return q == 0 ? Currency() : DivideAmount(GrossAmount2(), q, PriceDecimals());
}

void TRegInvoiceRecordBase::SetCalcBy(uint32_t value) {
  if (!FProduct) return;
  // The new calc-by must be stored before RecalcPrices, which starts from the price it names; in
  // the other order the prices would follow the old choice.
  FProduct->CalcBy.SetValue(value);
  FProduct->RecalcPrices();
}

// --- the regular invoice's line

TRegInvoiceRecord::TRegInvoiceRecord(TBasicDataObject* owner, uint16_t linkId, bool shell)
    : TRegInvoiceRecordBase(otRegInvoiceRecord, owner, linkId) {
  if (shell) return;
  FProduct = new TProduct(this, REGINVOICERECORD_PRODUCT);
  FQuantity = new TProductQuantity(this, REGINVOICERECORD_QUANTITY);
}

TRegInvoiceRecord::~TRegInvoiceRecord() = default;

TBasicInvoice* TRegInvoiceRecord::OwningInvoice() const { return dynamic_cast<TBasicInvoice*>(Document()); }

double TRegInvoiceRecord::DiscountRate() const {
  const TBasicInvoice* invoice = OwningInvoice();
  const TBasicInvoiceData* data = InvoicePartOf(invoice);
  // The invoice is dereferenced only once its part has been found. Without a part,
  // LineDiscountRate answers 0 and ignores the buyer.
  return LineDiscountRate(data, data ? invoice->PurchaserParty() : nullptr, FProduct);
}

TCalcMode TRegInvoiceRecord::CalcMode() const { return InvoiceCalcMode(OwningInvoice()); }

bool TRegInvoiceRecord::IsComplete() const {
  const TBasicInvoice* invoice = OwningInvoice();
  const TBasicInvoiceData* data = invoice ? invoice->InvoiceData() : nullptr;
  // A named line with a blank unit passes here but fails the base test, which still applies to
  // other invoices and to a line outside one.
  if (data && data->Simplified.Value()) return FProduct && !FProduct->Name.IsBlank();
  return TRegInvoiceRecordBase::IsComplete();
}

TRegularInvoice* TRegInvoiceRecord::Invoice() const {
  // This asks for the regular invoice's list class, while OwningInvoice goes by the document. A
  // line held by another list class can thus have an owning invoice and still answer null here.
  const auto* list = dynamic_cast<const TRegularInvoiceRecordsList*>(Parent());
  return list ? list->Invoice() : nullptr;
}

} // namespace Qmdataspace

// The product record: duplicates, value hooks and the price that follows the base price.
#include "core/data/product.h"

namespace Qmdataspace {

// Hooks a product's values as they change and derives one unit price from the other. The
// constructor routes changes of the discount, both prices and the VAT rate to virtual methods,
// which can alter the incoming value through a reference. None of the hooks here calls
// RecalcPrices, so a caller runs it after changing a price, the rate, CalcBy or the precision.
TProduct::TProduct(TBasicDataObject* parent, uint16_t linkId, bool referential)
    : TBasicDataObject(otProduct, parent, linkId, referential) {
  Discount.OnChange = [this](double* value) { ClampDiscount(*value); };
  NetPrice.OnChange = [this](Currency* value) { NetPriceChanging(*value); };
  GrossPrice.OnChange = [this](Currency* value) { GrossPriceChanging(*value); };
  TaxRate.OnChange = [this](double* value) { NormalizeTaxRateHook(*value); };
}

TProduct::~TProduct() = default;

bool TProduct::IsDuplicateOf(const TBasicDataObject& other) const {
  const auto* product = dynamic_cast<const TProduct*>(&other);
  if (!product) return false;
  if (Name.AsLowerCase() == product->Name.AsLowerCase()) return true;
  // Two products without a fiscal name must not match on that emptiness.
  if (FiscalName.IsBlank() || product->FiscalName.IsBlank()) return false;
  return FiscalName.AsLowerCase() == product->FiscalName.AsLowerCase();
}

void TProduct::ClampDiscount(double& value) { ClampFraction(value); }
void TProduct::NetPriceChanging(Currency&) {}
void TProduct::GrossPriceChanging(Currency&) {}
void TProduct::NormalizeTaxRateHook(double& value) { NormalizeTaxRate(value); }

void TProduct::RecalcPrices() {
  // The rates -1, -2 and -3 pass the rate hook and arrive here; at -2 a gross of 7.77 gives a net
  // of 7.77.
  const double rate = TaxRate.Value() < 0 ? 0.0 : TaxRate.Value();
  const int decimals = PricePrecision.Value();
  Currency net, vat, gross, unitPrice;
  switch (CalcBy.Value()) {
  case pcbNet:
    CalcVatFromNet(NetPrice.Value(), rate, 1.0, 0.0, net, vat, gross, unitPrice, decimals);
    GrossPrice.SetValue(unitPrice);
    return;
  case pcbGross:
    CalcNetFromGross(GrossPrice.Value(), rate, 1.0, 0.0, net, vat, gross, unitPrice, decimals);
    NetPrice.SetValue(unitPrice);
    return;
  default: return;
  }
}

bool TProduct::IsComplete() const { return !Name.IsBlank(); }

} // namespace Qmdataspace

// The products dictionary's prices in złoty, converted at a foreign-currency document's rate.
#include "core/docrules/dictionary_prices.h"

#include "core/base/money.h"
#include "core/data/basic_document.h"
#include "core/data/currency.h"
#include "core/data/product.h"
#include "core/objects/property_ids.h"

#include <cmath>
#include <optional>

using namespace Qmdataspace;

namespace tvx::rules {

namespace {

struct TRate {
  double Rate = 0;
  int Denominator = 1;
};

bool InForeignCurrency(const TBasicDocumentData* header) {
  if (!header) return false;
  const uint32_t currency = header->BaseCurrency.Value();
  return currency != 0 && currency != kHomeCurrencyId;
}

// The rate of a document in another currency: złoty for `Denominator` units of it. Only a rate the
// document has counts, that is one it is recalculated into złoty at: the rate of a document not
// recalculated is the 1 no user set.
std::optional<TRate> UsableRate(const TBasicDocumentData& header) {
  if (!SecondCurrencyInUseOf(header) || header.RecalcCurrency.Value() != kHomeCurrencyId) return std::nullopt;
  const double rate = header.ExchangeRate.Value();
  const int denominator = header.Denominator.Value();
  if (!std::isfinite(rate) || rate <= 0 || denominator <= 0) return std::nullopt;
  return TRate{rate, denominator};
}

// The price the product is calculated from is converted and the other follows it, so that net and
// gross stay one pair; a product without a basis has both converted.
template <class Convert>
void ConvertPrices(TProduct& product, Convert convert) {
  const int decimals = product.PricePrecision.Value();
  switch (product.CalcBy.Value()) {
  case pcbNet: product.NetPrice.SetValue(convert(product.NetPrice.Value(), decimals)); break;
  case pcbGross: product.GrossPrice.SetValue(convert(product.GrossPrice.Value(), decimals)); break;
  default:
    product.NetPrice.SetValue(convert(product.NetPrice.Value(), decimals));
    product.GrossPrice.SetValue(convert(product.GrossPrice.Value(), decimals));
    return;
  }
  product.RecalcPrices();
}

} // namespace

TDictionaryProduct DictionaryProductOf(TProduct& line, const TBasicDocumentData* header) {
  TDictionaryProduct result;
  result.Product = &line;
  if (!InForeignCurrency(header)) return result;
  const std::optional<TRate> rate = UsableRate(*header);
  if (!rate) {
    result.PricesKnown = false;
    return result;
  }
  std::unique_ptr<TBasicDataObject> copy = line.Clone();
  auto* product = dynamic_cast<TProduct*>(copy.get());
  if (!product) {
    result.PricesKnown = false;
    return result;
  }
  copy.release();
  result.Copy.reset(product);
  ConvertPrices(*result.Copy, [&](Currency price, int decimals) {
    return GetExchangedValue(price, decimals, rate->Rate, rate->Denominator);
  });
  result.Product = result.Copy.get();
  return result;
}

void PricesIntoDocumentCurrency(TProduct& line, const TBasicDocumentData* header) {
  if (!InForeignCurrency(header)) return;
  const std::optional<TRate> rate = UsableRate(*header);
  if (!rate) return;
  ConvertPrices(line, [&](Currency price, int decimals) {
    return GetReverseExchangedValue(price, decimals, rate->Rate, rate->Denominator);
  });
}

} // namespace tvx::rules

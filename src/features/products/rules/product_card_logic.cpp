// The product card's prices, checks and storing.
#include "features/products/rules/product_card_logic.h"

#include "core/base/locale_conv.h"
#include "core/base/money.h"
#include "core/base/number_input.h"
#include "core/base/prompter.h"
#include "core/base/settings.h"
#include "core/basics/ascii_text.h"
#include "core/data/product.h"
#include "core/network/client.h"
#include "core/objects/cols_range.h"
#include "core/objects/object_requests.h"
#include "core/objects/program_services.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace tvx::products {

using Qmdataspace::TProduct;

namespace {

bool HasDigit(std::string_view text) { return std::any_of(text.begin(), text.end(), IsAsciiDigit); }

TCheckResult Refused(tvx::IPrompter& prompter, const char* key, const char* control) {
  prompter.Error(kProductWndSection, key);
  return {control};
}

// Whether the price typed, and the price it makes on the other side of the VAT rate, can be held
// (`gross`: the gross price was typed). A text that is no number is not this check's to refuse.
bool PriceFits(std::string_view text, double rate, bool gross) {
  const std::optional<Currency> price = TypedStrToCurr(text);
  if (!price) return !IsNumberInput(text);
  return LineValuesFit(AbsCurrency(*price), rate, 1.0, 0.0, gross);
}

} // namespace

TPriceColors PriceColors(uint32_t calcBy) {
  switch (calcBy) {
  case Qmdataspace::pcbNet: return {kMaroon, kNavy};
  case Qmdataspace::pcbGross: return {kNavy, kMaroon};
  default: return {kNavy, kNavy};
  }
}

bool IsTaxRateText(std::string_view text) { return HasDigit(text) || StrToTaxRate(text) < 0; }

bool IsPriceText(std::string_view text) { return TrimAsciiBlanks(text).empty() || HasDigit(text); }

void ApplyNewProductDefaults(TProduct& product) {
  product.UnitType.SetAsText(Settings().ProductUnit());
  product.TaxRate.SetValue(Settings().TaxRate());
}

TProductEntries TProductCard::Load() {
  TProductEntries entries;
  entries.Name = FProduct.Name.AsText();
  entries.Symbol = FProduct.Symbol.AsText();
  entries.UnitType = FProduct.UnitType.AsText();
  entries.TaxRate = TaxRateToText(FProduct.TaxRate.Value(), /*useUserLocale=*/true, /*withPercent=*/false);
  entries.Discount = PercentToStr(FProduct.Discount.Value());
  entries.Fiscal = FProduct.Fiscal.Value();
  entries.FiscalName = FProduct.FiscalName.AsText();
  FShownRate = entries.TaxRate;
  ShowPrices(entries);
  return entries;
}

// A text that reads as no price, or as a price that cannot be held, stays as typed, so that Save
// refuses it.
void TProductCard::ShowPrices(TProductEntries& entries) {
  const int decimals = FProduct.PricePrecision.Value();
  FShownNet = PriceToStr(FProduct.NetPrice.Value(), decimals);
  FShownGross = PriceToStr(FProduct.GrossPrice.Value(), decimals);
  const double rate = FProduct.TaxRate.Value();
  if (IsPriceText(entries.NetPrice) && PriceFits(entries.NetPrice, rate, /*gross=*/false)) entries.NetPrice = FShownNet;
  if (IsPriceText(entries.GrossPrice) && PriceFits(entries.GrossPrice, rate, /*gross=*/true))
    entries.GrossPrice = FShownGross;
}

void TProductCard::Recalculate(TPriceControl control, TProductEntries& entries) {
  switch (control) {
  case TPriceControl::pcNetPrice:
  case TPriceControl::pcGrossPrice: {
    const bool net = control == TPriceControl::pcNetPrice;
    std::string& text = net ? entries.NetPrice : entries.GrossPrice;
    // A price that cannot be held, or whose other price cannot, stays as typed for Save to refuse.
    if (!IsPriceText(text) || !PriceFits(text, FProduct.TaxRate.Value(), !net)) return;
    int precision = 2;
    const Currency price = StrToPrice(text, precision);
    FProduct.PricePrecision.SetValue(static_cast<uint8_t>(precision));
    FProduct.CalcBy.SetValue(net ? Qmdataspace::pcbNet : Qmdataspace::pcbGross);
    (net ? FProduct.NetPrice : FProduct.GrossPrice).SetValue(price);
    FProduct.RecalcPrices();
    break;
  }
  case TPriceControl::pcTaxRate:
    if (!IsTaxRateText(entries.TaxRate) || !PricesFit(StrToTaxRate(entries.TaxRate))) return;
    entries.TaxRate = FShownRate =
        TaxRateFractionToText(StrToTaxRateFraction(entries.TaxRate), /*useUserLocale=*/true, /*withPercent=*/false);
    FProduct.TaxRate.SetValue(StrToTaxRate(entries.TaxRate));
    FProduct.RecalcPrices();
    break;
  case TPriceControl::pcOther: break;
  }
  ShowPrices(entries);
}

bool TProductCard::PricesFit(double rate) const {
  const bool gross = FProduct.CalcBy.Value() == Qmdataspace::pcbGross;
  return LineValuesFit(gross ? FProduct.GrossPrice.Value() : FProduct.NetPrice.Value(), rate, 1.0, 0.0, gross);
}

void TProductCard::RecalculateStale(TProductEntries& entries) {
  if (entries.NetPrice != FShownNet) Recalculate(TPriceControl::pcNetPrice, entries);
  if (entries.GrossPrice != FShownGross) Recalculate(TPriceControl::pcGrossPrice, entries);
  if (entries.TaxRate != FShownRate) Recalculate(TPriceControl::pcTaxRate, entries);
}

TCheckResult TProductCard::Save(TProductEntries& entries, bool ownObject, int32_t& objectId, tvx::IPrompter& prompter) {
  RecalculateStale(entries);
  if (Trimmed(entries.Name).empty()) return Refused(prompter, "ErrorNoProductName", "EName");
  if (Trimmed(entries.UnitType).empty()) return Refused(prompter, "ErrorNoUnitType", "CBUnitType");
  if (entries.Fiscal && Trimmed(entries.FiscalName).empty())
    return Refused(prompter, "ErrorNoFiscalName", "EFiscalName");
  // Text that reads as no number would be stored as 0.
  if (!IsTaxRateText(entries.TaxRate)) return Refused(prompter, "ErrorInvalidTaxRate", "CBTaxRate");
  if (!IsPriceText(entries.NetPrice)) return Refused(prompter, "ErrorInvalidPrice", "ENetPrice");
  if (!IsPriceText(entries.GrossPrice)) return Refused(prompter, "ErrorInvalidPrice", "EGrossPrice");
  // Neither price may be one the program cannot hold, nor make one on the other side of the rate.
  const double rate = StrToTaxRate(entries.TaxRate);
  if (!PriceFits(entries.NetPrice, rate, /*gross=*/false))
    return Refused(prompter, "ErrorNetPriceTooLarge", "ENetPrice");
  if (!PriceFits(entries.GrossPrice, rate, /*gross=*/true))
    return Refused(prompter, "ErrorGrossPriceTooLarge", "EGrossPrice");

  FProduct.Name.SetAsText(Trimmed(entries.Name));
  FProduct.Symbol.SetAsText(Trimmed(entries.Symbol));
  int precision = 2;
  FProduct.NetPrice.SetValue(AbsCurrency(StrToPrice(entries.NetPrice, precision)));
  FProduct.GrossPrice.SetValue(AbsCurrency(StrToPrice(entries.GrossPrice, precision)));
  FProduct.PricePrecision.SetValue(static_cast<uint8_t>(precision));
  FProduct.UnitType.SetAsText(Trimmed(entries.UnitType));
  FProduct.TaxRate.SetValue(StrToTaxRate(entries.TaxRate));
  FProduct.Discount.SetValue(StrToPercent(entries.Discount));
  FProduct.Fiscal.SetValue(entries.Fiscal);
  FProduct.FiscalName.SetAsText(Trimmed(entries.FiscalName));

  Network::TClient& client = Network::Client();
  if (entries.Fiscal && client.FiscalNameInUse(static_cast<uint32_t>(objectId), FProduct.FiscalName.AsText()))
    return Refused(prompter, "ErrorFiscalNameAlreadyInUse", "EFiscalName");
  if (ownObject) {
    if (!client.IsDictionaryEntryUnique(FProduct)) return Refused(prompter, "ErrorDuplicate", "EName");
    if (objectId == 0) {
      const uint32_t directory = kProductsDirectoryParam;
      objectId = static_cast<int32_t>(InsertObject(FProduct, /*policy=*/nullptr, &directory));
    } else {
      TSmartColsRange columns = FProduct.ChangedColumns();
      columns.Include(0); // every column
      FProduct.SetChangedColumns(columns);
      UpdateObject(FProduct);
    }
  }
  tvx::ProgramServices().StoreChanged();
  return {};
}

} // namespace tvx::products

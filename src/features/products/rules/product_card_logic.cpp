// The product card's prices, checks and storing.
#include "features/products/rules/product_card_logic.h"

#include "core/base/locale_conv.h"
#include "core/base/money.h"
#include "core/base/number_input.h"
#include "core/base/prompter.h"
#include "core/base/settings.h"
#include "core/data/product.h"
#include "core/network/client.h"
#include "core/objects/cols_range.h"
#include "core/objects/object_requests.h"
#include "core/objects/program_services.h"

#include <cmath>
#include <optional>

namespace tvx::products {

using Qmdataspace::TProduct;

namespace {

TCheckResult Refused(tvx::IPrompter& prompter, const char* key, const char* control) {
  prompter.Error(kProductWndSection, key);
  return {control};
}

// Whether the price the field took, and the price it makes on the other side of the VAT rate, can
// be held (`gross`: the gross price was typed).
bool Holds(const TPriceEntry& price, double rate, bool gross) {
  return price.Input == TNumberInput::Taken && LineValuesFit(AbsCurrency(price.Value), rate, 1.0, 0.0, gross);
}

} // namespace

TPriceColors PriceColors(uint32_t calcBy) {
  switch (calcBy) {
  case Qmdataspace::pcbNet: return {kMaroon, kNavy};
  case Qmdataspace::pcbGross: return {kNavy, kMaroon};
  default: return {kNavy, kNavy};
  }
}

void ApplyNewProductDefaults(TProduct& product) {
  product.UnitType.SetAsText(Settings().ProductUnit());
  product.TaxRate.SetValue(Settings().TaxRate());
}

TProductTexts TProductCard::Load() {
  TProductTexts texts;
  texts.Name = FProduct.Name.AsText();
  texts.Symbol = FProduct.Symbol.AsText();
  texts.UnitType = FProduct.UnitType.AsText();
  texts.TaxRate = TaxRateToText(FProduct.TaxRate.Value(), /*useUserLocale=*/true, /*withPercent=*/false);
  const int decimals = FProduct.PricePrecision.Value();
  texts.NetPrice = PriceToStr(FProduct.NetPrice.Value(), decimals);
  texts.GrossPrice = PriceToStr(FProduct.GrossPrice.Value(), decimals);
  texts.Discount = PercentToStr(FProduct.Discount.Value());
  texts.Fiscal = FProduct.Fiscal.Value();
  texts.FiscalName = FProduct.FiscalName.AsText();
  return texts;
}

// Both prices as the product holds them, but for an entry the field refused, or a price that
// cannot be held, which stays as typed so that Save refuses it.
TShownPrices TProductCard::ShownPrices(const TProductEntries& entries) const {
  TShownPrices shown;
  const int decimals = FProduct.PricePrecision.Value();
  const double rate = FProduct.TaxRate.Value();
  if (Holds(entries.NetPrice, rate, /*gross=*/false)) shown.NetPrice = PriceToStr(FProduct.NetPrice.Value(), decimals);
  if (Holds(entries.GrossPrice, rate, /*gross=*/true))
    shown.GrossPrice = PriceToStr(FProduct.GrossPrice.Value(), decimals);
  return shown;
}

TShownPrices TProductCard::Recalculate(TPriceControl control, const TProductEntries& entries) {
  std::optional<std::string> rateShown;
  switch (control) {
  case TPriceControl::pcNetPrice:
  case TPriceControl::pcGrossPrice: {
    const bool net = control == TPriceControl::pcNetPrice;
    const TPriceEntry& price = net ? entries.NetPrice : entries.GrossPrice;
    // A price refused, or one that cannot be held or whose other price cannot, stays as typed.
    if (!Holds(price, FProduct.TaxRate.Value(), !net)) return {};
    FProduct.PricePrecision.SetValue(static_cast<uint8_t>(price.Precision == 4 ? 4 : 2));
    FProduct.CalcBy.SetValue(net ? Qmdataspace::pcbNet : Qmdataspace::pcbGross);
    (net ? FProduct.NetPrice : FProduct.GrossPrice).SetValue(price.Value);
    FProduct.RecalcPrices();
    break;
  }
  case TPriceControl::pcTaxRate: {
    if (!entries.TaxRate.Value) return {};
    const double rate = *entries.TaxRate.Value; // a special rate is its code, below zero
    if (!PricesFit(rate)) return {};
    FProduct.TaxRate.SetValue(rate);
    FProduct.RecalcPrices();
    rateShown = TaxRateToText(rate, /*useUserLocale=*/true, /*withPercent=*/false);
    break;
  }
  case TPriceControl::pcOther: break;
  }
  TShownPrices shown = ShownPrices(entries);
  shown.TaxRate = std::move(rateShown);
  return shown;
}

bool TProductCard::PricesFit(double rate) const {
  const bool gross = FProduct.CalcBy.Value() == Qmdataspace::pcbGross;
  return LineValuesFit(gross ? FProduct.GrossPrice.Value() : FProduct.NetPrice.Value(), rate, 1.0, 0.0, gross);
}

void TProductCard::TakeShown(const TShownPrices& shown, TProductEntries& entries) const {
  const int precision = FProduct.PricePrecision.Value();
  if (shown.NetPrice) entries.NetPrice = {TNumberInput::Taken, FProduct.NetPrice.Value(), precision, false};
  if (shown.GrossPrice) entries.GrossPrice = {TNumberInput::Taken, FProduct.GrossPrice.Value(), precision, false};
  if (shown.TaxRate) entries.TaxRate = {FProduct.TaxRate.Value(), false};
}

TShownPrices TProductCard::FollowStale(TProductEntries& entries) {
  TShownPrices shown;
  const auto follow = [&](TPriceControl control) {
    TShownPrices now = Recalculate(control, entries);
    TakeShown(now, entries);
    if (now.NetPrice) shown.NetPrice = std::move(now.NetPrice);
    if (now.GrossPrice) shown.GrossPrice = std::move(now.GrossPrice);
    if (now.TaxRate) shown.TaxRate = std::move(now.TaxRate);
  };
  if (entries.NetPrice.Typed) follow(TPriceControl::pcNetPrice);
  if (entries.GrossPrice.Typed) follow(TPriceControl::pcGrossPrice);
  if (entries.TaxRate.Typed) follow(TPriceControl::pcTaxRate);
  return shown;
}

TCheckResult TProductCard::Save(const TProductEntries& entries, bool ownObject, int32_t& objectId,
                                tvx::IPrompter& prompter, TShownPrices& shown) {
  TProductEntries taken = entries;
  shown = FollowStale(taken);
  return Store(taken, ownObject, objectId, prompter);
}

TCheckResult TProductCard::Store(const TProductEntries& entries, bool ownObject, int32_t& objectId,
                                 tvx::IPrompter& prompter) {
  if (Trimmed(entries.Name).empty()) return Refused(prompter, "ErrorNoProductName", "EName");
  if (Trimmed(entries.UnitType).empty()) return Refused(prompter, "ErrorNoUnitType", "CBUnitType");
  if (entries.Fiscal && Trimmed(entries.FiscalName).empty())
    return Refused(prompter, "ErrorNoFiscalName", "EFiscalName");
  // A text the field refused is stored as nothing, never as a number made of its digits.
  if (!entries.TaxRate.Value) return Refused(prompter, "ErrorInvalidTaxRate", "CBTaxRate");
  if (entries.NetPrice.Input == TNumberInput::NotANumber) return Refused(prompter, "ErrorInvalidNetPrice", "ENetPrice");
  if (entries.GrossPrice.Input == TNumberInput::NotANumber)
    return Refused(prompter, "ErrorInvalidGrossPrice", "EGrossPrice");
  // Neither price may be one the program cannot hold, nor make one on the other side of the rate.
  const double rate = *entries.TaxRate.Value;
  if (!Holds(entries.NetPrice, rate, /*gross=*/false)) return Refused(prompter, "ErrorNetPriceTooLarge", "ENetPrice");
  if (!Holds(entries.GrossPrice, rate, /*gross=*/true))
    return Refused(prompter, "ErrorGrossPriceTooLarge", "EGrossPrice");
  if (!entries.Discount) return Refused(prompter, "ErrorInvalidDiscount", "EDiscount");

  FProduct.Name.SetAsText(Trimmed(entries.Name));
  FProduct.Symbol.SetAsText(Trimmed(entries.Symbol));
  FProduct.NetPrice.SetValue(AbsCurrency(entries.NetPrice.Value));
  FProduct.GrossPrice.SetValue(AbsCurrency(entries.GrossPrice.Value));
  FProduct.PricePrecision.SetValue(static_cast<uint8_t>(entries.GrossPrice.Precision == 4 ? 4 : 2));
  FProduct.UnitType.SetAsText(Trimmed(entries.UnitType));
  FProduct.TaxRate.SetValue(rate);
  FProduct.Discount.SetValue(std::fabs(RoundToDecimals(*entries.Discount, 4)) * 0.01);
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

// The rules of the product card without its controls: the texts of the product's edits, the two
// prices following each other, the colours of the base price and the checks and storing of Save.
#pragma once

#include "features/customers/rules/check_result.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Qmdataspace {
class TProduct;
} // namespace Qmdataspace

namespace tvx {
class IPrompter;
} // namespace tvx

namespace tvx::products {

using tvx::customers::TCheckResult;
using tvx::customers::Trimmed;

inline constexpr const char* kProductWndSection = "PRODUCTWND";

// The directory parameter with which a new product is stored, so that it joins the products
// directory (the lists, the pickers and the duplicate test see only directory products).
inline constexpr uint32_t kProductsDirectoryParam = 1;

// The texts of the card's edits (EName, ESymbol, CBUnitType, CBTaxRate, ENetPrice, EGrossPrice,
// EDiscount, EFiscalName) and CBFiscal.
struct TProductEntries {
  std::string Name;
  std::string Symbol;
  std::string UnitType;
  std::string TaxRate;
  std::string NetPrice;
  std::string GrossPrice;
  std::string Discount;
  bool Fiscal = false;
  std::string FiscalName;
};

// The control whose value the prices follow.
enum class TPriceControl : uint8_t { pcNetPrice, pcGrossPrice, pcTaxRate, pcOther };

struct TRgb {
  uint8_t R = 0, G = 0, B = 0;
  bool operator==(const TRgb&) const = default;
};
inline constexpr TRgb kMaroon{128, 0, 0};
inline constexpr TRgb kNavy{0, 0, 128};
// The text colours of ENetPrice and EGrossPrice: maroon marks the base price.
struct TPriceColors {
  TRgb Net;
  TRgb Gross;
};
TPriceColors PriceColors(uint32_t calcBy);

// A VAT rate the user may give: a number, or one of the language's special words.
bool IsTaxRateText(std::string_view text);
// A price text that is empty or holds a digit.
bool IsPriceText(std::string_view text);

// A new product's unit and VAT rate from the settings.
void ApplyNewProductDefaults(Qmdataspace::TProduct& product);

class TProductCard {
public:
  explicit TProductCard(Qmdataspace::TProduct& product) : FProduct(product) {}

  // The texts of the product's edits.
  TProductEntries Load();
  // The prices follow the changed control: a typed price becomes the base and is shown at its
  // precision, a typed rate is normalised; the other price follows and both are shown again. A
  // price without a digit or a rate that is no rate is left as typed and changes nothing, and so
  // is a price, or a rate, that makes a price the program cannot hold (Save refuses it).
  void Recalculate(TPriceControl control, TProductEntries& entries);
  // Recalculates, in the order net price, gross price, rate, each edit whose text changed since
  // the prices were last shown (a text saved by shortcut without leaving its edit).
  void RecalculateStale(TProductEntries& entries);
  // The checks of Save in order, then the product written, the fiscal name and duplicate tests
  // and, for a product of the card's own (ownObject), the product stored: as new into the
  // directory (objectId 0 takes the new id) or updated with every column; then the storage file.
  // The failed check's control; every check is on the product page.
  TCheckResult Save(TProductEntries& entries, bool ownObject, int32_t& objectId, tvx::IPrompter& prompter);

private:
  void ShowPrices(TProductEntries& entries);
  // Whether the product's base price makes, at the rate, a price on the other side that can be held.
  bool PricesFit(double rate) const;

  Qmdataspace::TProduct& FProduct;
  std::string FShownNet;
  std::string FShownGross;
  std::string FShownRate;
};

} // namespace tvx::products

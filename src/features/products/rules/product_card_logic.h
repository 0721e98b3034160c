// The rules of the product card without its controls: the texts of the product's edits, the two
// prices following each other from the values the window's number fields read, the colours of the
// base price and the checks and storing of Save.
#pragma once

#include "core/base/money.h"
#include "core/base/number_input.h"
#include "features/customers/rules/check_result.h"

#include <cstdint>
#include <optional>
#include <string>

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

// What the card shows in its edits (EName, ESymbol, CBUnitType, CBTaxRate, ENetPrice, EGrossPrice,
// EDiscount, EFiscalName) and CBFiscal.
struct TProductTexts {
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

// A price edit's entry as the window's reader of its kind read the typed text: the price, or what
// made the text no price the field takes (no number, a number beyond what a price holds).
struct TPriceEntry {
  TNumberInput Input = TNumberInput::Taken;
  Currency Value;
  int Precision = 2;  // 4 when more than two decimals were typed
  bool Typed = false; // typed into since the card last showed it
};

// A VAT rate's entry: the rate in percent (a special rate's negative code), none for a text the
// field refuses.
struct TRateEntry {
  std::optional<double> Value;
  bool Typed = false; // typed into since the card last showed it
};

// What the window hands the card: the texts of its text edits and the values its number fields'
// readers read; the card reads no typed number itself.
struct TProductEntries {
  std::string Name;
  std::string Symbol;
  std::string UnitType;
  TRateEntry TaxRate;
  TPriceEntry NetPrice;
  TPriceEntry GrossPrice;
  std::optional<double> Discount; // in percent; none for a text the field refuses
  bool Fiscal = false;
  std::string FiscalName;
};

// The texts the number fields show after the card followed an entry; none: the field keeps what
// was typed (a text it refuses, a price that cannot be held).
struct TShownPrices {
  std::optional<std::string> TaxRate;
  std::optional<std::string> NetPrice;
  std::optional<std::string> GrossPrice;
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

// A new product's unit and VAT rate from the settings.
void ApplyNewProductDefaults(Qmdataspace::TProduct& product);

class TProductCard {
public:
  explicit TProductCard(Qmdataspace::TProduct& product) : FProduct(product) {}

  // The texts of the product's edits.
  TProductTexts Load();
  // The prices follow the changed control: a typed price becomes the base and is shown at its
  // precision, a typed rate is normalised; the other price follows and both are shown again. A
  // price or a rate the field refused is left as typed and changes nothing, and so is a price, or
  // a rate, that makes a price the program cannot hold (Save refuses it).
  TShownPrices Recalculate(TPriceControl control, const TProductEntries& entries);
  // Save first recalculates, in the order net price, gross price, rate, each entry typed into since
  // the prices were last shown (a text saved by shortcut without leaving its edit). Then the checks
  // in order, then the product written, the fiscal name and duplicate tests
  // and, for a product of the card's own (ownObject), the product stored: as new into the
  // directory (objectId 0 takes the new id) or updated with every column; then the storage file.
  // A refused entry is refused here too, naming its field, and nothing is written or stored.
  // The failed check's control; every check is on the product page. `shown` gets the texts the
  // number fields show after the stale entries were followed.
  TCheckResult Save(const TProductEntries& entries, bool ownObject, int32_t& objectId, tvx::IPrompter& prompter,
                    TShownPrices& shown);

private:
  TShownPrices ShownPrices(const TProductEntries& entries) const;
  // Recalculates each entry typed into since the prices were last shown; a price or rate the card
  // showed again becomes the entry, as the window shows it then.
  TShownPrices FollowStale(TProductEntries& entries);
  void TakeShown(const TShownPrices& shown, TProductEntries& entries) const;
  // Save's checks and storing of the entries as they stand.
  TCheckResult Store(const TProductEntries& entries, bool ownObject, int32_t& objectId, tvx::IPrompter& prompter);
  // Whether the product's base price makes, at the rate, a price on the other side that can be held.
  bool PricesFit(double rate) const;

  Qmdataspace::TProduct& FProduct;
};

} // namespace tvx::products

// The product card's rules on a fresh store, driven as the window drives them with the values its
// number fields read: the two prices following each other at their precision and colours, the
// checks of Save in order with their focus, a text a field refuses changing and storing nothing,
// and storing into the products directory.
#include "core/base/locale_conv.h"
#include "core/base/number_input.h"
#include "core/data/product.h"
#include "core/objects/object_requests.h"
#include "core/objects/object_types.h"
#include "core/queries/product_columns.h"
#include "core/storage/db_storage.h"
#include "features/products/rules/product_card_logic.h"
#include "features/products/rules/testing/products_rules_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

using namespace tvx::products::testing;
using namespace tvx::products;
using Qmdataspace::TProduct;
using tvx::TPromptKind;

namespace {

// Reads the product back through the store into a new object, so that a test's assertions see what
// was really stored and not the object the card wrote into.
std::unique_ptr<TProduct> Loaded(uint32_t id) {
  auto product = std::make_unique<TProduct>();
  product->SetId(id);
  LoadObject(*product, 0);
  return product;
}

// The card as its window drives it: the texts its edits hold, handed over as the readers of their
// fields' kinds read them, an edit typed into when its text is not the one the card showed last;
// the texts the card shows written back.
class TTypedCard {
public:
  // The members are built in their declared order: the card first, then the texts it loads, then
  // the copy that stands for what it showed. Both text sets start equal, so no edit counts as
  // typed into. The card keeps a reference to the product, which must outlive it.
  explicit TTypedCard(TProduct& product) : Card(product), Texts(Card.Load()), Shown(Texts) {}

  // Types the text into the control's edit and leaves it.
  void TypeAndLeave(TPriceControl control, const std::string& text) {
    (control == TPriceControl::pcNetPrice     ? Texts.NetPrice
     : control == TPriceControl::pcGrossPrice ? Texts.GrossPrice
     : control == TPriceControl::pcTaxRate    ? Texts.TaxRate
                                              : Texts.Discount) = text;
    // The new text is already in its edit here, so the entry differs from the text shown last and
    // goes in as typed. Leaving pcOther puts the text into the discount, which moves no price.
    Show(Card.Recalculate(control, Entries()));
  }
  // The id goes in and out: 0 asks for a new product and is replaced by the stored id, another
  // value names the product to update.
  TCheckResult Save(int32_t& id, tvx::IPrompter& prompter) {
    TShownPrices shown;
    const TCheckResult result = Card.Save(Entries(), /*ownObject=*/true, id, prompter, shown);
    // The texts are written back whether Save passed or refused, because stale prices are followed
    // before the checks and the edits would otherwise lag behind the card.
    Show(shown);
    return result;
  }

  TProductCard Card;
  // Left open to the tests: writing here directly is an edit typed into but not left, as no
  // Recalculate follows it.
  TProductTexts Texts;

private:
  // Builds a price entry from its text. For a refused text only Input tells the reason; the value
  // keeps its default and the precision stays 2.
  TPriceEntry Price(const std::string& text, const std::string& shown) const {
    TPriceEntry entry;
    entry.Input = NumberFieldInputOf(TNumberKind::Price, text);
    if (const std::optional<Currency> price = TypedAmountOf(TNumberKind::Price, text)) {
      entry.Value = *price;
      // The precision comes from the text, since the amount alone does not tell how it was typed:
      // "10" gives 2 and "12,3456" gives 4.
      entry.Precision = GetPricePrecision(text);
    }
    // The texts are compared, not the amounts: "10" over a shown "10,00" counts as typed although
    // the price is the same.
    entry.Typed = text != shown;
    return entry;
  }
  // Builds the entries anew from the edits at each call, so the typed flags reflect the texts at
  // that moment. The discount has no such flag because no price follows it.
  TProductEntries Entries() const {
    TProductEntries e;
    e.Name = Texts.Name;
    e.Symbol = Texts.Symbol;
    e.UnitType = Texts.UnitType;
    e.TaxRate = {TypedNumberOf(TNumberKind::TaxRate, Texts.TaxRate), Texts.TaxRate != Shown.TaxRate};
    e.NetPrice = Price(Texts.NetPrice, Shown.NetPrice);
    e.GrossPrice = Price(Texts.GrossPrice, Shown.GrossPrice);
    e.Discount = TypedNumberOf(TNumberKind::Percent, Texts.Discount);
    e.Fiscal = Texts.Fiscal;
    e.FiscalName = Texts.FiscalName;
    return e;
  }
  // Writing both copies makes a field count as untouched again. A field without a text keeps both,
  // so after a refused "abc" over "10,00" the edit still differs from what was shown and Save
  // treats it as typed.
  void Show(const TShownPrices& shown) {
    if (shown.TaxRate) Texts.TaxRate = Shown.TaxRate = *shown.TaxRate;
    if (shown.NetPrice) Texts.NetPrice = Shown.NetPrice = *shown.NetPrice;
    if (shown.GrossPrice) Texts.GrossPrice = Shown.GrossPrice = *shown.GrossPrice;
  }

  // Only the tax rate and the two prices are updated here after construction; the other texts keep
  // what Load gave, and nothing compares them.
  TProductTexts Shown;
};

class ProductCard : public ProductRulesTest {
protected:
  void SetUp() override {
    ProductRulesTest::SetUp();
    // The defaults must be in the product before the card is built, because the card's texts are
    // loaded once, in its constructor.
    ApplyNewProductDefaults(Product);
    Card = std::make_unique<TTypedCard>(Product);
    // A name lets the other tests reach the rules they are about, as Save refuses an empty one
    // first.
    Card->Texts.Name = "Długopis";
  }
  void TypeAndLeave(TPriceControl control, const std::string& text) { Card->TypeAndLeave(control, text); }
  TCheckResult Save() { return Card->Save(Id, Prompter); }
  const TProductTexts& Entries() const { return Card->Texts; }

  // Declared before the card so that it is destroyed after it; the card holds a reference to it.
  TProduct Product;
  std::unique_ptr<TTypedCard> Card;
  int32_t Id = 0;
};

TEST_F(ProductCard, NewProductTakesTheUnitAndRateOfTheSettings) {
  EXPECT_EQ(Entries().UnitType, "szt.");
  EXPECT_EQ(Entries().TaxRate, "23");
  EXPECT_EQ(Entries().NetPrice, "0,00");
}

TEST_F(ProductCard, PricesFollowTheBasePriceAtItsPrecision) {
  struct Step {
    TPriceControl Control;
    const char* Typed;
    const char* Net;
    const char* Gross;
    const char* Rate;
    uint32_t CalcBy;
  };
  // The steps run on one card, each starting from the prices the last one left, so their order
  // matters. 10 at 23 % gives 12,30; 12,3456 / 1,23 gives 10,0371; at 8 % the same gross gives
  // 11,4311, as a rate change keeps the base. The rate after "abc" works from the product's net of
  // 10,00, not from the refused text. The last gross is 151851850485185,088 rounded to two
  // decimals.
  const Step steps[] = {
      {TPriceControl::pcNetPrice, "10", "10,00", "12,30", "23", Qmdataspace::pcbNet},
      {TPriceControl::pcGrossPrice, "12,3456", "10,0371", "12,3456", "23", Qmdataspace::pcbGross},
      {TPriceControl::pcTaxRate, "8", "11,4311", "12,3456", "8", Qmdataspace::pcbGross},
      {TPriceControl::pcNetPrice, "10", "10,00", "10,80", "8", Qmdataspace::pcbNet},
      {TPriceControl::pcTaxRate, "zw", "10,00", "10,00", "zw.", Qmdataspace::pcbNet},
      // Text that reads as no number changes nothing and stays as typed.
      {TPriceControl::pcNetPrice, "abc", "abc", "10,00", "zw.", Qmdataspace::pcbNet},
      // A net of 10^14 makes its gross to the grosz.
      {TPriceControl::pcTaxRate, "23", "abc", "12,30", "23", Qmdataspace::pcbNet},
      {TPriceControl::pcNetPrice, "123456789012345,60", "123\u00A0456\u00A0789\u00A0012\u00A0345,60",
       "151\u00A0851\u00A0850\u00A0485\u00A0185,09", "23", Qmdataspace::pcbNet},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.Typed);
    TypeAndLeave(s.Control, s.Typed);
    EXPECT_EQ(Entries().NetPrice, s.Net);
    EXPECT_EQ(Entries().GrossPrice, s.Gross);
    EXPECT_EQ(Entries().TaxRate, s.Rate);
    // The base is checked at each step because only a price that was taken may change it; a rate
    // or a refused text must leave it as it was.
    EXPECT_EQ(Product.CalcBy.Value(), s.CalcBy);
  }
}

TEST_F(ProductCard, MaroonMarksTheBasePrice) {
  EXPECT_EQ(PriceColors(Qmdataspace::pcbNet).Net, kMaroon);
  EXPECT_EQ(PriceColors(Qmdataspace::pcbNet).Gross, kNavy);
  EXPECT_EQ(PriceColors(Qmdataspace::pcbGross).Net, kNavy);
  EXPECT_EQ(PriceColors(Qmdataspace::pcbGross).Gross, kMaroon);
  // With no base price neither side is marked, so both take the colour of a price that follows.
  EXPECT_EQ(PriceColors(Qmdataspace::pcbNone).Net, kNavy);
  EXPECT_EQ(PriceColors(Qmdataspace::pcbNone).Gross, kNavy);
}

TEST_F(ProductCard, SaveStoresAbsolutePricesAndRecalculatesAnEditNotLeft) {
  struct Case {
    const char* What;
    bool Leave;
    const char* Net;
    int64_t NetCents;
    int64_t GrossCents;
  };
  // The amounts are in cents. -10 is stored as 10,00 with a gross of 12,30, so the sign is dropped
  // before the gross is stored. 20 is never left, so its gross of 24,60 can only come from the
  // recalculation inside Save.
  const Case cases[] = {
      {"a negative net price left", true, "-10", 1000, 1230},
      {"a net price saved without leaving its edit", false, "20", 2000, 2460},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // Both cases save the same name, so without an empty store the second would be refused as a
    // duplicate.
    Dbstorage::ResetDBStorage();
    TProduct product;
    ApplyNewProductDefaults(product);
    TTypedCard card(product);
    card.Texts.Name = "Pióro";
    // Without leaving, the text goes straight into the edit and differs from the one shown, which
    // is what makes Save follow it.
    if (c.Leave)
      card.TypeAndLeave(TPriceControl::pcNetPrice, c.Net);
    else
      card.Texts.NetPrice = c.Net;
    int32_t id = 0;
    ASSERT_TRUE(card.Save(id, Prompter).Passed());
    // Checked before the product is loaded, as the id is the only handle on what was stored.
    ASSERT_NE(id, 0);
    const std::unique_ptr<TProduct> stored = Loaded(static_cast<uint32_t>(id));
    EXPECT_EQ(stored->NetPrice.Value(), Currency::FromCents(c.NetCents));
    EXPECT_EQ(stored->GrossPrice.Value(), Currency::FromCents(c.GrossCents));
    EXPECT_EQ(stored->CalcBy.Value(), Qmdataspace::pcbNet);
  }
}

TEST_F(ProductCard, NewProductJoinsTheListAndThePicker) {
  ASSERT_TRUE(Save().Passed());
  EXPECT_EQ(StoreChanges, 1);
  const std::vector<uint32_t> expected{static_cast<uint32_t>(Id)};
  // These are the parameters of the list's first tab, and of the picker with range 1 and no
  // fiscal-only limit. A product stored outside the directory would appear in neither.
  EXPECT_EQ(SelectIds(sqProducts, {"1"}), expected);
  EXPECT_EQ(SelectIds(sqProductPicker, {"1", "0"}), expected);
}

TEST_F(ProductCard, SaveChecksInOrderFocusTheirControlAndStoreNothing) {
  struct Case {
    const char* What;
    TProductTexts Entries;
    const char* Key;
    const char* Focus;
  };
  // The rate and net price default to values that pass, so a case spoils only what it names. The
  // symbol, gross price and discount stay empty, and the later cases reach their own errors only
  // because empty texts there are not refused.
  const auto entries = [](std::string name, std::string unit, bool fiscal, std::string fiscalName,
                          std::string rate = "23", std::string net = "1") {
    TProductTexts e;
    e.Name = std::move(name);
    e.UnitType = std::move(unit);
    e.Fiscal = fiscal;
    e.FiscalName = std::move(fiscalName);
    e.TaxRate = std::move(rate);
    e.NetPrice = std::move(net);
    return e;
  };
  // The cases named "Pen" also clash with the stored "PEN", so each earlier error shows that its
  // check comes before the duplicate test. The fiscal name test precedes it too: "OŁÓWEK" is
  // reported first. 800000000000000 can be held itself, but its gross at 23 %, 984000000000000,
  // cannot.
  const Case cases[] = {
      {"an empty name", entries("  ", "szt.", false, ""), "ErrorNoProductName", "EName"},
      {"an empty unit", entries("Pen", " ", false, ""), "ErrorNoUnitType", "CBUnitType"},
      {"fiscal without a fiscal name", entries("Pen", "szt.", true, " "), "ErrorNoFiscalName", "EFiscalName"},
      {"a rate that is no number", entries("Pen", "szt.", false, "", "abc"), "ErrorInvalidTaxRate", "CBTaxRate"},
      {"a price without a digit", entries("Pen", "szt.", false, "", "23", "x"), "ErrorInvalidNetPrice", "ENetPrice"},
      {"a net price beyond what a price holds", entries("Pen", "szt.", false, "", "23", "99999999999999999999"),
       "ErrorNetPriceTooLarge", "ENetPrice"},
      {"a net price whose gross price cannot be held", entries("Pen", "szt.", false, "", "23", "800000000000000"),
       "ErrorNetPriceTooLarge", "ENetPrice"},
      {"a gross price beyond what a price holds",
       [&] {
         // The helper takes no gross price, so this case sets it in a lambda that is called at
         // once.
         TProductTexts e = entries("Pen", "szt.", false, "");
         e.GrossPrice = "12345678901234567890123456";
         return e;
       }(),
       "ErrorGrossPriceTooLarge", "EGrossPrice"},
      {"another fiscal product's fiscal name in other case", entries("Pen", "szt.", true, "OŁÓWEK"),
       "ErrorFiscalNameAlreadyInUse", "EFiscalName"},
      {"a name beside the same in capitals", entries("Pen", "szt.", false, ""), "ErrorDuplicate", "EName"},
      {"a non-fiscal product with another's fiscal name", entries("Pióro", "szt.", false, "ołówek"), "ErrorDuplicate",
       "EName"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Dbstorage::ResetDBStorage();
    StoreProduct("PEN");
    StoreProduct("Ołówek HB", /*fiscal=*/true, "ołówek");
    // Counted after the two products are stored, so that the comparison shows only what Save
    // added.
    const uint32_t before = StoredCount(otProduct);
    // Cleared after the setup, so that only a change made by Save is counted.
    StoreChanges = 0;
    TProduct product;
    TTypedCard card(product);
    // Replaces the edits but not the texts shown last, so number texts that differ from the loaded
    // ones reach Save as typed.
    card.Texts = c.Entries;
    int32_t id = 0;
    // The prompt must be expected before Save, which raises it; the check at the end then shows
    // that it was used.
    Prompter.Expect(TPromptKind::Error, kProductWndSection, c.Key);
    const TCheckResult result = card.Save(id, Prompter);
    EXPECT_EQ(result.FocusControl, c.Focus);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(StoredCount(otProduct), before);
    EXPECT_EQ(StoreChanges, 0);
    EXPECT_TRUE(Prompter.Done());
  }
}

// A text its field refuses (two separators, a letter after the digits, a date) is no number made of
// its digits: left, it stays as typed and moves no price; saved, it is refused naming its field,
// and nothing is written into the product or stored.
TEST_F(ProductCard, ATextTheFieldRefusesChangesNothingAndSaveRefusesItNamingTheField) {
  struct Field {
    TPriceControl Control;
    const char* Key;
    const char* Focus;
  };
  const Field fields[] = {
      {TPriceControl::pcNetPrice, "ErrorInvalidNetPrice", "ENetPrice"},
      {TPriceControl::pcGrossPrice, "ErrorInvalidGrossPrice", "EGrossPrice"},
      {TPriceControl::pcTaxRate, "ErrorInvalidTaxRate", "CBTaxRate"},
      {TPriceControl::pcOther, "ErrorInvalidDiscount", "EDiscount"},
  };
  for (const Field& f : fields) {
    for (const char* typed : {"1.5.0", "3,2x", "15.01.2026"}) {
      SCOPED_TRACE(std::string(f.Focus) + " " + typed);
      Dbstorage::ResetDBStorage();
      TProduct product;
      ApplyNewProductDefaults(product);
      // Set before the card loads its texts. The product holds a fraction while the entry is in
      // percent, and finding 0.05 again after Save shows that the refused text was not written.
      product.Discount.SetValue(0.05);
      TTypedCard card(product);
      card.Texts.Name = "Pióro";
      card.TypeAndLeave(TPriceControl::pcNetPrice, "10");
      // A copy of the texts with 10,00 net and 12,30 gross, whereas the reference taken below
      // follows the card's edits as they change.
      const TProductTexts before = card.Texts;
      card.TypeAndLeave(f.Control, typed);
      const TProductTexts& left = card.Texts;
      EXPECT_EQ(f.Control == TPriceControl::pcNetPrice     ? left.NetPrice
                : f.Control == TPriceControl::pcGrossPrice ? left.GrossPrice
                : f.Control == TPriceControl::pcTaxRate    ? left.TaxRate
                                                           : left.Discount,
                typed)
          << "kept as typed";
      EXPECT_EQ(product.NetPrice.Value(), Currency::FromCents(1000));
      EXPECT_EQ(product.GrossPrice.Value(), Currency::FromCents(1230));
      EXPECT_EQ(product.TaxRate.Value(), 23);
      EXPECT_EQ(product.CalcBy.Value(), Qmdataspace::pcbNet);
      // Skips the edit that holds the refused text and compares the other price. For the rate and
      // the discount both prices are compared.
      for (const auto& [other, was] :
           {std::pair{&left.NetPrice, &before.NetPrice}, std::pair{&left.GrossPrice, &before.GrossPrice}})
        if (*other != typed) {
          EXPECT_EQ(*other, *was) << "the other price as shown";
        }

      Prompter.Expect(TPromptKind::Error, kProductWndSection, f.Key);
      int32_t id = 0;
      EXPECT_EQ(card.Save(id, Prompter).FocusControl, f.Focus);
      EXPECT_TRUE(Prompter.Done());
      EXPECT_EQ(id, 0);
      EXPECT_EQ(StoredCount(otProduct), 0u) << "nothing stored";
      // The name was typed into the edit and is valid, so an empty one in the product shows that
      // Save checks the entries before it writes any of them.
      EXPECT_EQ(product.Name.AsText(), "") << "nothing written into the product";
      EXPECT_EQ(product.Discount.Value(), 0.05);
      EXPECT_EQ(product.NetPrice.Value(), Currency::FromCents(1000));
    }
  }
}

// A price, or a rate, that would make a price the program cannot hold changes nothing and stays as
// typed; the product keeps the prices it had.
TEST_F(ProductCard, APriceOrRateMakingAPriceThatCannotBeHeldChangesNothing) {
  TypeAndLeave(TPriceControl::pcNetPrice, "100");
  ASSERT_EQ(Product.GrossPrice.Value(), Currency::FromCents(12300));
  // At 23 % this net makes a gross of 984000000000000, which cannot be held, so the product keeps
  // 100,00 and 123,00.
  TypeAndLeave(TPriceControl::pcNetPrice, "800000000000000");
  EXPECT_EQ(Entries().NetPrice, "800000000000000") << "kept as typed";
  EXPECT_EQ(Product.NetPrice.Value(), Currency::FromCents(10000));
  EXPECT_EQ(Product.GrossPrice.Value(), Currency::FromCents(12300)) << "no wrapped gross";
  // At 0 % the gross equals the net, so the same text typed again now makes a pair that fits.
  TypeAndLeave(TPriceControl::pcTaxRate, "0");
  TypeAndLeave(TPriceControl::pcNetPrice, "800000000000000");
  EXPECT_EQ(Product.GrossPrice.Value(), Currency::FromCents(80000000000000000)) << "at 0 % it is held";
  // The same limit met from the other side: the base net stands and the new rate would make the
  // gross too large, so the product stays at 0 %.
  TypeAndLeave(TPriceControl::pcTaxRate, "23");
  EXPECT_EQ(Entries().TaxRate, "23") << "kept as typed";
  EXPECT_EQ(Product.TaxRate.Value(), 0) << "the rate that cannot be applied is not";
  EXPECT_EQ(Product.GrossPrice.Value(), Currency::FromCents(80000000000000000));
  // The rate edit still holds the 23 that was not applied. Save refuses that pair and names the
  // net price, not the rate, as the field to correct.
  Prompter.Expect(TPromptKind::Error, kProductWndSection, "ErrorNetPriceTooLarge");
  EXPECT_EQ(Save().FocusControl, "ENetPrice");
  EXPECT_EQ(Id, 0) << "nothing stored";
  EXPECT_TRUE(Prompter.Done());
}

TEST_F(ProductCard, EditedProductKeepsItsNameAndUpdates) {
  const uint32_t id = StoreProduct("Pen");
  const std::unique_ptr<TProduct> product = Loaded(id);
  TTypedCard card(*product);
  // The same name as the stored one: the duplicate test must not count the product being edited as
  // its own double.
  card.Texts.Name = "Pen";
  // The symbol is plain text, so its point is no decimal separator; only the spaces around it are
  // removed on storing.
  card.Texts.Symbol = " 32.99 ";
  // An id other than 0 makes Save update that product, so the id is unchanged and the list still
  // holds one row.
  int32_t objectId = static_cast<int32_t>(id);
  ASSERT_TRUE(card.Save(objectId, Prompter).Passed());
  EXPECT_EQ(objectId, static_cast<int32_t>(id));
  EXPECT_EQ(Loaded(id)->Symbol.AsText(), "32.99");
  EXPECT_EQ(SelectIds(sqProducts, {"1"}).size(), 1u);
}

} // namespace

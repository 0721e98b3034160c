// The products' windows in both built-in GUI languages: every design text has its key and fits,
// the messages have their texts, and the picker's warnings follow a change of language.
#include "core/translation/testing/language_fixture.h"
#include "features/products/windows/product_wnd.h"
#include "features/products/windows/products_list_wnd.h"
#include "features/products/windows/products_pick_wnd.h"
#include "features/products/windows/stock_item_event_wnd.h"
#include "features/products/windows/stock_item_events_list_wnd.h"
#include "features/products/windows/stock_warning_wnds.h"
#include "features/products/windows/testing/products_fixture.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/testing/language_keys.h"
#include "ui/kit/testing/text_fit.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace tvx::products::testing;
using namespace tvx::kit;
using namespace tvx::kit::testing;
using namespace tvx::translation::testing;

namespace {

// Adds nothing to the products' fixture and exists to give these tests a suite name of their own.
// The language is changed inside each test by a scoped TActiveLanguage, so it holds for that block
// only.
class ProductsLanguages : public ProductsTest {};

TEST_F(ProductsLanguages, EveryDesignTextHasItsKeyAndFitsInPolishAndEnglish) {
  struct TMade {
    const char* What;
    // A maker and not a finished window, because each window has to be built anew while the
    // language under test is active.
    std::function<std::unique_ptr<TBaseForm>()> Make;
  };
  const TMade windows[] = {
      {"product card", [] { return std::make_unique<TProductWnd>(); }},
      {"stock event", [] { return std::make_unique<TStockItemEventWnd>(); }},
      {"stock history", [] { return std::make_unique<TStockItemEventsListWnd>(); }},
      {"products list", [] { return std::make_unique<TProductsListWnd>(); }},
      {"products picker", [] { return std::make_unique<TProductsPickWnd>(); }},
      {"stock-managed warning", [] { return std::make_unique<TStockManagedProductsOnlyWarningWnd>(); }},
      {"fiscal warning", [] { return std::make_unique<TFiscalProductsOnlyWarningWnd>(); }},
  };
  for (const int language : {kGuiPolishPart1, kGuiEnglishPart1}) {
    // Comes before the lookup and the windows, which both take the language active at that moment.
    // It ends with each pass of the loop, so Polish does not carry over into English.
    TActiveLanguage active(language);
    const std::string name = language == kGuiPolishPart1 ? "Polish" : "English";
    const TTextLookup lookup = ActiveLanguageLookup();
    // The window made here lives until the end of this statement, long enough for the whole check,
    // and is gone before the next one is built.
    for (const TMade& made : windows) ExpectTextsInActiveLanguage(*made.Make(), name + ", " + made.What);
    // Texts looked up by key while the program runs, which a walk over a window's controls need
    // not meet. The list is kept by hand, so a new message is covered only once its section and
    // key are added.
    for (const auto& [section, key] :
         std::vector<std::pair<const char*, const char*>>{{"PRODUCTWND", "ErrorInvalidTaxRate"},
                                                          {"PRODUCTWND", "ErrorInvalidNetPrice"},
                                                          {"PRODUCTWND", "ErrorInvalidGrossPrice"},
                                                          {"PRODUCTWND", "ErrorInvalidDiscount"},
                                                          {"PRODUCTWND", "RemoveFromStockPrompt"},
                                                          {"PRODUCTWND", "BAddProductToStock"},
                                                          {"PRODUCTWND", "BRemoveProductFromStock"},
                                                          {"STOCKITEMEVENTWND", "SavePrompt"},
                                                          {"STOCKITEMEVENTWND", "NegativeQuantityPrompt"},
                                                          {"STOCKITEMEVENTWND", "ErrorInvalidQuantityChange"},
                                                          {"PRODUCTSLISTWND", "ErrorCantDeleteStockManaged"},
                                                          {"PRODUCTSLISTWND", "ErrorNonFiscalProductsSelected"},
                                                          {"PRODUCTSLISTWND", "ANewFiscalReceipt"},
                                                          {"PRODUCTSLISTWND", "Caption"},
                                                          {"STOCKITEMEVENTSLISTWND", "StockItemEventsListWnd"}}) {
      const auto text = lookup(section, key);
      // A missing key and an empty text both fail. The loop goes on after a failure, so one run
      // names every text that is lacking in both languages.
      EXPECT_TRUE(text && !text->empty()) << name << ": [" << section << "] lacks " << key;
    }
  }
}

TEST_F(ProductsLanguages, TheWarningsMessageFollowsTheLanguage) {
  TStockManagedProductsOnlyWarningWnd warning;
  // Taken before any change of language, so this is the text of the language the fixture starts
  // in, which the next check shows to be Polish.
  const std::string polish = warning.Message();
  EXPECT_NE(polish.find("magazyn"), std::string::npos);
  TActiveLanguage english(kGuiEnglishPart1);
  // The window was built in Polish and stays open across the change, so its texts have to be
  // renewed before the message is read again.
  UpdateFormTexts(warning);
  // rfind with position 0 can match only at the very start, so this asks whether the message
  // begins with these words.
  EXPECT_EQ(warning.Message().rfind("Inventory documents may contain only", 0), 0u);
}

// The warnings send the user to the main window's menu item as the menu shows it, in the GUI's
// language.
TEST_F(ProductsLanguages, TheWarningsNameTheMenuItemAsTheMenuShowsIt) {
  const struct {
    int Language;
    const char* Fiscal;
    const char* Stock;
  } cases[] = {{kGuiPolishPart1, "Słowniki → Baza produktów...", "Magazyn → Baza produktów..."},
               {kGuiEnglishPart1, "Dictionaries → Products...", "Inventory → Products..."}};
  for (const auto& c : cases) {
    TActiveLanguage active(c.Language);
    // Built after the language is set, so the messages are in that language from the start and no
    // UpdateFormTexts is needed, unlike in the test above.
    TFiscalProductsOnlyWarningWnd fiscal;
    TStockManagedProductsOnlyWarningWnd stock;
    // The two warnings lead to the products by different menus, so each is compared with its own
    // path; swapping the texts would fail here.
    EXPECT_NE(fiscal.Message().find(c.Fiscal), std::string::npos) << fiscal.Message();
    EXPECT_NE(stock.Message().find(c.Stock), std::string::npos) << stock.Message();
    // The path must be written with the arrow character alone, so a message that still holds the
    // two-character form fails even if the right path is also in it.
    for (const std::string& text : {fiscal.Message(), stock.Message()})
      EXPECT_EQ(text.find("->"), std::string::npos) << text;
  }
}

} // namespace

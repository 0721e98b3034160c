// The currencies' windows and frames in both built-in GUI languages: every design text has its
// key and fits.
#include "core/translation/testing/language_fixture.h"
#include "features/currencies/windows/currencies_list_wnd.h"
#include "features/currencies/windows/currency_frames.h"
#include "features/currencies/windows/currency_select_wnd.h"
#include "features/currencies/windows/currency_windows.h"
#include "features/currencies/windows/currency_wnd.h"
#include "features/currencies/windows/exchange_rate_wnd.h"
#include "features/currencies/windows/testing/currencies_fixture.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/kit/testing/language_keys.h"
#include "ui/kit/testing/text_fit.h"
#include "ui/kit/window_catalog.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace tvx::kit;
using namespace tvx::kit::testing;
using namespace tvx::translation::testing;

namespace {

// Builds the currency windows and frames once in Polish and once in English, and checks their
// texts against the active language. Windows go through a shared check, while the frames are
// placed in a host window, searched for missing keys and measured after layout. Messages that no
// design text shows are looked up by section and key. The window catalog is shared state, so the
// test sets it up before the first window is made and clears it at the end.
class CurrenciesLanguages : public tvx::currencies::testing::CurrenciesTest {
protected:
  TGuiDriver Driver;
};

TEST_F(CurrenciesLanguages, EveryDesignTextHasItsKeyAndFitsInPolishAndEnglish) {
  // Starts from an empty catalog and registers the currency windows before any is made, because
  // the currencies list takes its editor from the catalog in its constructor.
  ResetWindowCatalog();
  RegisterCurrencyWindows();
  struct TMade {
    const char* What;
    // A factory instead of a finished window, so that each window is built anew while the language
    // under test is active.
    std::function<std::unique_ptr<TBaseForm>()> Make;
  };
  const TMade windows[] = {
      {"currencies list", [] { return std::make_unique<TCurrenciesListWnd>(); }},
      {"currency editor", [] { return std::make_unique<TCurrencyWnd>(); }},
      {"currency picker", [] { return std::make_unique<TCurrencySelectWnd>(); }},
      {"exchange-rate dialog", [] { return std::make_unique<TExchangeRateWnd>(); }},
  };
  for (const int language : {kGuiPolishPart1, kGuiEnglishPart1}) {
    // Lives for one pass of the loop, so everything built and looked up below belongs to this
    // language.
    TActiveLanguage active(language);
    const std::string name = language == kGuiPolishPart1 ? "Polish" : "English";
    // Taken after the language is made active, as it serves the frames and messages of this pass.
    const TTextLookup lookup = ActiveLanguageLookup();
    // The window made here is a temporary and is destroyed as soon as its check returns.
    for (const TMade& made : windows) ExpectTextsInActiveLanguage(*made.Make(), name + ", " + made.What);
    // The frames, each with its own section, in a host window.
    TBaseForm host;
    // The frames are children of the host, which deletes them when it goes out of scope at the end
    // of the pass.
    auto* selection = new TCurrencySelectionFrame(&host);
    auto* mode = new TCurrencyRecalcModeFrame(&host);
    auto* layout = new QVBoxLayout(&host);
    layout->addWidget(selection);
    layout->addWidget(mode);
    // The nested currency frame is checked on its own as well, since its keys are in another
    // section. A missing SBChange key is therefore passed over for the outer frame but still
    // reported for the nested one.
    for (QWidget* frame : std::initializer_list<QWidget*>{selection, selection->BaseCurrencyFrame, mode})
      for (const std::string& missing : MissingDesignKeys(*frame, lookup))
        if (frame != selection || missing.find("SBChange") == std::string::npos) // the currency frames' own
          ADD_FAILURE() << name << ": " << missing;
    // Qt layouts leave hidden widgets out, so the rate field is shown to take up its room before
    // the texts are measured.
    selection->EExchangeRate->show();
    host.show();
    // Lets the pending show and layout events run, so that the texts are measured at their final
    // sizes.
    TGuiDriver::ProcessEvents();
    for (const std::string& problem : UnfitTexts(&host)) ADD_FAILURE() << name << ", frames: " << problem;
    // Compares one text with its exact words: finding keys and fitting texts would not show that
    // the frame is in the right language.
    EXPECT_EQ(Driver.Text(selection->CBRecalc), name == "Polish" ? "Przelicz na:" : "Recalc to:");
    // The messages.
    for (const auto& [section, key] :
         std::vector<std::pair<const char*, const char*>>{{"CURRENCIESLISTWND", "Caption"},
                                                          {"CURRENCIESLISTWND", "RestorePrompt"},
                                                          {"CURRENCYWND", "ErrorInvalidRate"},
                                                          {"CURRENCYSELECTIONFRAME", "ErrorInvalidRate"},
                                                          {"CURRENCYSELECTIONFRAME", "ErrorInvalidDenominator"},
                                                          {"CURRENCYSELECTIONFRAME", "RateTooOldNote"},
                                                          {"CURRENCYSELECTIONFRAME", "RateNotBeforeNote"},
                                                          {"CURRENCYSELECTIONFRAME", "RateWithoutDateNote"},
                                                          {"CURRENCYSELECTIONFRAME", "RateTooOldPrompt"},
                                                          {"CURRENCYSELECTIONFRAME", "RateNotBeforePrompt"},
                                                          {"CURRENCYSELECTIONFRAME", "RateWithoutDatePrompt"},
                                                          {"EXCHANGERATEWND", "ErrorDateTooEarly"},
                                                          {"EXCHANGERATEWND", "ErrorCurrencyNotFound"},
                                                          {"EXCHANGERATEWND", "ErrorInvalidRate"},
                                                          {"CURREXCHNGRATESUPDATEWND", "ErrorTablesNotFoundNoWnd"},
                                                          {"CURREXCHNGRATESUPDATEWND", "ErrorExceptionNoWnd"}}) {
      const auto text = lookup(section, key);
      // An entry that exists but is empty counts as lacking, since the user would see a blank
      // message.
      EXPECT_TRUE(text && !text->empty()) << name << ": [" << section << "] lacks " << key;
    }
  }
  // The catalog's windows are destroyed before the catalog is reset, so that later tests start
  // with neither.
  DestroyCatalogWindows();
  ResetWindowCatalog();
}

} // namespace

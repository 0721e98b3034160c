// The customers' windows in both built-in GUI languages: every design text has its key and fits.
#include "core/translation/testing/language_fixture.h"
#include "features/customers/windows/actual_recipients_wnd.h"
#include "features/customers/windows/customer_frame.h"
#include "features/customers/windows/customer_wnd.h"
#include "features/customers/windows/customers_list_view_wnd.h"
#include "features/customers/windows/customers_list_wnd.h"
#include "features/customers/windows/customers_pick_wnd.h"
#include "features/customers/windows/testing/customers_fixture.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/testing/language_keys.h"
#include "ui/kit/testing/text_fit.h"
#include "ui/kit/window_catalog.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace tvx::customers::testing;
using namespace tvx::kit;
using namespace tvx::kit::testing;
using namespace tvx::translation::testing;

namespace {

// Builds each of the customers' windows once per language and checks its texts against the
// language that is active at that moment. Texts that belong to no control, such as messages and a
// caption with arguments, can't be found by walking a window, so they are looked up by section and
// key.
class CustomersLanguages : public CustomersTest {};

TEST_F(CustomersLanguages, EveryDesignTextHasItsKeyAndFitsInPolishAndEnglish) {
  struct TMade {
    const char* What;
    // Returns the common base class, so one table can hold factories of different windows.
    std::function<std::unique_ptr<TBaseForm>()> Make;
  };
  const TMade windows[] = {
      {"customer editor",
       [] {
         auto w = std::make_unique<TCustomerWnd>();
         w->CustomerFrame->SetPickButtonsVisible(true); // all the frame's controls are checked
         return w;
       }},
      {"customers list", [] { return std::make_unique<TCustomersListWnd>(); }},
      {"customer picker", [] { return std::make_unique<TCustomersPickWnd>(); }},
      {"payer and receiver", [] { return std::make_unique<TActualRecipientsWnd>(); }},
      {"list view", [] { return std::make_unique<TCustomersListViewWnd>(); }},
  };
  for (const int language : {kGuiPolishPart1, kGuiEnglishPart1}) {
    // Stays active to the end of the loop's pass, so the windows and the lookup below use the same
    // language.
    TActiveLanguage active(language);
    const std::string name = language == kGuiPolishPart1 ? "Polish" : "English";
    const TTextLookup lookup = ActiveLanguageLookup();
    // Every pass makes new windows instead of changing the language of old ones; each lives only
    // until its check is done.
    for (const TMade& made : windows) ExpectTextsInActiveLanguage(*made.Make(), name + ", " + made.What);
    // The texts of the frame's messages and of the list's new-document actions.
    for (const auto& [section, key] :
         std::vector<std::pair<const char*, const char*>>{{"CUSTOMERWND", "ErrorDuplicate"},
                                                          {"CUSTOMERWND", "SuspectedPESELPrompt"},
                                                          {"CUSTOMERSLISTWND", "ANewGRNCrt"},
                                                          {"CUSTOMERSLISTWND", "Caption"},
                                                          {"CUSTOMERWND", "SuspectedReceiverNIPPrompt"}}) {
      const auto text = lookup(section, key);
      // A missing key and an empty text both fail, and the message names the language, section and
      // key.
      EXPECT_TRUE(text && !text->empty()) << name << ": [" << section << "] lacks " << key;
    }
  }
}

} // namespace

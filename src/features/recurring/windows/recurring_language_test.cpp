// The recurring invoice windows in both built-in GUI languages: every design text has its key
// and fits, and the messages of the generation are there.
#include "core/translation/testing/language_fixture.h"
#include "features/recurring/rules/cycle_generation.h"
#include "features/recurring/windows/invoice_cycle_progress_wnd.h"
#include "features/recurring/windows/invoice_cycle_wnd.h"
#include "features/recurring/windows/invoice_cycles_list_wnd.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/kit/testing/language_keys.h"
#include "ui/kit/testing/text_fit.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace tvx::kit;
using namespace tvx::kit::testing;
using namespace tvx::translation::testing;

namespace {

// Builds the four recurring windows in Polish and in English and checks their texts, then looks up
// by key the messages that do not belong to a window's design. The windows are kept as factories
// and not as objects, because each has to be made while the tested language is active.
TEST(RecurringLanguages, EveryDesignTextHasItsKeyAndFitsInPolishAndEnglish) {
  EnsureApplication();
  struct TMade {
    const char* What;
    std::function<std::unique_ptr<TBaseForm>()> Make;
  };
  const TMade windows[] = {
      {"definition window", [] { return std::make_unique<TInvoiceCycleWnd>(); }},
      {"definitions list", [] { return std::make_unique<TInvoiceCyclesListWnd>(); }},
      {"creation dialog", [] { return std::make_unique<TInvoiceCycleCreateWnd>(); }},
      {"progress window", [] { return std::make_unique<TInvoiceCycleProgressWnd>(); }},
  };
  for (const int language : {kGuiPolishPart1, kGuiEnglishPart1}) {
    // Keeps the language active to the end of this pass, for the windows and for the lookups
    // alike.
    TActiveLanguage active(language);
    const std::string name = language == kGuiPolishPart1 ? "Polish" : "English";
    for (const TMade& made : windows) ExpectTextsInActiveLanguage(*made.Make(), name + ", " + made.What);
    const TTextLookup lookup = ActiveLanguageLookup();
    // These are asked for by name in code, so the check of the windows' own texts would not notice
    // a missing one.
    for (const char* key : {"BlankDeleteWarn", "ErrorNoAutoNumber", "GenerateDocumentsPrompt", "GenerateAborted",
                            "GenerateFailed", "DueDateBeforeIssuePrompt", "TSCustomers", "SellerBlanksWarn"}) {
      const auto text = lookup(tvx::recurring::kCycleSection, key);
      EXPECT_TRUE(text && !text->empty()) << name << " lacks " << key;
    }
    // The progress window's question has its own section, so it is looked up apart from the
    // others.
    const auto abort = lookup("INVOICECYCLEPROGRESSWND", "AbortPrompt");
    EXPECT_TRUE(abort && !abort->empty()) << name;
  }
}

} // namespace

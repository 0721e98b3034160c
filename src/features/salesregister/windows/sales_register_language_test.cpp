// The register's windows in both built-in GUI languages: every design text has its key and fits,
// and the messages and report texts are there.
#include "core/queries/testing/select_test_store.h"
#include "core/translation/translation.h"
#include "features/salesregister/windows/new_sales_register_wnd.h"
#include "features/salesregister/windows/sales_register_windows.h"
#include "features/salesregister/windows/sales_register_wnd.h"
#include "features/salesregister/windows/sales_report_dialogs.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/testing/fake_services.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/kit/testing/language_keys.h"
#include "ui/kit/window_catalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace tvx::kit;
using namespace tvx::kit::testing;

namespace {

// A built-in language of all its parts active, as the program loads it, for the object's life.
class TAllParts {
public:
  explicit TAllParts(const std::vector<int>& parts) : FPrevious(GTL_GetActiveShell()), FShell(GTL_CreateNewShell()) {
    GTL_ActivateShell(FShell);
    EXPECT_TRUE(GTL_LoadMultiPartShellRes(parts));
  }
  ~TAllParts() {
    GTL_ActivateShell(FPrevious);
    GTL_FreeShell(FShell);
  }
  TAllParts(const TAllParts&) = delete;
  TAllParts& operator=(const TAllParts&) = delete;

private:
  std::uint32_t FPrevious;
  std::uint32_t FShell;
};

class SalesRegisterLanguages : public tvx::queries::testing::SelectTest {
protected:
  TFakeServices Fakes;
  TGuiDriver Driver;
};

TEST_F(SalesRegisterLanguages, EveryDesignTextHasItsKeyAndFitsInPolishAndEnglish) {
  struct TMade {
    const char* What;
    std::function<std::unique_ptr<TBaseForm>()> Make;
  };
  const TMade windows[] = {
      {"new register dialog", [] { return std::make_unique<TNewSalesRegisterWnd>(); }},
      {"print dialog", [] { return std::make_unique<TPrintSalesReportWnd>(); }},
      {"PDF dialog", [] { return std::make_unique<TPdfSalesReportWnd>(); }},
      {"HTML dialog", [] { return std::make_unique<THtmlSalesReportWnd>(); }},
      {"format dialog", [] { return std::make_unique<TPrintSalesReportFormatWnd>(); }},
      {"register window", [] { return std::make_unique<TSalesRegisterWnd>(); }},
  };
  struct TLanguage {
    const char* Name;
    std::vector<int> Parts;
  };
  for (const TLanguage& language :
       {TLanguage{"Polish", {10102, 10002, 10202}}, TLanguage{"English", {10103, 10003, 10203}}}) {
    ResetWindowCatalog();
    RegisterSalesRegisterWindows();
    {
      TAllParts active(language.Parts);
      for (const TMade& made : windows)
        ExpectTextsInActiveLanguage(*made.Make(), std::string(language.Name) + ", " + made.What);
      const TTextLookup lookup = ActiveLanguageLookup();
      for (const char* key : {"Caption", "ItemNo", "SummaryHeader", "Rate", "Net", "Tax", "Gross", "Total",
                              "WarnLeftOutForCurrency", "ANew"})
        EXPECT_TRUE(lookup("SALESREGISTERWND", key).has_value()) << language.Name << ": " << key;
      const auto months = lookup("NEWSALESREGISTERWND", "CBMonth");
      ASSERT_TRUE(months.has_value());
      EXPECT_EQ(std::count(months->begin(), months->end(), ';'), 12) << *months;
    }
    DestroyCatalogWindows();
  }
  ResetWindowCatalog();
}

} // namespace

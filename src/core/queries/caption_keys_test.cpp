// The caption keys the selects look up stand in both GUI languages.
#include "core/base/text_lookup.h"
#include "core/translation/translation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Loads each GUI language's resources in turn and looks up every caption and fund name by key,
// counting an empty text as a missing entry.
constexpr const char* kKeys[] = {
    "FISCALPAYMENTMODE_CASH",   "FISCALPAYMENTMODE_CARD",  "FISCALPAYMENTMODE_VOUCHER", "FISCALPAYMENTMODE_CHECKQUE",
    "FISCALPAYMENTMODE_CREDIT", "FISCALPAYMENTMODE_OTHER", "PAYMENTTERMS_STATUS",       "RRINVOICE_CUSTOMER",
};

TEST(CaptionKeys, StandInBothLanguagesWithTheNineFunds) {
  const std::vector<std::vector<int>> languages = {{10102, 10002, 10202}, {10103, 10003, 10203}};
  for (const std::vector<int>& language : languages) {
    // Stops the test on a failed load, as the lookups below would say nothing about this language.
    ASSERT_TRUE(GTL_LoadMultiPartShellRes(language));
    for (const char* key : kKeys) EXPECT_FALSE(GTL_LngStr("DBALIASES", key).empty()) << key << " in " << language[0];
    for (uint32_t fund = 0; fund < 9; ++fund)
      EXPECT_FALSE(GTL_GetListItemW2("DBALIASES", "RRINVOICE_FUNDS", fund).empty()) << fund << " in " << language[0];
    // Index 9 is one past the last fund (0 to 8), so the list must hold exactly nine.
    EXPECT_TRUE(GTL_GetListItemW2("DBALIASES", "RRINVOICE_FUNDS", 9).empty());
  }
  // The loop loaded the list starting with 10103 last, so the text is checked there.
  EXPECT_EQ(GTL_GetListItemW2("DBALIASES", "RRINVOICE_FUNDS", 0), "Milk Promotion Fund");
}

} // namespace

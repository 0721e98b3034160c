// The stored code of the settings' fiscal device page.
#include "features/fiscal/windows/fiscal_settings_page.h"

#include <gtest/gtest.h>

#include <string>

using namespace tvx::settings;

// Checks the code stored for a handler's name: null gives 0, the two known names 1 and 2, and
// lower-case "novitus" falls back to 0.
TEST(FiscalRules, TheStoredCodeFollowsTheHandlersName) {
  const std::string novitus = "Novitus", emulator = "EmuFiscal", other = "novitus";
  EXPECT_EQ(FiscalHandlerCode(nullptr), 0);
  EXPECT_EQ(FiscalHandlerCode(&novitus), 1);
  EXPECT_EQ(FiscalHandlerCode(&emulator), 2);
  EXPECT_EQ(FiscalHandlerCode(&other), 0) << "letter case matters";
}

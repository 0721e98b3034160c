// Tests: a GUI language made active for the lifetime of the object, in a shell of its own.
#pragma once

#include "core/resources/resource_store.h"
#include "core/translation/translation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tvx::translation::testing {

// Resource ids of part 1 of the built-in GUI languages.
inline constexpr int kGuiPolishPart1 = 10102;
inline constexpr int kGuiEnglishPart1 = 10103;
// All parts of the built-in GUI languages, as the program loads them.
inline constexpr std::initializer_list<int> kGuiPolish = {10102, 10002, 10202};
inline constexpr std::initializer_list<int> kGuiEnglish = {10103, 10003, 10203};

class TActiveLanguage {
public:
  // The embedded resource, followed by extra sections when given.
  explicit TActiveLanguage(int resourceId, std::string_view extra = {}) {
    auto bytes = tvx::FindResource(resourceId);
    EXPECT_TRUE(bytes.has_value()) << "no resource " << resourceId;
    Activate(std::string(bytes ? *bytes : std::string_view{}) + std::string(extra));
  }
  // The embedded resources of a language's parts, loaded as one language.
  explicit TActiveLanguage(std::initializer_list<int> parts) {
    FPrevious = GTL_GetActiveShell();
    FShell = GTL_CreateNewShell();
    GTL_ActivateShell(FShell);
    EXPECT_TRUE(GTL_LoadMultiPartShellRes(std::vector<int>(parts))) << "language parts not loaded";
  }
  // A language given as its file text.
  explicit TActiveLanguage(const std::string& text) { Activate(text); }
  ~TActiveLanguage() {
    GTL_ActivateShell(FPrevious);
    GTL_FreeShell(FShell);
  }
  TActiveLanguage(const TActiveLanguage&) = delete;
  TActiveLanguage& operator=(const TActiveLanguage&) = delete;

private:
  void Activate(const std::string& text) {
    FPrevious = GTL_GetActiveShell();
    FShell = GTL_CreateNewShell();
    GTL_ActivateShell(FShell);
    EXPECT_TRUE(GTL_LoadShellMem(text)) << "language text not loaded";
  }
  std::uint32_t FPrevious = 0;
  std::uint32_t FShell = 0;
};

} // namespace tvx::translation::testing

// Which settings files are judged cut short.
#include "core/base/settings_completeness.h"

#include "core/base/settings.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// The files a cut is judged on: those the program wrote, and those made by hand without its header.
TEST(SettingsFileCut, JudgesWhatEveryWrittenFileHolds) {
  TMySettings settings;
  std::ostringstream written;
  settings.SaveToStream(written);
  const std::string whole = written.str();
  const std::size_t email = whole.find("[EMAIL]");
  ASSERT_NE(email, std::string::npos);
  const std::size_t emailLine = whole.find('\n', email) + 1;
  struct Case {
    const char* What;
    std::string Bytes;
    bool Cut;
  } cases[] = {
      {"a whole file", whole, false},
      {"ending inside a line", whole.substr(0, email + 4), true},
      {"ending after a section's first line", whole.substr(0, emailLine + whole.substr(emailLine).find('\n') + 1),
       true},
      {"ending before a section", whole.substr(0, email), true},
      {"made by hand, one section", "[LANGUAGES]\r\nGUILanguage=1\r\n", false},
      {"made by hand, ending inside a line", "[LANGUAGES]\r\nGUILangu", true},
      {"empty", "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(tvx::SettingsFileCut(c.Bytes), c.Cut) << c.What;
}

} // namespace

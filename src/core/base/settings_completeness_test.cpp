// Which settings files are judged cut short.
#include "core/base/settings_completeness.h"

#include "core/base/settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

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

// A damaged beginning or middle is told as such, however the rest of the file ends: bytes that are
// no text, or a section the program always writes missing before the last one the file holds.
TEST(SettingsFileDamage, TellsADamagedBeginningOrMiddleFromACut) {
  TMySettings settings;
  settings.SetSellerName("Pracownia Kowalski");
  std::ostringstream written;
  settings.SaveToStream(written);
  const std::string whole = written.str();
  ASSERT_GT(whole.size(), 8192u);
  const std::size_t email = whole.find("[EMAIL]");
  const std::size_t seller = whole.find("[DEFAULT_SELLER]");
  const std::size_t sellerEnd = whole.find("\r\n[", seller + 1) + 2;
  const std::size_t languages = whole.find("[LANGUAGES]");
  ASSERT_NE(email, std::string::npos);
  ASSERT_NE(seller, std::string::npos);
  std::string zeroed = whole;
  std::fill_n(zeroed.begin(), 4096, '\0');
  std::string overwritten = whole;
  overwritten.replace(email + 20, 3, "\x01\x02\x03");
  using enum tvx::TSettingsDamage;
  const struct {
    const char* What;
    std::string Bytes;
    tvx::TSettingsDamage Damage;
  } cases[] = {
      {"a whole file", whole, None},
      {"its first 4 KiB zeroed", zeroed, NotText},
      {"its first 4 KiB gone", whole.substr(4096), SectionsMissing},
      {"bytes of its middle overwritten", overwritten, NotText},
      {"a section gone from its middle", whole.substr(0, seller) + whole.substr(sellerEnd), SectionsMissing},
      {"its header alone gone", whole.substr(languages), None},
      {"cut before a section", whole.substr(0, email), Cut},
      {"made by hand, one section", "[LANGUAGES]\r\nGUILanguage=1\r\n", None},
      {"made by hand, a tab in a value", "[LANGUAGES]\r\nGUILanguage=1\t\r\n", None},
      {"made by hand, a later section alone", "[DEFAULT_SELLER]\r\nName=Pracownia\r\n", SectionsMissing},
  };
  for (const auto& c : cases) EXPECT_EQ(tvx::SettingsFileDamage(c.Bytes), c.Damage) << c.What;
  const std::vector<std::string> defaulted = tvx::DefaultedSettingsSections(zeroed);
  for (const char* lost : {"LANGUAGES", "GENERAL", "DEFAULT_SELLER"})
    EXPECT_NE(std::find(defaulted.begin(), defaulted.end(), lost), defaulted.end()) << lost;
  EXPECT_EQ(std::find(defaulted.begin(), defaulted.end(), "EMAIL"), defaulted.end()) << "the rest was read";
}

// The windows' places are written last, and only where windows closed: the header counts them, so
// that a file cut before them (or between two of them) is told, and names them among the defaulted.
TEST(SettingsFileCut, TheWindowsPlacesTheHeaderCountsMustAllBeThere) {
  TMySettings settings;
  settings.SetWindowPlace("TQM280XAR17", {10, 20, 984, 600});
  settings.SetWindowPlace("TCustomerWnd", {30, 40, 500, 400});
  std::ostringstream written;
  settings.SaveToStream(written);
  const std::string whole = written.str();
  const std::size_t windows = whole.find("[WINDOWS]");
  ASSERT_NE(windows, std::string::npos);
  const std::size_t secondPlace = whole.find("TQM280XAR17.Left", windows);
  ASSERT_NE(secondPlace, std::string::npos) << "the places in the order of their classes";
  std::ostringstream noPlaces;
  TMySettings().SaveToStream(noPlaces);
  struct Case {
    const char* What;
    std::string Bytes;
    bool Cut;
  } cases[] = {
      {"with every place", whole, false},
      {"cut exactly before [WINDOWS]", whole.substr(0, windows), true},
      {"cut after the first place", whole.substr(0, secondPlace), true},
      {"written without places", noPlaces.str(), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tvx::SettingsFileCut(c.Bytes), c.Cut) << c.What;
    const std::vector<std::string> defaulted = tvx::DefaultedSettingsSections(c.Bytes);
    EXPECT_EQ(std::find(defaulted.begin(), defaulted.end(), "WINDOWS") != defaulted.end(), c.Cut) << c.What;
  }
}

// A company's settings are in a file that holds at least one section the settings write; the
// header, the windows' places, blanks and foreign sections are none of them.
TEST(HoldsProgramSettings, NeedsOneSectionTheSettingsWrite) {
  std::ostringstream written;
  TMySettings().SaveToStream(written);
  const struct {
    const char* What;
    std::string Bytes;
    bool Holds;
  } cases[] = {
      {"a whole file", written.str(), true},
      {"one section by hand", "[LANGUAGES]\r\nGUILanguage=1\r\n", true},
      {"empty", "", false},
      {"blank lines", "\r\n\r\n  \r\n", false},
      {"the header alone", "[HEAD]\r\nCreationDateTime=2025-01-02 03:04:05\r\n", false},
      {"the windows' places alone", "[WINDOWS]\r\nTQM280XAR17.Left=1\r\n", false},
      {"another program's section", "[Desktop Entry]\r\nName=x\r\n", false},
  };
  for (const auto& c : cases) EXPECT_EQ(tvx::HoldsProgramSettings(c.Bytes), c.Holds) << c.What;
}

} // namespace

// Qt's own texts and locale follow the GUI language, whatever the machine's locale.
#include "ui/kit/toolkit_language.h"

#include "core/base/languages.h"
#include "ui/kit/testing/gui_driver.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLocale>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>
#include <vector>

namespace {

using tvx::kit::ApplyToolkitLanguage;

// Checks that a change of GUI language reaches the texts and the default locale of Qt widgets made
// after it. Translators and default locale belong to the whole process, so TearDown puts Polish
// back after each fixture test, whatever language the test ended on. One fixture test passes
// symbols directly, the other goes through the language loaded into the GUI shell; the last test
// needs no application and checks only the mapping from symbol to locale name.
class ToolkitLanguage : public ::testing::Test {
protected:
  void SetUp() override { tvx::kit::testing::EnsureApplication(); }
  void TearDown() override { ApplyToolkitLanguage("PL"); }

  // The text of a standard button as Qt makes it.
  static std::string ButtonText(QDialogButtonBox::StandardButton which) {
    // A new box on each call takes its texts from the translators installed at that moment. The
    // mnemonic's ampersand is removed, so that "&Yes" compares equal to "Yes".
    QDialogButtonBox box(which);
    return box.button(which)->text().remove(QLatin1Char('&')).toStdString();
  }
};

TEST_F(ToolkitLanguage, PolishTextsAndNumbersWhateverTheMachinesLocale) {
  // Starting from the C locale shows that the decimal comma and the Polish month name come from
  // the call, not from the machine.
  QLocale::setDefault(QLocale::c());
  ASSERT_TRUE(ApplyToolkitLanguage("PL")) << "Qt's Polish translations are installed";
  EXPECT_EQ(ButtonText(QDialogButtonBox::Yes), "Tak");
  EXPECT_EQ(ButtonText(QDialogButtonBox::No), "Nie");
  EXPECT_EQ(ButtonText(QDialogButtonBox::Cancel), "Anuluj");
  EXPECT_EQ(QLocale().toString(4.2231, 'f', 4).toStdString(), "4,2231");
  QCalendarWidget calendar;
  EXPECT_EQ(calendar.locale().standaloneMonthName(1).toStdString(), "styczeń");

  ASSERT_TRUE(ApplyToolkitLanguage("EN"));
  EXPECT_EQ(ButtonText(QDialogButtonBox::Yes), "Yes");
  EXPECT_EQ(ButtonText(QDialogButtonBox::No), "No");
  EXPECT_EQ(QLocale().standaloneMonthName(1).toStdString(), "January");
  EXPECT_EQ(QLocale().toString(4.2231, 'f', 4).toStdString(), "4.2231");

  ASSERT_TRUE(ApplyToolkitLanguage("PL"));
  EXPECT_EQ(ButtonText(QDialogButtonBox::Yes), "Tak") << "the English choice was undone";
}

// The GUI languages share one shell: the buttons follow the language loaded into it, not the
// first one registered, at the start and after a switch alike.
TEST_F(ToolkitLanguage, TheLoadedGuiLanguageGivesTheButtonTexts) {
  ResetLanguages();
  ASSERT_TRUE(LoadEmbeddedGUILang(0, std::vector<std::int32_t>{10102, 10002, 10202}));
  ASSERT_TRUE(LoadEmbeddedGUILang(1, std::vector<std::int32_t>{10103, 10003, 10203}));
  // Code 1, registered second, comes first: a lookup that took the first record registered would
  // give "Tak" here and fail in the first round.
  for (const auto& [code, yes, no] : {std::tuple{1, "Yes", "No"}, {0, "Tak", "Nie"}, {1, "Yes", "No"}}) {
    ASSERT_TRUE(GUILanguages().FindByCode(code)->Activate() && GUILanguages().FindByCode(code)->Load());
    tvx::kit::ApplyActiveToolkitLanguage();
    EXPECT_EQ(ButtonText(QDialogButtonBox::Yes), yes) << code;
    EXPECT_EQ(ButtonText(QDialogButtonBox::No), no) << code;
  }
  ResetLanguages();
}

TEST(ToolkitLocaleName, SymbolsOfTheGuiLanguages) {
  EXPECT_EQ(tvx::kit::ToolkitLocaleName("PL"), "pl_PL");
  // Blanks are trimmed and the case is folded before the symbol is compared.
  EXPECT_EQ(tvx::kit::ToolkitLocaleName(" en "), "en_GB");
  EXPECT_EQ(tvx::kit::ToolkitLocaleName("DE"), "de");
}

} // namespace

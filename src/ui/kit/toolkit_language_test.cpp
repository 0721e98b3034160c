// Qt's own texts and locale follow the GUI language, whatever the machine's locale.
#include "ui/kit/toolkit_language.h"

#include "ui/kit/testing/gui_driver.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLocale>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using tvx::kit::ApplyToolkitLanguage;

class ToolkitLanguage : public ::testing::Test {
protected:
  void SetUp() override { tvx::kit::testing::EnsureApplication(); }
  void TearDown() override { ApplyToolkitLanguage("PL"); }

  // The text of a standard button as Qt makes it.
  static std::string ButtonText(QDialogButtonBox::StandardButton which) {
    QDialogButtonBox box(which);
    return box.button(which)->text().remove(QLatin1Char('&')).toStdString();
  }
};

TEST_F(ToolkitLanguage, PolishTextsAndNumbersWhateverTheMachinesLocale) {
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

TEST(ToolkitLocaleName, SymbolsOfTheGuiLanguages) {
  EXPECT_EQ(tvx::kit::ToolkitLocaleName("PL"), "pl_PL");
  EXPECT_EQ(tvx::kit::ToolkitLocaleName(" en "), "en_GB");
  EXPECT_EQ(tvx::kit::ToolkitLocaleName("DE"), "de");
}

} // namespace

// Regional settings read from a locale.
#include "ui/kit/regional_settings.h"

#include <QLocale>

#include <gtest/gtest.h>

TEST(RegionalSettings, TakesPolishSeparatorsAndFormats) {
  const TRegionalSettings s = RegionalSettingsFromLocale(QLocale(QLocale::Polish, QLocale::Poland));
  EXPECT_EQ(s.DecimalSeparator, ",");
  EXPECT_EQ(s.ShortDateFormat, "d.mm.yyyy"); // the desktop locale's own short pattern
  EXPECT_EQ(s.TimeFormat, "hh:nn:ss");
  const TRegionalSettings us = RegionalSettingsFromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(us.DecimalSeparator, ".");
  EXPECT_EQ(us.ThousandSeparator, ",");
}

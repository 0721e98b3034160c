// Tests of the charset and date-format frames in the Polish GUI language.
#include "ui/lists/export/charset_frames.h"

#include "ui/kit/testing/gui_driver.h"

#include <QComboBox>

#include <gtest/gtest.h>

using namespace tvx::kit::testing;

// Drives the two frames through their public combo boxes and compares what the getters return.
// Codes are set and read back, with refused ones in between, and a date pattern is picked by its
// Polish item text.
TEST(CharsetFrame, SetsCodesOneToTwentySevenAndKeepsTheChoiceForOthers) {
  EnsureApplication();
  TCharsetFrame frame;
  EXPECT_EQ(frame.GetCharset(), 12) << "the design choice is UTF-8";
  frame.SetCharset(3);
  EXPECT_TRUE(frame.CBCharset->currentText().startsWith(QStringLiteral("Windows1258")));
  EXPECT_EQ(frame.GetCharset(), 3);
  for (int code : {0, 28, -1}) {
    frame.SetCharset(code);
    EXPECT_EQ(frame.GetCharset(), 3) << code;
  }
  frame.SetCharset(12);
  EXPECT_TRUE(frame.CBCharset->currentText().startsWith(QStringLiteral("UTF-8")));
  // Every code has its item.
  for (int code = 1; code <= 27; ++code) {
    frame.SetCharset(code);
    EXPECT_EQ(frame.GetCharset(), code);
  }
  // The loop left code 27 chosen, so the 12 read after clearing the choice can only come from the
  // fallback.
  frame.CBCharset->setCurrentIndex(-1);
  EXPECT_EQ(frame.GetCharset(), 12);
}

TEST(DateFormatFrame, GivesTheChosenPatternInLowerCase) {
  EnsureApplication();
  TDateFormatFrame frame;
  EXPECT_EQ(frame.GetDateFormat(), "dd-mm-yyyy");
  // The item is found by its Polish text, but the result comes from the pattern table at the same
  // position, hence "yyyy" and not "rrrr".
  TGuiDriver::Choose(frame.CBDateFormat, QStringLiteral("RRRR.MM.DD"));
  EXPECT_EQ(frame.GetDateFormat(), "yyyy.mm.dd");
  EXPECT_EQ(frame.CBDateFormat->count(), 24);
}

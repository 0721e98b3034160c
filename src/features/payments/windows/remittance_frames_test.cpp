// The transfer forms' choice frames: each item's value, values they do not know, the change event
// only on the user's choice, the purpose's box enabled with its frame, the host's item texts.
#include "features/payments/windows/remittance_frames.h"

#include "ui/kit/testing/gui_driver.h"

#include <gtest/gtest.h>

using tvx::kit::testing::TGuiDriver;

namespace {

TEST(RemittanceChoiceFrames, MapTheirItemsToTheStoredValues) {
  tvx::kit::testing::EnsureApplication();
  TRemittanceTypeFrame type;
  TRemittancePurposeFrame purpose;
  TRemittancePaymentModeFrame mode;
  struct Case {
    TRemittanceChoiceFrame* Frame;
    QComboBox* Combo;
    uint32_t First, Second;
  } cases[] = {{&type, type.CBRemittanceType, 1, 0},
               {&purpose, purpose.CBRemittancePurpose, 0, 1},
               {&mode, mode.CBRemittancePaymentMode, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Frame->objectName().toStdString());
    EXPECT_EQ(c.Combo->count(), 2);
    EXPECT_EQ(c.Frame->GetValue(), 0u) << "nothing chosen";
    // Second goes before First, so the index moves from -1 to 1 and then to 0, and each step shows
    // a real change.
    c.Frame->SetValue(c.Second);
    EXPECT_EQ(c.Combo->currentIndex(), 1);
    EXPECT_EQ(c.Frame->GetValue(), c.Second);
    c.Frame->SetValue(c.First);
    EXPECT_EQ(c.Combo->currentIndex(), 0);
    // Neither item stands for 5, so item 0 stays from the step before.
    c.Frame->SetValue(5);
    EXPECT_EQ(c.Combo->currentIndex(), 0) << "an unknown value is ignored";
  }
  EXPECT_EQ(type.CBRemittanceType->itemText(0).toStdString(), "wychodzący (własny)");
  int changes = 0;
  // The callback is set only after the loop, so the count starts with the user's choice below. The
  // loop left the type at item 0, and choosing item 1 takes its value from 1 to 0.
  type.OnChange = [&changes](TRemittanceChoiceFrame&) { ++changes; };
  TGuiDriver::Choose(type.CBRemittanceType, type.CBRemittanceType->itemText(1));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(type.GetValue(), 0u);
  type.SetValue(1);
  EXPECT_EQ(changes, 1) << "the program's choice fires nothing";
  purpose.setEnabled(false);
  EXPECT_FALSE(purpose.CBRemittancePurpose->isEnabled());
  purpose.setEnabled(true);
  EXPECT_TRUE(purpose.CBRemittancePurpose->isEnabled());
  // The closing semicolon makes a third, empty piece. The box has two items, so the loop ends
  // before it and the second text is still replaced.
  type.SetItemTexts(QStringLiteral("outgoing;incoming;"));
  EXPECT_EQ(type.CBRemittanceType->itemText(1).toStdString(), "incoming");
}

} // namespace

// The rules of the settings' cash slips and transfer forms pages.
#include "features/payments/windows/payment_documents_settings_pages.h"

#include <gtest/gtest.h>

using namespace tvx::settings;

TEST(SlipRules, OptionsWithoutAButtonTickNothingAndSurviveAStore) {
  const TOptionTicks none{};
  // The cash slips show what the settings reader would make of the option.
  EXPECT_TRUE(ReceiptOptionTicks(3).First);
  EXPECT_TRUE(ReceiptOptionTicks(2).Second);
  EXPECT_FALSE(ReceiptOptionTicks(2).First);
  EXPECT_EQ(StoredReceiptOption(none, 2), 2);
  EXPECT_EQ(StoredReceiptOption({false, true, false}, 1), 2);
  const TOptionTicks three = RemittanceOptionTicks(3);
  EXPECT_FALSE(three.First || three.Second || three.Third);
  EXPECT_TRUE(RemittanceOptionTicks(4).Third);
  EXPECT_EQ(StoredRemittanceOption(none, 3), 3);
  EXPECT_EQ(StoredRemittanceOption({false, false, true}, 3), 4);
  EXPECT_EQ(StoredRemittanceOption({true, false, true}, 3), 1) << "tested in order";
  EXPECT_FALSE(RemittanceEnabling(kOutgoingTransfer, true).Purpose);
  EXPECT_TRUE(RemittanceEnabling(0, false).Purpose);
  EXPECT_FALSE(RemittanceEnabling(0, false).Options);
}

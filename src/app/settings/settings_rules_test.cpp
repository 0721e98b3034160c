// The rules between the sales page's controls and the VAT RR fund's two fields.
#include "app/settings/settings_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

using namespace tvx::settings;

// The tests call the settings rules directly, with no window or fixture, and compare plain values.
// A table drives the sales rules, while the fund and address rules are checked one call at a time.
TEST(SalesRules, SkipDisablesTheTermAndAFixedDateOnlyTheCounter) {
  struct Case {
    TSalesStates States;
    TSalesEnabling Expected;
  };
  // Mode 7 clears the three payment flags under either timing, while mode 0 with timing 0 loses
  // just Counter. The last three rows vary the discount around 2, the one type that shows the
  // field.
  const Case cases[] = {
      {{kPaymentModeSkip, 1, 0}, {false, false, false, false}},
      {{kPaymentModeSkip, kPaymentTimingFixedDate, 0}, {false, false, false, false}},
      {{0, kPaymentTimingFixedDate, 0}, {false, true, true, false}},
      {{1, 3, 0}, {true, true, true, false}},
      {{1, 1, kDiscountForDocument}, {true, true, true, true}},
      {{1, 1, 1}, {true, true, true, false}},
      {{1, 1, 3}, {true, true, true, false}},
  };
  for (const Case& c : cases) {
    // Labels a failure with its row, such as 7/1/0, since the loop shares the same four checks.
    SCOPED_TRACE(::testing::Message() << c.States.PaymentMode << "/" << c.States.PaymentTiming << "/"
                                      << c.States.DiscountType);
    const TSalesEnabling got = SalesEnabling(c.States);
    EXPECT_EQ(got.Counter, c.Expected.Counter);
    EXPECT_EQ(got.Timing, c.Expected.Timing);
    EXPECT_EQ(got.TimingLabel, c.Expected.TimingLabel);
    EXPECT_EQ(got.DiscountVisible, c.Expected.DiscountVisible);
  }
}

TEST(SalesRules, NoDeductionShowsWhateverFundIsStoredAndStoresCompensationOff) {
  EXPECT_EQ(FundShown(3, /*compensate=*/false), kNoFundDeduction);
  EXPECT_EQ(FundShown(3, /*compensate=*/true), 3u);
  EXPECT_EQ(FundShown(0, /*compensate=*/true), 0u);
  const TFundStored none = FundStored(kNoFundDeduction);
  // The sentinel itself lands in Fund, so Compensate must be read before Fund is used.
  EXPECT_EQ(none.Fund, 100);
  EXPECT_FALSE(none.Compensate);
  // Fund 0 is a real choice: it differs from 100, so compensation stays on.
  const TFundStored milk = FundStored(0);
  EXPECT_EQ(milk.Fund, 0);
  EXPECT_TRUE(milk.Compensate);
}

TEST(DatabaseRules, AnOnlineBackupAddressIsEmptyOrHttps) {
  EXPECT_TRUE(OnlineBackupAddressAccepted(""));
  EXPECT_TRUE(OnlineBackupAddressAccepted("   "));
  EXPECT_TRUE(OnlineBackupAddressAccepted("https://kopie.example.pl"));
  // The scheme matches in either case, and a trailing slash is allowed.
  EXPECT_TRUE(OnlineBackupAddressAccepted("HTTPS://kopie.example.pl/"));
  EXPECT_FALSE(OnlineBackupAddressAccepted("http://kopie.example.pl"));
  EXPECT_FALSE(OnlineBackupAddressAccepted("kopie.example.pl"));
  // A scheme with no host is refused, unlike blank text.
  EXPECT_FALSE(OnlineBackupAddressAccepted("https://"));
}

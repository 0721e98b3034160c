// The rules of the settings' vindication page.
#include "features/vindication/rules/vindication_settings_rules.h"

#include <gtest/gtest.h>

using namespace tvx::settings;

// Runs VindicationLayout over a table of states, comparing all five flags, then checks the
// interest mode's conversions at their edges.
TEST(VindicationSettingsRules, ADateHidesTheCounterAndOnlyCashOrTransferShowTheInterestTerm) {
  struct Case {
    TVindicationStates States;
    TVindicationLayout Expected;
  };
  // Both initializers follow the structs' field order, so the fourth expected flag is the interest
  // counter and the fifth its timing list: {2, 1, kTimingDate, false} keeps the list but hides the
  // counter.
  const Case cases[] = {
      {{kTimingDate, 0, 1, true}, {true, false, false, true, true}},
      {{1, 1, 1, false}, {false, true, true, true, true}},
      {{2, 1, kTimingDate, false}, {false, true, true, false, true}},
      {{1, 2, 1, false}, {false, true, true, false, false}},
      {{1, 10, kTimingDate, false}, {false, true, true, false, false}},
  };
  for (const Case& c : cases) {
    // Names the failing row by its three numbers, as the expectations below are shared by all
    // rows.
    SCOPED_TRACE(testing::Message() << c.States.ReminderTiming << "/" << c.States.InterestNotePaymentMode << "/"
                                    << c.States.InterestNoteTiming);
    const TVindicationLayout got = VindicationLayout(c.States);
    EXPECT_EQ(got.SingleRateEnabled, c.Expected.SingleRateEnabled);
    EXPECT_EQ(got.DateModeEnabled, c.Expected.DateModeEnabled);
    EXPECT_EQ(got.ReminderCounterVisible, c.Expected.ReminderCounterVisible);
    EXPECT_EQ(got.InterestCounterVisible, c.Expected.InterestCounterVisible);
    EXPECT_EQ(got.InterestTimingVisible, c.Expected.InterestTimingVisible);
  }
  EXPECT_EQ(StoredInterestMode({}, 3), 3);
  // The second tick yields 2 and overrides the stored 3.
  EXPECT_EQ(StoredInterestMode({false, true, false}, 3), 2);
  EXPECT_FALSE(InterestModeTicks(0).First || InterestModeTicks(0).Second || InterestModeTicks(0).Third);
}

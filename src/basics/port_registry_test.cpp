/*
 * Checks which function the port registry hands out for a typed key: the provided one, the
 * fallback or none. Both tests use the registry behind tvx::Ports() and the same key, so each
 * leaves that key without a port at its end, the first through Withdraw and the second as its
 * scopes close. A port left behind would upset the other test's checks.
 */
#include "basics/port_registry.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using TNumberPort = std::function<int()>;
inline constexpr tvx::TPortKey<TNumberPort> kNumberPort{"Number"};
inline constexpr tvx::TPortKey<TNumberPort> kOtherNumberPort{"OtherNumber"};
const TNumberPort kFallback = [] { return 0; };

TEST(PortRegistry, TheFallbackServesUntilAPortIsProvidedAndAfterAnEmptyOneOrAWithdrawal) {
  EXPECT_EQ(tvx::Ports().Get(kNumberPort, kFallback)(), 0);
  tvx::Ports().Provide(kNumberPort, TNumberPort([] { return 7; }));
  EXPECT_EQ(tvx::Ports().Get(kNumberPort, kFallback)(), 7);
  EXPECT_EQ(tvx::Ports().Find(kOtherNumberPort), nullptr) << "two keys of one type are two ports";
  // Calling an empty std::function would throw, so Get has to pass over it and give the fallback.
  tvx::Ports().Provide(kNumberPort, TNumberPort{});
  EXPECT_EQ(tvx::Ports().Get(kNumberPort, kFallback)(), 0);
  tvx::Ports().Withdraw(kNumberPort);
  EXPECT_EQ(tvx::Ports().Find(kNumberPort), nullptr);
}

TEST(PortRegistry, AScopedPortPutsBackWhatWasProvidedBefore) {
  {
    const tvx::TScopedPort outer(kNumberPort, TNumberPort([] { return 1; }));
    {
      const tvx::TScopedPort inner(kNumberPort, TNumberPort([] { return 2; }));
      EXPECT_EQ(tvx::Ports().Get(kNumberPort, kFallback)(), 2);
    }
    EXPECT_EQ(tvx::Ports().Get(kNumberPort, kFallback)(), 1);
  }
  EXPECT_EQ(tvx::Ports().Find(kNumberPort), nullptr);
}

} // namespace

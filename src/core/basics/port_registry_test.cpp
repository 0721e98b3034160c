/*
 * Exercises lookup, scoped replacement and caching of ports against the one registry of the
 * process. The tests share that registry and two keys, so each must leave both keys without a
 * port, or the fallback expected at the start of another would not be served.
 */
#include "core/basics/port_registry.h"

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
  // An empty function is still an entry: Find would return non-null, and only Get's bool check
  // turns to the fallback.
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
    // The inner guard saved a copy of the port returning 1 and provides it again; the outer saved
    // nothing, so it withdraws.
    EXPECT_EQ(tvx::Ports().Get(kNumberPort, kFallback)(), 1);
  }
  EXPECT_EQ(tvx::Ports().Find(kNumberPort), nullptr);
}

TEST(PortRegistry, ACachedPortFollowsEveryProvisionAndWithdrawal) {
  // Starts at generation 0 while the registry counts from 1, so the first read does look the port
  // up.
  tvx::TCachedPort<TNumberPort> cached(kNumberPort);
  EXPECT_EQ(cached.Get(kFallback)(), 0);
  {
    const tvx::TScopedPort outer(kNumberPort, TNumberPort([] { return 1; }));
    EXPECT_EQ(cached.Get(kFallback)(), 1);
    tvx::Ports().Provide(kOtherNumberPort, TNumberPort([] { return 3; }));
    EXPECT_EQ(cached.Get(kFallback)(), 1) << "another key's change is read again, same answer";
    {
      const tvx::TScopedPort inner(kNumberPort, TNumberPort([] { return 2; }));
      EXPECT_EQ(cached.Get(kFallback)(), 2) << "a port replaced in place is found again";
    }
    EXPECT_EQ(cached.Get(kFallback)(), 1);
    // No guard holds this key, so it is withdrawn by hand.
    tvx::Ports().Withdraw(kOtherNumberPort);
  }
  EXPECT_EQ(cached.Get(kFallback)(), 0);
  EXPECT_EQ(cached.Find(), nullptr);
}

} // namespace

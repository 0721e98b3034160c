// Tests of the secret store: the desktop store without a session, and the in-memory store.
#include "core/base/secret_store.h"

#include "core/basics/testing/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

// Checks the store through the TSecretStore interface: the desktop store with no session bus to
// reach, then a memory store put under kSecretStorePort, which SecretStore() must return. The
// first test changes the process's environment and puts it back before its expectations run.
TEST(SecretStore, DesktopStoreWithoutASessionBusKeepsNothing) {
  // Copied into a string because later setenv and unsetenv calls may invalidate the pointer getenv
  // returns.
  std::string bus = std::getenv("DBUS_SESSION_BUS_ADDRESS") ? std::getenv("DBUS_SESSION_BUS_ADDRESS") : "";
  std::string runtime = std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "";
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  // A session bus can also be found through XDG_RUNTIME_DIR, so unsetting the address alone is not
  // enough.
  const tvx::testing::TTempFolder noBus("tvx_runtime"); // a runtime folder without the session bus
  setenv("XDG_RUNTIME_DIR", noBus.Path().c_str(), 1);
  auto store = MakeDesktopSecretStore();
  bool available = store->Available();
  bool stored = store->Store({"smtp:x", "jan"}, "label", "secret");
  bool found = store->Lookup({"smtp:x", "jan"}).has_value();
  if (!bus.empty()) setenv("DBUS_SESSION_BUS_ADDRESS", bus.c_str(), 1);
  if (!runtime.empty())
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  else
    unsetenv("XDG_RUNTIME_DIR");
  EXPECT_FALSE(available);
  EXPECT_FALSE(stored);
  EXPECT_FALSE(found);
}

TEST(SecretStore, ReplacingTheProgramsStore) {
  auto memory = std::make_shared<TMemorySecretStore>();
  // Kept because SetAvailable is not part of TSecretStore and the owning pointer is moved away
  // below.
  TMemorySecretStore* raw = memory.get();
  const tvx::TScopedPort<std::shared_ptr<TSecretStore>> secrets(kSecretStorePort, std::move(memory));
  EXPECT_TRUE(SecretStore().Store({"s", "a"}, "l", "x"));
  EXPECT_EQ(SecretStore().Lookup({"s", "a"}), "x");
  EXPECT_EQ(SecretStore().Lookup({"s", "b"}), std::nullopt);
  raw->SetAvailable(false);
  EXPECT_EQ(SecretStore().Lookup({"s", "a"}), std::nullopt);
}

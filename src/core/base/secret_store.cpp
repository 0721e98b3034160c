// The desktop's secret store, behind a small replaceable interface, for secrets the settings must not hold.
#include "core/base/secret_store.h"

#include <libsecret/secret.h>

#include <cstdlib>
#include <filesystem>

namespace {

// Keeps secrets under a service and account pair, either in the desktop's Secret Service through
// libsecret or in a map in memory. SecretStore hands out the store registered as a port, or else
// one shared desktop store. The desktop store checks for a session bus before each call and shuts
// itself off after the first error, so callers must be ready for an empty or false answer at any
// time. The schema is static because libsecret gets a pointer to it.
const SecretSchema* Schema() {
  static const SecretSchema schema = {"org.tarvenix.Password",
                                      SECRET_SCHEMA_NONE,
                                      {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                       {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                       {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                      0,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr};
  return &schema;
}

// The address variable wins; without it, a "bus" entry in the runtime directory counts. The error
// code overload makes a failed file check mean no bus instead of an exception.
bool SessionBusExists() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address && *address) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code ec;
  return runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec);
}

class TDesktopSecretStore : public TSecretStore {
public:
  bool Available() override { return SessionBusExists() && !FFailed; }

  std::optional<std::string> Lookup(const TSecretKey& key) override {
    if (!Available()) return std::nullopt;
    GError* error = nullptr;
    gchar* secret = secret_password_lookup_sync(Schema(), nullptr, &error, "service", key.Service.c_str(), "account",
                                                key.Account.c_str(), nullptr);
    if (error) {
      Fail(error);
      return std::nullopt;
    }
    // No error and no secret means that nothing is stored under this key, so the store stays
    // available.
    if (!secret) return std::nullopt;
    // Copied first, because the buffer belongs to libsecret and must go back through its own free
    // function.
    std::string result(secret);
    secret_password_free(secret);
    return result;
  }

  bool Store(const TSecretKey& key, std::string_view label, std::string_view secret) override {
    if (!Available()) return false;
    GError* error = nullptr;
    // The C interface needs terminated strings, which a string_view does not promise.
    std::string labelText(label), secretText(secret);
    gboolean done =
        secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, labelText.c_str(), secretText.c_str(), nullptr,
                                   &error, "service", key.Service.c_str(), "account", key.Account.c_str(), nullptr);
    if (error) Fail(error);
    return done;
  }

  bool Clear(const TSecretKey& key) override {
    if (!Available()) return false;
    GError* error = nullptr;
    secret_password_clear_sync(Schema(), nullptr, &error, "service", key.Service.c_str(), "account",
                               key.Account.c_str(), nullptr);
    if (error) {
      Fail(error);
      return false;
    }
    // The call's own result, whether anything was removed, is left aside: clearing an absent key
    // counts as done, as in the memory store.
    return true;
  }

private:
  // A store that failed once (no Secret Service on the bus) is not asked again in this run.
  void Fail(GError* error) {
    g_error_free(error);
    FFailed = true;
  }
  // Set by Fail and not reset, so it lasts as long as this object.
  bool FFailed = false;
};

} // namespace

std::unique_ptr<TSecretStore> MakeDesktopSecretStore() { return std::make_unique<TDesktopSecretStore>(); }

std::optional<std::string> TMemorySecretStore::Lookup(const TSecretKey& key) {
  if (!FAvailable) return std::nullopt;
  auto it = FSecrets.find(key);
  if (it == FSecrets.end()) return std::nullopt;
  return it->second;
}

// Replaces an earlier secret of the same key; the label has no use in memory.
bool TMemorySecretStore::Store(const TSecretKey& key, std::string_view, std::string_view secret) {
  if (!FAvailable) return false;
  FSecrets[key] = std::string(secret);
  return true;
}

bool TMemorySecretStore::Clear(const TSecretKey& key) {
  if (!FAvailable) return false;
  FSecrets.erase(key);
  return true;
}

TSecretStore& SecretStore() {
  // Looked up on every call, so a port registered later still takes over. A registered but null
  // pointer falls through to the desktop store.
  if (const auto* store = tvx::Ports().Find(kSecretStorePort); store && *store) return **store;
  // Built on first need and then kept, so that one failure is remembered for all later callers.
  static const std::unique_ptr<TSecretStore> desktop = MakeDesktopSecretStore();
  return *desktop;
}

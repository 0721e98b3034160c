// The desktop's secret store, behind a small replaceable interface, for secrets the settings must not hold.
#pragma once

#include "core/basics/port_registry.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

// What a secret is filed under: the service (e.g. an SMTP host) and the account on it.
struct TSecretKey {
  std::string Service;
  std::string Account;
  bool operator==(const TSecretKey&) const = default;
  bool operator<(const TSecretKey& other) const {
    return std::tie(Service, Account) < std::tie(other.Service, other.Account);
  }
};

class TSecretStore {
public:
  virtual ~TSecretStore() = default;
  // Whether a store is there to ask; when not, secrets are neither kept nor found.
  virtual bool Available() = 0;
  // The secret filed under the key; none when there is none or the store cannot be asked.
  virtual std::optional<std::string> Lookup(const TSecretKey& key) = 0;
  // Files the secret under the key, replacing an older one; false when it could not be kept.
  virtual bool Store(const TSecretKey& key, std::string_view label, std::string_view secret) = 0;
  // Removes the secret filed under the key; false when it could not be removed.
  virtual bool Clear(const TSecretKey& key) = 0;
};

// The Secret Service of the desktop session (libsecret); unavailable without a session bus.
std::unique_ptr<TSecretStore> MakeDesktopSecretStore();

// A store held in memory, for tests: available unless told otherwise.
class TMemorySecretStore : public TSecretStore {
public:
  bool Available() override { return FAvailable; }
  std::optional<std::string> Lookup(const TSecretKey& key) override;
  bool Store(const TSecretKey& key, std::string_view label, std::string_view secret) override;
  bool Clear(const TSecretKey& key) override;

  void SetAvailable(bool value) { FAvailable = value; }
  const std::map<TSecretKey, std::string>& Secrets() const { return FSecrets; }

private:
  bool FAvailable = true;
  std::map<TSecretKey, std::string> FSecrets;
};

// The program's secret store: the port under kSecretStorePort (tests provide a memory store),
// else the desktop's.
inline constexpr tvx::TPortKey<std::shared_ptr<TSecretStore>> kSecretStorePort{"SecretStore"};
TSecretStore& SecretStore();

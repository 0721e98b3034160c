// Tests: a stand-in for the online backup service on loopback over HTTPS (a Python server under
// /usr/bin/python3 with a certificate made by the openssl tool), scripted through its control
// address, and the client set up to trust only its certificate.
#pragma once

#include "core/basics/testing/helper_process.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tvx::backup {
class TOnlineBackupClient;
} // namespace tvx::backup

namespace tvx::backup::testing {

// One post the service took: its fields in order.
using TPostedFields = std::vector<std::pair<std::string, std::string>>;

class TOnlineBackupService {
public:
  // With `trusted` false the service shows a certificate the client does not trust.
  explicit TOnlineBackupService(bool trusted = true);

  // "https://127.0.0.1:<port>": the base address of the settings.
  std::string BaseAddress() const;
  std::string Endpoint() const;
  // The one certificate the client is to trust.
  static std::string TrustedCertificate();

  // The service's commands (see the script); raise on a failed post.
  void Reset();
  void Account(const std::string& login, const std::string& password);
  void Set(const std::string& json);
  void Script(const std::string& json);
  std::vector<TPostedFields> Posts();

  // Points the client at this service, trusting its certificate, with a short read time-out.
  void Prepare(TOnlineBackupClient& client) const;

private:
  std::string Control(std::vector<std::pair<std::string, std::string>> fields);

  std::optional<tvx::testing::THelperProcess> FProcess;
};

// The value of the first field of that name; empty when there is none.
std::string FieldOf(const TPostedFields& post, const std::string& name);

} // namespace tvx::backup::testing

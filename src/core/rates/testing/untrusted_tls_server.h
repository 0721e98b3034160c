// Tests: an HTTPS server on 127.0.0.1 whose certificate is self-signed, so that a client checking
// certificates refuses it (a Python server under /usr/bin/python3 with a certificate made by the
// openssl tool).
#pragma once

#include "core/basics/testing/helper_process.h"

#include <optional>
#include <string>

namespace tvx::rates::testing {

class TUntrustedTlsServer {
public:
  // Makes the certificate and starts the server; Ready() tells whether it runs.
  TUntrustedTlsServer();

  bool Ready() const { return Port() > 0; }
  // "https://127.0.0.1:<port>/".
  std::string BaseUrl() const;

private:
  int Port() const { return FProcess ? FProcess->Port() : 0; }

  std::optional<tvx::testing::THelperProcess> FProcess;
};

} // namespace tvx::rates::testing

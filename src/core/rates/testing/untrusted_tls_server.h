// Tests: an HTTPS server on 127.0.0.1 whose certificate is self-signed, so that a client checking
// certificates refuses it (a Python server under /usr/bin/python3 with a certificate made by the
// openssl tool).
#pragma once

#include <sys/types.h>

#include <string>

namespace tvx::rates::testing {

class TUntrustedTlsServer {
public:
  // Makes the certificate and starts the server; Ready() tells whether it runs.
  TUntrustedTlsServer();
  ~TUntrustedTlsServer();
  TUntrustedTlsServer(const TUntrustedTlsServer&) = delete;
  TUntrustedTlsServer& operator=(const TUntrustedTlsServer&) = delete;

  bool Ready() const { return FPort > 0; }
  // "https://127.0.0.1:<port>/".
  std::string BaseUrl() const;

private:
  pid_t FPid = -1;
  int FPort = 0;
};

} // namespace tvx::rates::testing

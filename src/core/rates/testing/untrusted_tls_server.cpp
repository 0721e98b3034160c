// The self-signed HTTPS server over Python's ssl module.
#include "core/rates/testing/untrusted_tls_server.h"

#include "core/basics/testing/temp_folder.h"

#include <cstdlib>
#include <string>

namespace tvx::rates::testing {

namespace {

// Prints its port, then answers every request that gets past the handshake with "ok".
constexpr const char* kServer = R"(
import socket, ssl, sys
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(sys.argv[1], sys.argv[2])
listener = socket.socket()
listener.bind(("127.0.0.1", 0))
listener.listen(8)
print(listener.getsockname()[1], flush=True)
while True:
    client, _ = listener.accept()
    client.settimeout(5)
    try:
        secure = context.wrap_socket(client, server_side=True)
        secure.recv(4096)
        secure.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok")
        secure.close()
    except Exception:
        client.close()
)";

} // namespace

TUntrustedTlsServer::TUntrustedTlsServer() {
  const std::string folder = tvx::testing::TempFolder();
  const std::string cert = folder + "/cert.pem";
  const std::string key = folder + "/key.pem";
  const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 -addext "
                           "subjectAltName=IP:127.0.0.1 -keyout '" +
                           key + "' -out '" + cert + "' >/dev/null 2>&1";
  if (std::system(make.c_str()) != 0) return;
  FProcess.emplace(std::vector<std::string>{"/usr/bin/python3", "-c", kServer, cert, key}, std::chrono::seconds(10));
}

std::string TUntrustedTlsServer::BaseUrl() const { return "https://127.0.0.1:" + std::to_string(Port()) + "/"; }

} // namespace tvx::rates::testing

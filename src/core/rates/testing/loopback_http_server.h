// A small HTTP server on 127.0.0.1 for tests: serves fixed bodies by path, or stalls, or holds
// its connections without a word.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tvx::rates::testing {

class TLoopbackHttpServer {
public:
  // Starts listening on an ephemeral port of 127.0.0.1.
  TLoopbackHttpServer();
  ~TLoopbackHttpServer();
  TLoopbackHttpServer(const TLoopbackHttpServer&) = delete;
  TLoopbackHttpServer& operator=(const TLoopbackHttpServer&) = delete;

  // "http://127.0.0.1:<port>/".
  std::string BaseUrl() const;
  // "https://127.0.0.1:<port>/": the same port asked over TLS, which only a holding server
  // (SetHolding) makes sense of.
  std::string TlsBaseUrl() const;
  // Serves `body` at "/" + `name`; other paths answer 404.
  void Serve(const std::string& name, std::string body);
  // When on, requests are read but never answered (until the client leaves or the server stops,
  // at most 20 s).
  void SetStalling(bool stalling) { FStalling = stalling; }
  // When on, connections are taken and held without a byte answered (until the client leaves or
  // the server stops, at most 20 s): a client of an https address waits in its TLS handshake.
  void SetHolding(bool holding) { FHolding = holding; }
  // The paths asked for, in order.
  std::vector<std::string> Requests() const;

private:
  void Run();
  void Handle(int client);
  // Returns when the client closes the connection or the server stops, at the latest after 20 s.
  void HoldWhileRunning(int client) const;

  int FSocket = -1;
  int FPort = 0;
  std::atomic<bool> FStop{false};
  std::atomic<bool> FStalling{false};
  std::atomic<bool> FHolding{false};
  mutable std::mutex FMutex;
  std::map<std::string, std::string> FFiles;
  std::vector<std::string> FRequests;
  std::thread FThread;
};

} // namespace tvx::rates::testing

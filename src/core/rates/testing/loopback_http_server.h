// A small HTTP server on 127.0.0.1 for tests: serves fixed bodies (or error statuses) by path, or
// stalls, or holds its connections without a word, or trickles its answers.
#pragma once

#include <atomic>
#include <chrono>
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
  // Answers "/" + `name` with the HTTP status `status` (and a short body).
  void ServeStatus(const std::string& name, int status);
  // When on, requests are read but never answered (until the client leaves or the server stops,
  // at most 20 s).
  void SetStalling(bool stalling) { FStalling = stalling; }
  // When on, connections are taken and held without a byte answered (until the client leaves or
  // the server stops, at most 20 s): a client of an https address waits in its TLS handshake.
  void SetHolding(bool holding) { FHolding = holding; }
  // When not zero, an answer's head goes at once and its body a byte each `interval` (until the
  // client leaves or the server stops, at most 60 s).
  void SetTrickle(std::chrono::milliseconds interval) { FTrickle = interval.count(); }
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
  std::atomic<long long> FTrickle{0};
  mutable std::mutex FMutex;
  std::map<std::string, std::string> FFiles;
  std::map<std::string, int> FStatuses;
  std::vector<std::string> FRequests;
  std::thread FThread;
};

} // namespace tvx::rates::testing

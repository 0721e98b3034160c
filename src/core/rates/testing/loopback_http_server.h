// A small HTTP server on 127.0.0.1 for tests: serves fixed bodies by path, or stalls.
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
  // Serves `body` at "/" + `name`; other paths answer 404.
  void Serve(const std::string& name, std::string body);
  // When on, requests are read but never answered (until the server stops, at most 20 s).
  void SetStalling(bool stalling) { FStalling = stalling; }
  // The paths asked for, in order.
  std::vector<std::string> Requests() const;

private:
  void Run();
  void Handle(int client);

  int FSocket = -1;
  int FPort = 0;
  std::atomic<bool> FStop{false};
  std::atomic<bool> FStalling{false};
  mutable std::mutex FMutex;
  std::map<std::string, std::string> FFiles;
  std::vector<std::string> FRequests;
  std::thread FThread;
};

} // namespace tvx::rates::testing

// A small HTTP server on 127.0.0.1 for tests: serves fixed bodies (or error statuses) by path, or
// stalls, or holds its connections without a word, or trickles its answers.
#include "core/rates/testing/loopback_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace tvx::rates::testing {

TLoopbackHttpServer::TLoopbackHttpServer() {
  FSocket = ::socket(AF_INET, SOCK_STREAM, 0);
  if (FSocket < 0) throw std::runtime_error("socket");
  const int yes = 1;
  ::setsockopt(FSocket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  if (::bind(FSocket, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(FSocket, 8) != 0)
    throw std::runtime_error("bind/listen");
  socklen_t len = sizeof addr;
  ::getsockname(FSocket, reinterpret_cast<sockaddr*>(&addr), &len);
  FPort = ntohs(addr.sin_port);
  FThread = std::thread([this] { Run(); });
}

TLoopbackHttpServer::~TLoopbackHttpServer() {
  FStop = true;
  FThread.join();
  ::close(FSocket);
}

std::string TLoopbackHttpServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(FPort) + "/"; }

std::string TLoopbackHttpServer::TlsBaseUrl() const { return "https://127.0.0.1:" + std::to_string(FPort) + "/"; }

void TLoopbackHttpServer::Serve(const std::string& name, std::string body) {
  std::lock_guard lock(FMutex);
  FFiles["/" + name] = std::move(body);
}

void TLoopbackHttpServer::ServeStatus(const std::string& name, int status) {
  std::lock_guard lock(FMutex);
  FStatuses["/" + name] = status;
}

std::vector<std::string> TLoopbackHttpServer::Requests() const {
  std::lock_guard lock(FMutex);
  return FRequests;
}

void TLoopbackHttpServer::HoldWhileRunning(int client) const {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  char buffer[2048];
  while (!FStop && std::chrono::steady_clock::now() < limit) {
    pollfd p{client, POLLIN, 0};
    if (::poll(&p, 1, 20) <= 0) continue;
    // What the client sends is dropped; its close ends the hold.
    if (::recv(client, buffer, sizeof buffer, 0) <= 0) return;
  }
}

void TLoopbackHttpServer::Run() {
  while (!FStop) {
    pollfd p{FSocket, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    const int client = ::accept(FSocket, nullptr, nullptr);
    if (client < 0) continue;
    Handle(client);
    ::close(client);
  }
}

void TLoopbackHttpServer::Handle(int client) {
  if (FHolding) {
    HoldWhileRunning(client);
    return;
  }
  std::string request;
  char buffer[2048];
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384 &&
         std::chrono::steady_clock::now() < until && !FStop) {
    pollfd p{client, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
    if (n <= 0) return;
    request.append(buffer, static_cast<size_t>(n));
  }
  const size_t start = request.find(' ');
  const size_t end = start == std::string::npos ? start : request.find(' ', start + 1);
  if (end == std::string::npos) return;
  const std::string path = request.substr(start + 1, end - start - 1);
  std::string body;
  bool found;
  int status = 0;
  {
    std::lock_guard lock(FMutex);
    FRequests.push_back(path);
    auto it = FFiles.find(path);
    found = it != FFiles.end();
    if (found) body = it->second;
    if (auto st = FStatuses.find(path); st != FStatuses.end()) status = st->second;
  }
  if (FStalling) {
    HoldWhileRunning(client);
    return;
  }
  std::string answer = found ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n";
  if (!found) body = "not found";
  if (status != 0) {
    answer = "HTTP/1.1 " + std::to_string(status) + " Failed\r\n";
    body = "failed";
  }
  answer += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
  const long long trickle = FTrickle;
  if (trickle == 0) answer += body;
  const auto send = [&](const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
      const ssize_t n = ::send(client, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<size_t>(n);
    }
    return true;
  };
  if (!send(answer) || trickle == 0) return;
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (const char byte : body) {
    const auto next = std::chrono::steady_clock::now() + std::chrono::milliseconds(trickle);
    while (!FStop && std::chrono::steady_clock::now() < next) {
      pollfd p{client, POLLIN, 0};
      char buffer[256];
      // The client's close ends the answer.
      if (::poll(&p, 1, 20) > 0 && ::recv(client, buffer, sizeof buffer, 0) <= 0) return;
    }
    if (FStop || std::chrono::steady_clock::now() > limit || !send(std::string(1, byte))) return;
  }
}

} // namespace tvx::rates::testing

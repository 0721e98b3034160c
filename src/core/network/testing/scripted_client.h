// Tests: a request client that answers from a script (or fails) and keeps the items of every
// request it was sent; for its lifetime the program's typed client sends through it.
#pragma once

#include "core/network/client.h"
#include "core/network/database_client.h"
#include "core/objects/object_exceptions.h"

#include <deque>
#include <string>
#include <vector>

namespace tvx::network::testing {

class TScriptedClient : public Network::TNetworkClient {
public:
  TScriptedClient() = default;
  TScriptedClient(const TScriptedClient&) = delete;
  TScriptedClient& operator=(const TScriptedClient&) = delete;

  // The answers queued by Then go first, one a request; after them every request gets Answer.
  void SendRequest(std::string& output, const Network::TRequest* request) override {
    const Network::TRequest& sent = request ? *request : FRequest;
    std::vector<std::string> items;
    for (uint32_t i = 0; i < sent.Count(); ++i) items.push_back(sent.ItemAt(i)->FName + "=" + sent.ItemAt(i)->FValue);
    Sent.push_back(items);
    if (Fail) throw EDatabaseError("refused");
    if (!Queued.empty()) {
      output = Queued.front() + "\r\n";
      Queued.pop_front();
      return;
    }
    output = Answer;
  }
  void Then(std::string answer) { Queued.push_back(std::move(answer)); }

  std::string Answer; // lines, each ended by CR LF
  std::deque<std::string> Queued;
  bool Fail = false;
  std::vector<std::vector<std::string>> Sent;

private:
  Network::TClient FTyped{this};
  const tvx::TScopedPort<Network::TClient*> FPort{Network::kClientPort, &FTyped};
};

} // namespace tvx::network::testing

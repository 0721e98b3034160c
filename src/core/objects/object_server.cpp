// The registry of the object model's server.
#include "core/objects/object_server.h"

#include "core/objects/object_exceptions.h"

TObjectServer& ObjectServer() {
  // Asked for every object stored or read: found again only when the ports change.
  thread_local tvx::TCachedPort<TObjectServer*> tServer(kObjectServerPort);
  const auto* server = tServer.Find();
  if (server == nullptr || *server == nullptr) throw EDatabaseError("No database server is registered.");
  return **server;
}

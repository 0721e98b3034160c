// The registry of the object model's server.
#include "objects/object_server.h"

#include "objects/object_exceptions.h"

namespace {
TObjectServer* gServer = nullptr;
}

TObjectServer& ObjectServer() {
  if (gServer == nullptr) throw EDatabaseError("No database server is registered.");
  return *gServer;
}

void SetObjectServer(TObjectServer* server) { gServer = server; }

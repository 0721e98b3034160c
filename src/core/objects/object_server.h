// What the object model needs of the database server and its client: the direct object calls and
// the sending of text requests. The network layer implements it and registers it at start-up.
#pragma once

#include "core/basics/port_registry.h"
#include "core/objects/duplicate_policy.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class TBasicDataObject;
struct TSelectRequest;

// One request as name/value items (values UTF-8), in order.
using TRequestItems = std::vector<std::pair<std::string, std::string>>;

class TObjectServer {
public:
  virtual ~TObjectServer() = default;
  // Each raises EDatabaseError with the server's text of the failure code.
  // The id of the stored object, or under mode 3 that of the duplicate that took the values.
  virtual uint32_t DirectInsert(TBasicDataObject& object, const TDuplicatePolicy* policy,
                                const void* directoryParam) = 0;
  virtual void DirectUpdate(TBasicDataObject& object, const TDuplicatePolicy* policy) = 0;
  virtual void DirectRetrieve(TBasicDataObject& object) = 0;
  // Runs the numbered select on the store; fills the record's result lists.
  virtual void DirectSelect(TSelectRequest& request) = 0;
  // Sends a text request; the answer's body lines (UTF-8). A failure raises EDatabaseError.
  virtual std::vector<std::string> SendForLines(const TRequestItems& items) = 0;
  // The code of the last failure the server reported, 0 before any.
  virtual int32_t LastError() const = 0;
};

// The server is the port under kObjectServerPort (the network layer provides its client at start;
// the registry does not own it). ObjectServer() raises EDatabaseError while none is provided.
inline constexpr tvx::TPortKey<TObjectServer*> kObjectServerPort{"ObjectServer"};
TObjectServer& ObjectServer();

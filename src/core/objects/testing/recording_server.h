// Tests: a fake object server that records what the windows store, update, load, unlock and
// delete, and a factory of one small record class for every object type.
#pragma once

#include "core/objects/data_object.h"
#include "core/objects/data_object_factory.h"
#include "core/objects/object_property.h"
#include "core/objects/object_server.h"
#include "core/objects/select_request.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tvx::objects::testing {

inline constexpr uint16_t kTestNameId = 4901;

// A record with one text property, of whatever type it is made for.
class TTestRecord : public TBasicDataObject {
public:
  explicit TTestRecord(TObjectType objectType) : TBasicDataObject(objectType) {}
  TVarcharProperty Name{this, "", kTestNameId};
};

class TTestRecordFactory : public TDataObjectFactory {
public:
  std::unique_ptr<TBasicDataObject> CreateObject(TObjectType objectType, bool) override {
    ++Made;
    return std::make_unique<TTestRecord>(objectType);
  }
  int Made = 0;
};

// One request the server saw, by kind.
struct TSeenRequest {
  std::string Kind; // "insert", "update", "retrieve", or the action number of a text request
  uint32_t Id = 0;
  std::string Text; // the "id" item of a text request; for an update, "all" when column 0 was set
};

// Provides itself as the object server (and registers the factory, once) for its lifetime.
class TRecordingServer : public TObjectServer {
public:
  TRecordingServer() {
    static TTestRecordFactory factory;
    static const bool registered = RegisterDataObjectFactory(&factory);
    (void)registered;
    Factory = &factory;
  }
  TRecordingServer(const TRecordingServer&) = delete;
  TRecordingServer& operator=(const TRecordingServer&) = delete;

  uint32_t DirectInsert(TBasicDataObject& object, const TDuplicatePolicy*, const void*) override {
    const uint32_t id = NextId++;
    object.SetId(id);
    Seen.push_back({"insert", id, {}});
    if (OnInsert) OnInsert(object);
    return id;
  }
  void DirectUpdate(TBasicDataObject& object, const TDuplicatePolicy*) override {
    Seen.push_back({"update", object.Id(), object.ChangedColumns().Contains(0) ? "all" : ""});
  }
  void DirectRetrieve(TBasicDataObject& object) override {
    Seen.push_back({"retrieve", object.Id(), {}});
    object.SetReadOnly(ReadOnlyIds.end() != std::find(ReadOnlyIds.begin(), ReadOnlyIds.end(), object.Id()));
  }
  void DirectSelect(TSelectRequest&) override {}
  std::vector<std::string> SendForLines(const TRequestItems& items) override {
    TSeenRequest seen;
    for (const auto& [key, value] : items) {
      if (key == "action") seen.Kind = value;
      if (key == "id") seen.Text = value;
    }
    Seen.push_back(seen);
    if (OnText) OnText(seen);
    return {};
  }
  int32_t LastError() const override { return 0; }

  // The requests of one kind.
  std::vector<TSeenRequest> OfKind(const std::string& kind) const {
    std::vector<TSeenRequest> found;
    for (const TSeenRequest& s : Seen)
      if (s.Kind == kind) found.push_back(s);
    return found;
  }

  std::vector<TSeenRequest> Seen;
  std::vector<uint32_t> ReadOnlyIds; // loaded objects with these ids come back read-only
  std::function<void(const TSeenRequest&)> OnText;
  std::function<void(TBasicDataObject&)> OnInsert;
  uint32_t NextId = 100;
  TTestRecordFactory* Factory;

private:
  const tvx::TScopedPort<TObjectServer*> FPort{kObjectServerPort, this};
};

} // namespace tvx::objects::testing

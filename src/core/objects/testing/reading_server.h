// Tests: a fake object server whose every select answers one column and no row and reads the tables
// the test gives its select id, noting each lookup as the store notes a select's (tvx::NoteStoreRead),
// so that a list over it follows those tables' changes.
#pragma once

#include "core/objects/object_server.h"
#include "core/objects/object_types.h"
#include "core/objects/select_request.h"
#include "core/objects/store_changes.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tvx::objects::testing {

// Provides itself as the object server for its lifetime; it stores and loads nothing.
class TReadingServer : public TObjectServer {
public:
  TReadingServer() = default;
  TReadingServer(const TReadingServer&) = delete;
  TReadingServer& operator=(const TReadingServer&) = delete;

  uint32_t DirectInsert(TBasicDataObject&, const TDuplicatePolicy*, const void*) override { return 0; }
  void DirectUpdate(TBasicDataObject&, const TDuplicatePolicy*) override {}
  void DirectRetrieve(TBasicDataObject&) override {}
  void DirectSelect(TSelectRequest& request) override {
    request.ColumnIds = {"1"};
    request.ColumnTypes = {"0"};
    request.Captions = {""};
    if (const auto found = Reads.find(request.SelectId); found != Reads.end())
      for (const TObjectType type : found->second) tvx::NoteStoreRead(type);
  }
  std::vector<std::string> SendForLines(const TRequestItems&) override { return {}; }
  int32_t LastError() const override { return 0; }

  // The tables each select id reads.
  std::map<uint32_t, std::vector<TObjectType>> Reads;

private:
  const tvx::TScopedPort<TObjectServer*> FPort{kObjectServerPort, this};
};

} // namespace tvx::objects::testing

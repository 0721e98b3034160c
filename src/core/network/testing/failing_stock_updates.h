// A database client for tests that fails the update of the n-th stock item it is asked to store
// and passes every other call to the real client.
#pragma once

#include "core/network/database_client.h"
#include "core/objects/data_object.h"
#include "core/objects/object_server.h"
#include "core/objects/object_types.h"

#include <string>
#include <vector>

namespace tvx::network::testing {

class TFailingStockUpdates : public TObjectServer {
public:
  explicit TFailingStockUpdates(int failAt) : FFailAt(failAt) {}
  uint32_t DirectInsert(TBasicDataObject& object, const TDuplicatePolicy* policy, const void* directoryParam) override {
    return Network::DatabaseClient().DirectInsert(object, policy, directoryParam);
  }
  void DirectUpdate(TBasicDataObject& object, const TDuplicatePolicy* policy) override {
    if (object.ObjectType() == otStockItem && ++FStockUpdates == FFailAt)
      throw EDatabaseError("injected store failure");
    Network::DatabaseClient().DirectUpdate(object, policy);
  }
  void DirectRetrieve(TBasicDataObject& object) override { Network::DatabaseClient().DirectRetrieve(object); }
  void DirectSelect(TSelectRequest& request) override { Network::DatabaseClient().DirectSelect(request); }
  std::vector<std::string> SendForLines(const TRequestItems& items) override {
    return Network::DatabaseClient().SendForLines(items);
  }
  int32_t LastError() const override { return Network::DatabaseClient().LastError(); }

private:
  int FFailAt;
  int FStockUpdates = 0;
};

} // namespace tvx::network::testing

// The fakes of the data classes' tests: factory, list access, direct server and child selects.
#include "core/data/testing/data_test_services.h"

#include "core/base/locale_conv.h"
#include "core/data/data_object_factory.h"
#include "core/objects/binary_stream.h"
#include "core/objects/data_object.h"
#include "core/objects/object_exceptions.h"
#include "core/objects/object_list.h"
#include "core/objects/object_server.h"
#include "core/objects/select_request.h"
#include "core/objects/server_errors.h"
#include "core/objects/version_signatures.h"
#include "core/storage/db_storage.h"

#include <string>
#include <vector>

namespace tvx::data::testing {

namespace {

using Dbstorage::DBStorage;
using Dbstorage::TDBStorage;

// Runs a store call; the store's failure codes become the client's exception.
template <typename F>
auto OnStore(F&& call) {
  // Only EServerError is translated; other exceptions pass through unchanged. The deduced return
  // type lets the same wrapper serve calls that return nothing.
  try {
    return call();
  } catch (const EServerError& e) {
    // The code survives only as text in the message, so a caller can't branch on it as a number.
    throw EDatabaseError("store error " + std::to_string(e.Code()));
  }
}

// The first item with the name wins. A missing name gives an empty text, which the caller can't
// tell from an item sent with an empty value.
std::string ItemValue(const TRequestItems& items, std::string_view name) {
  for (const auto& [key, value] : items)
    if (key == name) return value;
  return {};
}

// Answers the client's calls from the store in the same process. Each call that touches the store
// runs inside OnStore, so tests see store failures as EDatabaseError.
class TDirectServer : public TObjectServer {
public:
  uint32_t DirectInsert(TBasicDataObject& object, const TDuplicatePolicy* policy, const void* directory) override {
    return OnStore([&] {
      if (policy) {
        // A nonzero id means the policy settled on an existing object. That id is returned, and
        // neither the insert nor the directory entry is made.
        if (const uint32_t duplicate = DBStorage().ApplyDuplicatesPolicy(object, policy)) return duplicate;
      }
      DBStorage().Insert(object);
      if (directory) DBStorage().SaveToDirectory(object, directory);
      return object.Id();
    });
  }
  void DirectUpdate(TBasicDataObject& object, const TDuplicatePolicy* policy) override {
    OnStore([&] {
      if (policy) {
        DBStorage().ApplyDuplicatesPolicy(object, policy);
      }
      DBStorage().Update(object);
    });
  }
  void DirectRetrieve(TBasicDataObject& object) override {
    OnStore([&] { DBStorage().Retrieve(object); });
  }
  void DirectSelect(TSelectRequest& request) override {
    OnStore([&] { DBStorage().ExecuteSelect(request); });
  }
  // Deletes (8), existence (11) and counts (14); other requests answer nothing.
  std::vector<std::string> SendForLines(const TRequestItems& items) override {
    const int32_t action = StrToIntSafe(ItemValue(items, "action"));
    const TObjectType type = ObjectTypeOf(static_cast<uint16_t>(StrToIntSafe(ItemValue(items, "objecttype"))));
    // The return type is spelled out because the branches return braced lists, from which a lambda
    // can't deduce one.
    return OnStore([&]() -> std::vector<std::string> {
      switch (action) {
      case 8: {
        std::string ids = ItemValue(items, "id");
        for (std::size_t start = 0; start <= ids.size();) {
          // The end is held to the text's length when no separator is left. Without that, `end +
          // 1` would wrap round to 0 and the loop would start over. For "4;;9" it deletes 4, skips
          // the empty piece, deletes 9 and stops with start at 5, past the length of 4.
          const std::size_t end = std::min(ids.find(';', start), ids.size());
          if (end > start)
            DBStorage().Delete(type, static_cast<uint32_t>(StrToIntSafe(ids.substr(start, end - start))));
          start = end + 1;
        }
        return {};
      }
      case 11:
        return {DBStorage().Exists(type, static_cast<uint32_t>(StrToIntSafe(ItemValue(items, "id")))) ? "YES" : "NO"};
      case 14: return {std::to_string(DBStorage().Count(type))};
      default: return {};
      }
    });
  }
  int32_t LastError() const override { return 0; }
};

// A child select: the records of one table that its key property links to the owner (and, with
// an owner-type property, whose owner type is the second parameter).
struct TChildSelect {
  uint32_t SelectId;
  uint16_t Table;
  uint16_t Link;
  // 0 when the link alone decides which records belong to the owner.
  uint16_t OwnerType;
};

// The lookup takes the first row with the requested id, so an id should stand once here and not
// again in kTableSelects, where it would never be reached. Only select 65 has an owner-type
// property.
constexpr TChildSelect kChildSelects[] = {
    {20, 27, 212, 0},  {37, 34, 452, 0},  {41, 37, 562, 0},  {42, 40, 582, 0},     {43, 47, 1942, 0},
    {45, 56, 1126, 0}, {56, 52, 842, 0},  {57, 51, 823, 0},  {65, 59, 1192, 1193}, {66, 60, 1230, 0},
    {68, 64, 1320, 0}, {73, 70, 1443, 0}, {75, 73, 1495, 0}, {79, 76, 1552, 0},    {81, 79, 1612, 0},
    {87, 82, 1734, 0}, {92, 87, 1782, 0}, {96, 91, 2062, 0}, {102, 92, 2082, 0},
};

// The whole-table selects: every record of the table in table order.
struct TTableSelect {
  uint32_t SelectId;
  uint16_t Table;
};
constexpr TTableSelect kTableSelects[] = {{21, 31}, {95, 90}};

// Looks for the select id among the child selects, then among the whole-table ones. An id found in
// neither ends in the exception at the bottom, which DirectSelect turns into EDatabaseError.
void ExecuteTestSelect(TDBStorage& storage, TSelectRequest& request) {
  for (const TChildSelect& select : kChildSelects) {
    if (select.SelectId != request.SelectId) continue;
    storage.SelectChildIds(request, ObjectTypeOf(select.Table), select.Link, select.Link);
    // With fewer than two parameters there is no owner type to compare, so the records found by
    // the link stay unfiltered.
    if (!select.OwnerType || request.Params.size() < 2) return;
    const auto ownerType = static_cast<uint32_t>(StrToIntSafe(request.Params[1]));
    const Dbstorage::TGlobalContainer* table = storage.ContainerByType(ObjectTypeOf(select.Table));
    // The ids that pass are gathered in a second list, which keeps their order and leaves the one
    // being walked untouched. An id whose record isn't found is dropped.
    TSelectValues kept;
    for (const std::string_view id : request.Values) {
      const TBasicDataObject* item = table->FindById(static_cast<uint32_t>(StrToIntSafe(id)));
      if (item && Dbstorage::KeyValueOf(*item, select.OwnerType) == ownerType) kept.push_back(id);
    }
    request.Values = std::move(kept);
    return;
  }
  for (const TTableSelect& select : kTableSelects) {
    if (select.SelectId != request.SelectId) continue;
    const Dbstorage::TGlobalContainer* table = storage.ContainerByType(ObjectTypeOf(select.Table));
    if (!table) throw EServerError(ERROR_DBQUERY_FAILED);
    storage.AddResultColumn(request, 0, 3, "id");
    for (uint32_t i = 0; i < table->Count(); ++i) request.Values.push_back(std::to_string(table->GetObject(i)->Id()));
    return;
  }
  throw EServerError(ERROR_QUERY_DOESNT_EXIST);
}

} // namespace

void InstallDataTestServices() {
  static bool installed = false;
  if (installed) return;
  // The services are registered once per process and stay for all later tests. The server is
  // static because the port is given only its address.
  installed = true;
  static TDirectServer server;
  RegisterDataObjectFactory(&Qmdataspace::DataObjectFactory());
  tvx::Ports().Provide<TObjectServer*>(kObjectServerPort, &server);
  tvx::Ports().Provide<Dbstorage::TSelectExecutor>(Dbstorage::kSelectExecutorPort, ExecuteTestSelect);
}

void ResetStore() {
  Dbstorage::ResetDBStorage();
  // Both signatures are set again after each reset, so every test that starts here works with the
  // current ones.
  DBStorage().SetStorageSignature(std::string(CurrentStorageSignature));
  DBStorage().SetBackupSignature(std::string(CurrentBackupSignature));
}

void ReloadStoreFromStream() {
  std::string stream;
  // The stream must be written before the reset, which drops the contents it is taken from.
  // ResetStore also sets the signatures before the load begins.
  DBStorage().SaveToStream(stream, /*zip=*/false);
  ResetStore();
  DBStorage().LoadFromStream(stream);
}

std::string RecordAsOf(const TBasicDataObject& object, std::string_view storageTag) {
  TBinaryWriter writer;
  writer.WriteU32(object.Id());
  for (uint32_t i = 0; i < object.PropertyCount(); ++i) {
    const TObjectProperty* property = object.PropertyAt(i);
    // Properties are written in index order, and those the version check refuses for `storageTag`
    // are left out. The loop writes neither a count nor the tag, so the bytes have to be read back
    // with the same tag.
    if (IsSignatureNotOlder(property->SinceStorageVersion(), storageTag)) property->WriteToStream(writer);
  }
  return writer.TakeData();
}

} // namespace tvx::data::testing

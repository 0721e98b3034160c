// Fuzz target: loading a storage file (plain or compressed) into the store.
#include "core/basics/exceptions.h"
#include "core/data/data_object_factory.h"
#include "core/storage/db_storage.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Qmdataspace::RegisterQmDataObjectFactory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Dbstorage::ResetDBStorage();
  try {
    Dbstorage::DBStorage().LoadFromStream(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const Exception&) {
  }
  return 0;
}

// What the data classes' tests put in place of the layers above them: the business factory, the
// store's access to object lists, an object server that runs requests directly on the store, and
// a select executor that answers the child selects and the two whole-table selects.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class TBasicDataObject;

namespace tvx::data::testing {

// Registers the business factory (the registry's default), the list access, the server and the
// select executor; once per process, later calls do nothing.
void InstallDataTestServices();

// A fresh, empty store for the next test, writing the current storage and backup tags.
void ResetStore();
// Saves the store as a storage stream, replaces it by a fresh store and loads the stream back.
void ReloadStoreFromStream();

// The object's binary record as a program of the given storage version wrote it: the id and
// every property that version had, in registration order.
std::string RecordAsOf(const TBasicDataObject& object, std::string_view storageTag);

} // namespace tvx::data::testing

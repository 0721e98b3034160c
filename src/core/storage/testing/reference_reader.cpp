// The plain reader of the storage stream and its comparison with a loaded store.
#include "core/storage/testing/reference_reader.h"

#include "core/objects/binary_stream.h"
#include "core/objects/data_object_factory.h"
#include "core/objects/object_exceptions.h"
#include "core/objects/version_signatures.h"
#include "core/storage/storage_core.h"
#include "core/storage/zip_stream.h"

#include <algorithm>
#include <map>
#include <typeinfo>

namespace tvx::storage::testing {

namespace {

// Parses a storage stream record by record into reference tables, then lists where a loaded store
// differs from them. Reading and comparing both walk the store's saved tables through the same
// filter, so position t means the same table in the store and in the reference. Corrupt input
// raises an exception, while a mismatch only adds a line of text, so one run can report several.
// The reference must therefore be read for a store with the same saved tables, in the same order,
// as the one compared.
constexpr std::size_t kHeaderSize = 30;
constexpr std::size_t kBackupSignatureLength = 14;
constexpr std::size_t kSignatureLength = 10;

template <std::size_t N>
bool IsOneOf(const std::array<std::string_view, N>& list, std::string_view text) {
  return std::find(list.begin(), list.end(), text) != list.end();
}

// Keeps container order, which is also the order the sections are read in. The pointers are
// borrowed from the storage.
std::vector<const Dbstorage::TGlobalContainer*> SavedTables(const Dbstorage::TDBStorageCore& storage) {
  std::vector<const Dbstorage::TGlobalContainer*> tables;
  for (uint32_t i = 0; i < storage.ContainerCount(); ++i)
    if (!storage.ContainerAt(i)->FileName().empty()) tables.push_back(storage.ContainerAt(i));
  return tables;
}

// Serialises the property so that two values can be compared as they are stored, not only as they
// are shown.
std::string Bytes(const TObjectProperty& property) {
  TBinaryWriter writer;
  property.WriteToStream(writer);
  return writer.TakeData();
}

std::string Where(TObjectType type, std::size_t position) {
  return "table " + std::to_string(ToNumber(type)) + ", object " + std::to_string(position);
}

void CompareObjects(const TBasicDataObject& loaded, const TBasicDataObject& expected, const std::string& where,
                    std::vector<std::string>& differences) {
  // typeid on these references gives the run-time class. Objects of different classes are not
  // compared any further.
  if (typeid(loaded) != typeid(expected)) return differences.push_back(where + ": another class");
  if (loaded.Id() != expected.Id()) differences.push_back(where + ": id " + std::to_string(loaded.Id()));
  // The loop below indexes both objects by the same position, so unequal counts must stop here.
  if (loaded.PropertyCount() != expected.PropertyCount())
    return differences.push_back(where + ": " + std::to_string(loaded.PropertyCount()) + " properties");
  for (uint32_t p = 0; p < expected.PropertyCount(); ++p) {
    const TObjectProperty& a = *loaded.PropertyAt(p);
    const TObjectProperty& b = *expected.PropertyAt(p);
    // Stored bytes and text are both checked, since either may differ while the other agrees.
    if (a.Id() != b.Id() || a.TypeCode() != b.TypeCode() || a.Kind() != b.Kind() || Bytes(a) != Bytes(b) ||
        a.AsText() != b.AsText())
      differences.push_back(where + ": property " + std::to_string(b.Id()) + " is \"" + a.AsText() + "\", not \"" +
                            b.AsText() + "\"");
  }
  if (loaded.ChildCount() != expected.ChildCount()) differences.push_back(where + ": another number of parts");
}

// Rebuilds each index from the reference objects and compares ids in order. If objects 4, 7 and 9
// have keys 2, 5 and 2, key 2 must give 4 then 9, and key 5 must give 7.
void CompareMultiIndexes(const Dbstorage::TGlobalContainer& table, const TReferenceTable& expected,
                         std::vector<std::string>& differences) {
  for (uint32_t m = 0; m < table.MultiIndexCount(); ++m) {
    const Dbstorage::TMultiIndex<TBasicDataObject>& index = *table.MultiIndexAt(m);
    std::map<uint32_t, std::vector<uint32_t>> idsByKey;
    for (const auto& object : expected.Objects)
      if (object->IndexOfProperty(index.PropertyId()) >= 0)
        idsByKey[Dbstorage::KeyValueOf(*object, index.PropertyId())].push_back(object->Id());
    for (const auto& [key, ids] : idsByKey) {
      std::vector<uint32_t> found;
      for (std::size_t i = 0; i < index.Count(key); ++i) found.push_back(index.ItemAt(key, i)->Id());
      if (found != ids)
        differences.push_back("table " + std::to_string(ToNumber(table.ObjectType())) + ", index " +
                              std::to_string(index.PropertyId()) + ", key " + std::to_string(key) +
                              ": other objects or another order");
    }
  }
}

} // namespace

std::vector<TReferenceTable> ReadReferenceTables(const Dbstorage::TDBStorageCore& storage, std::string_view stream) {
  // Declared at function level because the view and the reader point into it until the end.
  std::string unzipped;
  if (Dbstorage::IsZipStream(stream)) {
    unzipped.assign(stream);
    Dbstorage::UnzipStream(unzipped);
    stream = unzipped;
  }
  std::vector<TReferenceTable> tables;
  // Filled before the empty check, so an empty stream still gives one blank entry per saved table.
  for (const Dbstorage::TGlobalContainer* table : SavedTables(storage))
    tables.push_back(TReferenceTable{table->ObjectType(), false, 0, {}});
  if (stream.empty()) return tables;
  // Zero bytes are accepted above, but 1 to 29 bytes cannot hold the header.
  if (stream.size() < kHeaderSize) throw ECorruptedStorage();
  TBinaryReader reader(stream);
  const std::string backupSignature(reader.ReadView(kBackupSignatureLength));
  if (!IsOneOf(::BackupSignature, backupSignature)) throw ECorruptedStorage();
  // Skips the remaining 16 header bytes without checking them.
  reader.ReadView(kHeaderSize - kBackupSignatureLength);
  const std::vector<const Dbstorage::TGlobalContainer*> saved = SavedTables(storage);
  for (std::size_t t = 0; t < saved.size(); ++t) {
    TReferenceTable& table = tables[t];
    // A section the signature rules out takes no bytes, so the reader stays put and the entry
    // keeps InStream false.
    if (!saved[t]->StreamHoldsSection(backupSignature)) continue;
    table.InStream = true;
    // A section starts with 18 bytes: the 10-byte signature, then the record count and the last id
    // at 4 bytes each.
    if (reader.Remaining() < kSignatureLength + 8) throw ECorruptedStorage();
    const std::string signature(reader.ReadView(kSignatureLength));
    if (!IsOneOf(::StorageSignature, signature)) throw ECorruptedStorage();
    const uint32_t count = reader.ReadU32();
    table.LastId = reader.ReadU32();
    // Checked before the next line, which allocates in proportion to this number.
    if (table.LastId > Dbstorage::kMaxIndexKey) throw ECorruptedStorage();
    // Ids index this directly: a last id of 5 needs slots 0 to 5. Adding as size_t keeps the sum
    // from wrapping at 32 bits.
    std::vector<bool> seen(table.LastId + std::size_t{1});
    for (uint32_t i = 0; i < count; ++i) {
      std::unique_ptr<TBasicDataObject> object = CreateDataObject(table.ObjectType, /*withoutParts=*/true);
      if (!object) throw ECorruptedStorage();
      // Moves the reader past the record, so the next one starts where this ended.
      object->ReadRecord(reader, signature);
      // Ids must be unique and lie from 1 to LastId. The range tests come first so that seen is
      // not indexed out of bounds.
      if (object->Id() == 0 || object->Id() > table.LastId || seen[object->Id()]) throw ECorruptedStorage();
      seen[object->Id()] = true;
      table.Objects.push_back(std::move(object));
    }
  }
  return tables;
}

std::vector<std::string> DifferencesFromReference(const Dbstorage::TDBStorageCore& storage,
                                                  const std::vector<TReferenceTable>& reference) {
  std::vector<std::string> differences;
  const std::vector<const Dbstorage::TGlobalContainer*> saved = SavedTables(storage);
  if (saved.size() != reference.size()) return {"another number of saved tables"};
  for (std::size_t t = 0; t < saved.size(); ++t) {
    const Dbstorage::TGlobalContainer& table = *saved[t];
    const TReferenceTable& expected = reference[t];
    const std::string name = "table " + std::to_string(ToNumber(table.ObjectType()));
    if (table.ObjectType() != expected.ObjectType) {
      differences.push_back(name + ": another table at its place");
      continue;
    }
    // For a table not in the stream, LastId is just the initial 0 and is not compared.
    if (expected.InStream && table.LastId() != expected.LastId)
      differences.push_back(name + ": last id " + std::to_string(table.LastId()));
    if (table.Count() != expected.Objects.size()) {
      differences.push_back(name + ": " + std::to_string(table.Count()) + " objects");
      // Objects are paired by position below, so unequal counts skip the rest of this table.
      continue;
    }
    for (uint32_t i = 0; i < table.Count(); ++i) {
      CompareObjects(*table.GetObject(i), *expected.Objects[i], Where(table.ObjectType(), i), differences);
      // Compares pointers: the lookup must return the very object at this position, not an equal
      // one.
      if (table.FindById(expected.Objects[i]->Id()) != table.GetObject(i))
        differences.push_back(Where(table.ObjectType(), i) + ": not found by its id");
    }
    CompareMultiIndexes(table, expected, differences);
  }
  return differences;
}

} // namespace tvx::storage::testing

// One table of the store: the stored objects of one type, their id index and parent-key indexes.
#pragma once

#include "core/basics/large_blocks.h"
#include "core/objects/cols_range.h"
#include "core/objects/object_types.h"
#include "core/storage/indexes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TBasicDataObject;
class TBinaryReader;
class TBinaryWriter;

namespace Dbstorage {

class TDBStorageCore;
class TGlobalContainer;

// Builds the indexes of the tables of a stream read section after section on a thread of its own,
// each table's while the next ones are read; the tables' objects are not changed meanwhile. Without
// a thread (none could be started) each table's are built when it is handed over. The tables
// outlive the builder; an ended builder drops what it was not done with.
class TIndexBuilder {
public:
  TIndexBuilder();
  TIndexBuilder(const TIndexBuilder&) = delete;
  TIndexBuilder& operator=(const TIndexBuilder&) = delete;
  ~TIndexBuilder();

  // The table's objects from position `first` on are to be entered in its other indexes.
  void Add(TGlobalContainer& table, std::size_t first);
  // Waits for every table handed over; raises what building the indexes of one raised (the first
  // such table keeps none of its objects in its other indexes then, nor do the ones after it).
  void Finish();

private:
  struct TState;
  void Run();

  std::unique_ptr<TState> FState;
};

// A section head as read back.
struct TContainerInformation {
  std::string Signature;
  uint32_t Count = 0;
  uint32_t LastId = 0;
};

class TGlobalContainer {
public:
  TGlobalContainer(TObjectType objectType, TDBStorageCore* storage, std::string sinceSignature);
  TGlobalContainer(const TGlobalContainer&) = delete;
  TGlobalContainer& operator=(const TGlobalContainer&) = delete;
  virtual ~TGlobalContainer();

  TObjectType ObjectType() const { return FObjectType; }
  TDBStorageCore* Storage() const { return FStorage; }
  void SetStorage(TDBStorageCore* storage) { FStorage = storage; }
  const std::string& FileName() const { return FFileName; }
  void SetFileName(std::string name) { FFileName = std::move(name); }
  const std::string& SinceSignature() const { return FSinceSignature; }
  uint32_t LastId() const { return FLastId; }
  bool DirectoryFlag() const { return FDirectoryFlag; }
  // otNone when the table has no directory table.
  TObjectType DirectoryType() const { return FDirectoryType; }
  void SetDirectory(bool flag, TObjectType type) {
    FDirectoryFlag = flag;
    FDirectoryType = type;
  }
  const TColumnSet& KeyProperties() const { return FKeyProperties; }
  void SetKeyProperties(const TColumnSet& keys) { FKeyProperties = keys; }

  // Changes with every change of the table's content (an object stored, changed or deleted, the
  // table cleared or loaded); no two tables of the stores a process makes share a stamp, so a
  // cache that kept the stamp of its fill sees a change, a reload and a company switch alike.
  uint64_t ChangeStamp() const { return FChangeStamp; }
  void MarkChanged();
  // For code that edits a stored object in place, outside the table's own operations: marks the
  // change and notes the object among those the next journal commit writes.
  void NoteChanged(const TBasicDataObject& object);

  // The changes since the last ForgetPending: the ids of objects stored, changed or removed (in
  // the order noted, with repeats), or the whole table (cleared or loaded since).
  const std::vector<uint32_t>& PendingIds() const { return FPendingIds; }
  bool PendingWhole() const { return FPendingWhole; }
  bool HasPending() const { return FPendingWhole || !FPendingIds.empty(); }
  void ForgetPending();
  // The last id as a journal recorded it; raises EMaxIndexSizeExceeded above the index limit.
  void SetLastId(uint32_t id);
  // Puts a whole object read back from a journal: a stored object of its id takes its values (as
  // an update does), otherwise it is appended under its own id.
  void PutRecord(std::unique_ptr<TBasicDataObject> object);

  virtual uint32_t Count() const { return static_cast<uint32_t>(FObjects.size()); }
  TBasicDataObject* GetObject(uint32_t position) const { return FObjects[position].get(); }

  // The section of the storage stream: head (signature, count, last id) and records.
  virtual void WriteSectionHeader(TBinaryWriter& stream, std::string_view storageSignature) const;
  virtual void WriteRecords(TBinaryWriter& stream) const;
  virtual void WriteSection(TBinaryWriter& stream, std::string_view storageSignature) const;
  // Whether a stream with this backup signature holds the table's section.
  bool StreamHoldsSection(std::string_view backupSignature) const;
  // Reads this (empty, freshly cloned) table's section; raises ECorruptedStorage on damage.
  virtual void ReadSectionHeader(TBinaryReader& stream, TContainerInformation& info);
  // With a builder, the other indexes than the id index are built by it; the table's objects must
  // not change until it has finished.
  virtual void ReadRecords(TBinaryReader& stream, const TContainerInformation& info, TIndexBuilder* indexes = nullptr);
  virtual void ReadSection(TBinaryReader& stream, std::string_view backupSignature, TIndexBuilder* indexes = nullptr);

  virtual TMultiIndex<TBasicDataObject>* MultiIndexAt(uint32_t index) const { return FMultiIndexes[index].get(); }
  virtual uint32_t MultiIndexCount() const { return static_cast<uint32_t>(FMultiIndexes.size()); }
  virtual void IndexObject(TBasicDataObject* object);
  virtual void UnindexObject(TBasicDataObject* object);
  // The object's key values, one per multi-index, and the re-entry of an object whose keys may
  // have changed since: only an index whose key changed moves it (to the end of its new key's
  // list), so editing a line keeps its place among its parent's lines; every object index is told.
  std::vector<uint32_t> KeysOf(const TBasicDataObject& object) const;
  void Reindex(TBasicDataObject* object, const std::vector<uint32_t>& oldKeys);
  virtual TSimpleIndex<TBasicDataObject>& IdIndex() { return FIdIndex; }

  // Replaces the content by the rows of a built-in CSV table; nothing when the resource is missing.
  virtual void LoadFromResource(int resourceId, bool idsGenerated);

  virtual uint32_t NextId() const { return FLastId + 1; }
  virtual void DeleteAt(uint32_t position);
  virtual void Delete(TBasicDataObject* object);
  // Stores the object under the next id (the table takes ownership); answers its position. An
  // object of another type is refused (-1) and deleted. Raises EMaxIndexSizeExceeded, changing
  // nothing, when the next id is above the limit.
  virtual int32_t Insert(std::unique_ptr<TBasicDataObject> object);
  virtual TBasicDataObject* FindById(uint32_t id) const { return FIdIndex.Find(id); }
  // Deletes every object; the last id stays.
  virtual void Clear();
  virtual void AddMultiIndex(uint16_t propertyId);
  virtual TMultiIndex<TBasicDataObject>* FindMultiIndex(uint16_t propertyId) const;
  // Indexes over whole objects, kept current with the table's content.
  void AddObjectIndex(std::unique_ptr<TObjectIndex> index);
  uint32_t ObjectIndexCount() const { return static_cast<uint32_t>(FObjectIndexes.size()); }
  TObjectIndex* ObjectIndexAt(uint32_t index) const { return FObjectIndexes[index].get(); }
  // The first object index of the class T; null when the table has none.
  template <class T>
  T* FindObjectIndex() const {
    for (const auto& index : FObjectIndexes)
      if (auto* found = dynamic_cast<T*>(index.get())) return found;
    return nullptr;
  }

private:
  friend class TIndexBuilder;
  // Appends an object that already carries its id, enters it in every index.
  void Adopt(std::unique_ptr<TBasicDataObject> object);
  // Enters the objects from position `first` on, which are in the id index only, in every other
  // index at once; raises (none of them entered then) as IndexObject does.
  void IndexFrom(std::size_t first);
  // As IndexFrom for objects read from a stream: a key beyond the limit is a damaged stream.
  void IndexReadFrom(std::size_t first);
  void RemoveObject(uint32_t position);
  void NotePending(uint32_t id);

  TDBStorageCore* FStorage;
  TObjectType FObjectType;
  std::string FFileName;
  std::string FSinceSignature;
  uint32_t FLastId = 0;
  bool FDirectoryFlag = false;
  TObjectType FDirectoryType = otNone;
  TColumnSet FKeyProperties;
  std::vector<std::unique_ptr<TBasicDataObject>, tvx::TLargeBlockAllocator<std::unique_ptr<TBasicDataObject>>> FObjects;
  std::vector<std::unique_ptr<TMultiIndex<TBasicDataObject>>> FMultiIndexes;
  std::vector<std::unique_ptr<TObjectIndex>> FObjectIndexes;
  TSimpleIndex<TBasicDataObject> FIdIndex;
  uint64_t FChangeStamp = 0;
  std::vector<uint32_t> FPendingIds;
  // A new table counts as wholly changed: nothing of it has been written yet.
  bool FPendingWhole = true;
};

// The integer value of a key property (0 when the object lacks it or the text is no number); a
// date's key is its whole day (days since 1899-12-30, 0 for earlier ones).
uint32_t KeyValueOf(const TBasicDataObject& object, uint16_t propertyId);

} // namespace Dbstorage

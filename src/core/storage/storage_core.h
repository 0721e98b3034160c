// The in-memory object database: one table per object type, the object and tree operations the
// request server runs, duplicate checks, directory copies, and the whole store as one stream.
#pragma once

#include "core/basics/date_time.h"
#include "core/basics/whole_file.h"
#include "core/objects/cols_range.h"
#include "core/objects/duplicate_policy.h"
#include "core/objects/server_errors.h"
#include "core/objects/store_changes.h"
#include "core/objects/version_signatures.h"
#include "core/storage/global_container.h"
#include "core/storage/select_request.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TBasicDataObject;
class TBasicObjectList;
class TBinaryWriter;

namespace Dbstorage {

// The store's operations fail with EServerError: ERROR_DBQUERY_FAILED for a type without a
// table, ERROR_INVALID_REQUEST for an incomplete request, ERROR_OBJECT_DOESNT_EXIST for an object
// it does not hold, ERROR_QUERY_DOESNT_EXIST for an unknown select and ERROR_DUPLICATED_OBJECT for
// a duplicate the policy refuses.

// What a Fetch leaves out: the child lists whose items are of these object types are left empty
// (and their items unread), at every depth of the tree.
struct TFetchOptions {
  std::vector<TObjectType> EmptyLists;
  // Where the items of the lists come from: when set, it adds to the list an item in the state of
  // a new one of the list's type and returns it (null: no item); else the list's own AddNew.
  std::function<TBasicDataObject*(TBasicObjectList& list)> NewItem = {};

  bool LeavesEmpty(TObjectType itemType) const;
};

// The head of a storage stream as read back.
struct TArchiveInformation {
  std::string Signature;
  TDateTime SaveTime = 0;
};

class TDBStorageCore {
public:
  TDBStorageCore();
  TDBStorageCore(const TDBStorageCore&) = delete;
  TDBStorageCore& operator=(const TDBStorageCore&) = delete;
  virtual ~TDBStorageCore();

  const std::string& StorageSignature() const { return FStorageSignature; }
  void SetStorageSignature(std::string s) { FStorageSignature = std::move(s); }
  const std::string& BackupSignature() const { return FBackupSignature; }
  void SetBackupSignature(std::string s) { FBackupSignature = std::move(s); }

  virtual uint32_t ContainerCount() const { return static_cast<uint32_t>(FContainers.size()); }
  virtual TGlobalContainer* ContainerAt(uint32_t index) const { return FContainers[index].get(); }
  // Registers a table; a type registered already keeps its table and gets none of the arguments.
  virtual TGlobalContainer* RegisterContainer(TObjectType objectType, std::string sinceSignature, std::string fileName,
                                              bool directoryFlag, TObjectType directoryType, const TColumnSet* keys);
  // The table of the type; null for a type without one. A lookup is noted in the reading of the
  // store that runs (a select's), so that what shows its answer follows the table's changes.
  virtual TGlobalContainer* ContainerByType(TObjectType objectType) const {
    tvx::NoteStoreRead(objectType);
    return FTypeIndex.Find(ToNumber(objectType));
  }
  // The table of a type number read from a request or a file; null for a number above 0xFFFF,
  // which names no type, before it could be narrowed to one.
  TGlobalContainer* ContainerByNumber(uint32_t number) const {
    return number <= 0xFFFF ? ContainerByType(ObjectTypeOf(number)) : nullptr;
  }

  virtual void FindDuplicates(const TBasicDataObject& object, const TDuplicatePolicy& policy,
                              std::vector<uint32_t>& ids);
  virtual uint32_t ApplyDuplicatesPolicy(const TBasicDataObject& object, const TDuplicatePolicy* policy);
  virtual void SaveToDirectory(const TBasicDataObject& object, const void* param);
  virtual void AddResultColumn(TSelectRequest& request, uint32_t propertyId, uint32_t typeCode,
                               const std::string& caption);
  virtual void SelectChildIds(TSelectRequest& request, TObjectType tableType, uint32_t columnId,
                              uint16_t keyPropertyId);

  // One object: a flat copy stored under the next id, written back into `object`.
  virtual void Insert(TBasicDataObject& object);
  virtual void Retrieve(TBasicDataObject& object);
  virtual void Update(const TBasicDataObject& object);
  // Deletes the stored object with all its parts and list items; an id not stored does nothing.
  virtual void Delete(TObjectType objectType, uint32_t id);
  virtual void DeleteById(TObjectType objectType, uint32_t id) { Delete(objectType, id); }
  virtual void DeleteTree(const TBasicDataObject& object);
  virtual void InsertTree(TBasicDataObject& object);
  virtual void StoreTree(TBasicDataObject& object);
  virtual void Fetch(TBasicDataObject& object);
  // Fetch without the lists the options name.
  void Fetch(TBasicDataObject& object, const TFetchOptions& options);
  virtual void ClearContainer(TObjectType objectType);
  virtual void ClearAll();
  virtual void DeleteAllOfType(TObjectType objectType);
  virtual void ExecuteSelect(TSelectRequest& request);
  virtual bool Exists(TObjectType objectType, uint32_t id) const;
  virtual uint32_t Count(TObjectType objectType) const;
  virtual uint32_t CountWith(TObjectType objectType, const void*) const { return Count(objectType); }

  // The storage stream: head (backup signature, save time, 8 reserved bytes) and one section per
  // saved table. Saving replaces `stream`; with `zip` the stream is then wrapped in a ZIP archive.
  virtual void SaveToStream(std::string& stream, bool zip);
  // Writes the stream to a temporary file beside `fileName`, syncs it and renames it over the
  // file, so the file is always either the old or the new one.
  virtual void SaveToFile(const std::string& fileName, bool zip);
  virtual TArchiveInformation ReadHeader(std::string_view stream);
  virtual TArchiveInformation ReadHeaderFromFile(const std::string& fileName);
  // The most bytes a zipped stream may hold after its last table (a real company's holds none).
  static constexpr std::size_t kMostBytesAfterTables = std::size_t{1} << 20;
  // Replaces every saved table by the stream's content; all or nothing: on ECorruptedStorage the
  // store is unchanged. A ZIP-wrapped stream is unpacked once, as far as its tables go; one whose
  // entry goes on past its last table for more than kMostBytesAfterTables is damaged.
  virtual void LoadFromStream(std::string_view stream);
  virtual void LoadFromFile(const std::string& fileName);

  virtual std::string TableCaption(TObjectType) const { return {}; }
  virtual std::string QueryCaption(uint32_t) const { return {}; }
  virtual std::string PropertyCaption(uint32_t) const { return {}; }

  // The clock of the save time (tests replace it).
  std::function<TDateTime()> Clock;

protected:
  using TContainerList = std::vector<std::unique_ptr<TGlobalContainer>>;
  virtual void WriteHeader(TBinaryWriter& stream) const;
  virtual void WriteContainers(TBinaryWriter& stream) const;
  virtual TContainerList CloneContainers() const;
  virtual void ReplaceContainers(TContainerList& clones);
  // A stream of another format than the storage stream's, told by its first bytes `head`, loaded
  // as that format is (`whole` gives all its bytes): true when the store took it so.
  virtual bool LoadOtherFormat(std::string_view /*head*/, const std::function<std::string_view()>& /*whole*/) {
    return false;
  }
  // Reads the head and every saved table's section, the head's bytes in `head` (at least the
  // header's), into new tables: the store stays as it is.
  TContainerList ReadSections(std::string_view head, TBinaryReader& reader);

  TGlobalContainer& RequireContainer(TObjectType objectType) const;

  // The current tags unless the program sets others: a store never writes a file it could not
  // read back.
  std::string FStorageSignature{CurrentStorageSignature};
  std::string FBackupSignature{CurrentBackupSignature};
  std::vector<std::unique_ptr<TGlobalContainer>> FContainers;
  TSimpleIndex<TGlobalContainer> FTypeIndex;
  // The plain size of the stream last saved or loaded: the room a save reserves up front.
  std::size_t FLastStreamSize = 0;
};

} // namespace Dbstorage

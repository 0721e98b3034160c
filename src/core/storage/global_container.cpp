// One table of the store.
#include "core/storage/global_container.h"

#include "core/base/locale_conv.h"
#include "core/basics/date_time.h"
#include "core/basics/whole_file.h"
#include "core/objects/binary_stream.h"
#include "core/objects/data_object.h"
#include "core/objects/data_object_factory.h"
#include "core/objects/object_exceptions.h"
#include "core/objects/record_arena.h"
#include "core/objects/shared_text.h"
#include "core/objects/store_changes.h"
#include "core/objects/version_signatures.h"
#include "core/resources/resource_store.h"
#include "core/textconv/csv.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace Dbstorage {

namespace {

// How often the reading of a section tells how far it has come through the stream's bytes.
constexpr uint32_t kRecordsPerPassedNote = 256;

} // namespace

uint32_t KeyValueOf(const TBasicDataObject& object, uint16_t propertyId) {
  const int32_t at = object.IndexOfProperty(propertyId);
  // A missing property gives the same 0 as a stored zero, so the code that enters objects in an
  // index asks IndexOfProperty first instead of relying on the key.
  if (at < 0) return 0;
  const TObjectProperty* property = object.PropertyAt(static_cast<uint32_t>(at));
  if (auto* u = PropertyCast<TUnsignedIntegerProperty>(property)) return u->Value();
  // A date of 45000.75 gives key 45000, so every time of one day falls under one key. The test for
  // a positive value comes first because a negative number must not be cast to an unsigned one.
  if (auto* d = PropertyCast<TDateTimeValueProperty>(property))
    return d->Value() > 0 ? static_cast<uint32_t>(std::floor(d->Value())) : 0;
  return static_cast<uint32_t>(StrToIntSafe(property->AsText()));
}

TGlobalContainer::TGlobalContainer(TObjectType objectType, TDBStorageCore* storage, std::string sinceSignature)
    : FStorage(storage), FObjectType(objectType), FSinceSignature(std::move(sinceSignature)) {
  // Without this every new table would start with the same stamp, 0, and a cache filled from one
  // could take another for unchanged.
  MarkChanged();
}

void TGlobalContainer::MarkChanged() { FChangeStamp = tvx::NoteStoreChange(FObjectType); }

TGlobalContainer::~TGlobalContainer() = default;

namespace {
// Beyond this many noted ids the table is taken as wholly changed: the note stays bounded, and a
// journal would not write that many records one by one anyway.
constexpr std::size_t kMaxPendingIds = 1u << 16;
} // namespace

// Once the table counts as wholly changed, single ids say nothing more and are dropped until
// ForgetPending. Repeats count towards the limit too: 65536 notes fit, even if all are of one
// object, and the next one turns the note into a whole-table change and frees the list.
void TGlobalContainer::NotePending(uint32_t id) {
  if (FPendingWhole) return;
  if (FPendingIds.size() >= kMaxPendingIds) {
    FPendingWhole = true;
    FPendingIds.clear();
    FPendingIds.shrink_to_fit();
    return;
  }
  FPendingIds.push_back(id);
}

void TGlobalContainer::NoteChanged(const TBasicDataObject& object) {
  MarkChanged();
  NotePending(object.Id());
}

// To be called once the pending changes have been written, since nothing else remembers them. The
// change stamp stays, so caches are not affected.
void TGlobalContainer::ForgetPending() {
  FPendingWhole = false;
  FPendingIds.clear();
}

// The check comes first, so a raise leaves the old last id. The value is taken as given, even when
// it is lower than the present one; the next Insert continues from it.
void TGlobalContainer::SetLastId(uint32_t id) {
  CheckIndexKey(id);
  FLastId = id;
}

// An update copies the values into the stored object rather than replacing it, so pointers to it
// and its position stay good. FLastId is not touched here; SetLastId restores that.
void TGlobalContainer::PutRecord(std::unique_ptr<TBasicDataObject> object) {
  TBasicDataObject* stored = FindById(object->Id());
  if (!stored) return Adopt(std::move(object));
  // The old keys must be read before the copy overwrites them: Reindex needs them to find the
  // entries to remove.
  const std::vector<uint32_t> keys = KeysOf(*stored);
  stored->CopyProperties(*object, /*onlyChanged=*/false, /*withLinks=*/true);
  Reindex(stored, keys);
}

// ReadSectionHeader reads these three in the same order, so a change here needs the same change
// there.
void TGlobalContainer::WriteSectionHeader(TBinaryWriter& stream, std::string_view storageSignature) const {
  stream.WriteBytes(storageSignature);
  stream.WriteU32(Count());
  stream.WriteU32(FLastId);
}

void TGlobalContainer::WriteRecords(TBinaryWriter& stream) const {
  for (const auto& object : FObjects) object->WriteRecord(stream);
}

void TGlobalContainer::WriteSection(TBinaryWriter& stream, std::string_view storageSignature) const {
  WriteSectionHeader(stream, storageSignature);
  WriteRecords(stream);
}

// A "TMP" stream never holds a section. For the others the rank of the signature decides, so a
// table introduced with a later signature is passed over in an older stream.
bool TGlobalContainer::StreamHoldsSection(std::string_view backupSignature) const {
  if (backupSignature == "TMP") return false;
  return BackupSignatureRank(backupSignature) >= BackupSignatureRank(FSinceSignature);
}

void TGlobalContainer::ReadSectionHeader(TBinaryReader& stream, TContainerInformation& info) {
  // The signature is followed by two 4-byte numbers, the count and the last id, hence the 8.
  if (stream.Remaining() < StorageSignatureLength + 8) throw ECorruptedStorage();
  info.Signature = std::string(stream.ReadView(StorageSignatureLength));
  if (!IsStorageSignature(info.Signature)) throw ECorruptedStorage();
  // The old content goes only after the signature has proved good; a stream refused above leaves
  // the table as it was.
  Clear();
  info.Count = stream.ReadU32();
  info.LastId = stream.ReadU32();
  if (info.LastId > kMaxIndexKey) throw ECorruptedStorage();
  FLastId = info.LastId;
}

struct TIndexBuilder::TState {
  // Guards Queue, Ending and Error, which both threads use.
  std::mutex Mutex;
  // Signals both ways: to the builder thread that there is work or an end, and to Finish that a
  // table is done or has failed.
  std::condition_variable Changed;
  // The tables to build, in order; the one being built is taken off only once it is done.
  std::deque<std::pair<TGlobalContainer*, std::size_t>> Queue;
  bool Ending = false;
  std::exception_ptr Error;
  std::thread Thread;
};

TIndexBuilder::TIndexBuilder() : FState(std::make_unique<TState>()) {
  try {
    // Started in the body, when FState already exists, because Run uses it at once.
    FState->Thread = std::thread([this] { Run(); });
  } catch (const std::system_error&) {
  }
}

// Tables still waiting are dropped, but the join waits for the one being built, as its indexing
// cannot be broken off. Ending is set under the lock so that the thread cannot miss it between
// testing its condition and going to sleep.
TIndexBuilder::~TIndexBuilder() {
  {
    const std::lock_guard lock(FState->Mutex);
    FState->Ending = true;
    FState->Queue.clear();
  }
  FState->Changed.notify_all();
  if (FState->Thread.joinable()) FState->Thread.join();
}

void TIndexBuilder::Add(TGlobalContainer& table, std::size_t first) {
  // Built on the spot, a damaged table raises from this call and not from Finish.
  if (!FState->Thread.joinable()) return table.IndexReadFrom(first);
  {
    const std::lock_guard lock(FState->Mutex);
    FState->Queue.emplace_back(&table, first);
  }
  FState->Changed.notify_all();
}

// An empty queue means that everything is built, because a table leaves the queue only after its
// work. The error is kept, so a further call raises it again.
void TIndexBuilder::Finish() {
  std::unique_lock lock(FState->Mutex);
  FState->Changed.wait(lock, [&] { return FState->Queue.empty() || FState->Error; });
  if (FState->Error) std::rethrow_exception(FState->Error);
}

void TIndexBuilder::Run() {
  std::unique_lock lock(FState->Mutex);
  for (;;) {
    FState->Changed.wait(lock, [&] { return FState->Ending || !FState->Queue.empty(); });
    if (FState->Ending) return;
    // Copied, not referenced: the destructor may clear the queue while the table is being built
    // without the lock.
    const auto [table, first] = FState->Queue.front();
    // The lock is released for the long work, so that the reading thread can hand over further
    // tables meanwhile.
    lock.unlock();
    std::exception_ptr error;
    try {
      table->IndexReadFrom(first);
    } catch (...) {
      error = std::current_exception();
    }
    lock.lock();
    if (error) {
      // The tables after it are not built: the stream is damaged.
      FState->Error = error;
      // The queue may already be empty here if the destructor cleared it during the build, which
      // is why the other branch tests before it pops.
      FState->Queue.clear();
    } else if (!FState->Queue.empty()) {
      FState->Queue.pop_front();
    }
    FState->Changed.notify_all();
    if (error) return;
  }
}

void TGlobalContainer::IndexReadFrom(std::size_t first) {
  try {
    IndexFrom(first);
  } catch (const EMaxIndexSizeExceeded&) {
    throw ECorruptedStorage();
  }
}

void TGlobalContainer::ReadRecords(TBinaryReader& stream, const TContainerInformation& info, TIndexBuilder* indexes) {
  // Every record holds at least its 4-byte id, so a damaged count cannot reserve more than the
  // stream could hold.
  const auto expected = static_cast<uint32_t>(std::min<std::size_t>(info.Count, stream.Remaining() / 4));
  const std::size_t first = FObjects.size();
  FObjects.reserve(first + expected);
  // Ids are mostly dense up to the count: the id index gets its room at once, up to the last id
  // when few ids are missing below it (no id of the section lies above it), so that it is never
  // grown by doubling; a last id far above the count gets room for the count.
  const uint32_t room =
      info.LastId <= std::size_t{expected} * 2 + kIndexGrowStep ? info.LastId : std::min(expected, info.LastId);
  // With 100 records and a last id of 150 the room is 150 and the index is sized to 151, so that
  // ids 0 to 150 fit.
  if (FIdIndex.Size() <= room) FIdIndex.Resize(room + 1);
  try {
    {
      // The objects take their defaults (today's date among them) from one reading of the clock,
      // are packed into shared blocks rather than allocated one by one, and share their equal
      // texts.
      const TFrozenClock clock;
      const tvx::objects::TRecordArenaScope arena(expected);
      const TSharedTextPool texts;
      for (uint32_t i = 0; i < info.Count; ++i) {
        std::unique_ptr<TBasicDataObject> object = CreateDataObject(FObjectType, /*withoutParts=*/true);
        if (!object) throw ECorruptedStorage();
        object->ReadRecord(stream, info.Signature);
        const uint32_t id = object->Id();
        // Id 0 is not allowed, an id above the recorded last id would later be given out again by
        // Insert, and a repeated id would hide the earlier object from FindById.
        if (id == 0 || id > info.LastId || FIdIndex.Find(id)) throw ECorruptedStorage();
        FIdIndex.Set(id, object.get());
        FObjects.push_back(std::move(object));
        // A load that reads a file's bytes once may give back the memory of what is read.
        if (i % kRecordsPerPassedNote == 0) BytesPassed(stream.ReadView(0).data());
      }
    }
    // The other indexes are built once the whole section is read, each with its room made once.
    if (!indexes) IndexReadFrom(first);
  } catch (...) {
    // Takes back only what this call added. The other indexes need no undoing, as they are either
    // not yet built or were left without these objects by IndexFrom.
    for (std::size_t i = first; i < FObjects.size(); ++i) FIdIndex.Remove(FObjects[i]->Id());
    FObjects.resize(first);
    throw;
  }
  MarkChanged();
  for (std::size_t i = first; i < FObjects.size(); ++i) NotePending(FObjects[i]->Id());
  // Handed over last: from here on the builder's thread reads FObjects, so nothing in this method
  // may change the table any more.
  if (indexes) indexes->Add(*this, first);
}

void TGlobalContainer::IndexFrom(std::size_t first) {
  if (first >= FObjects.size()) return;
  const std::size_t count = FObjects.size() - first;
  // The keys of every multi-index first, so that a key above the limit raises before anything is
  // entered. The objects of a table are of one class: the key's place is looked up once.
  std::vector<std::vector<uint32_t, tvx::TLargeBlockAllocator<uint32_t>>> keys(FMultiIndexes.size());
  std::vector<std::vector<TBasicDataObject*, tvx::TLargeBlockAllocator<TBasicDataObject*>>> entered(
      FMultiIndexes.size());
  for (std::size_t m = 0; m < FMultiIndexes.size(); ++m) {
    const uint16_t propertyId = FMultiIndexes[m]->PropertyId();
    keys[m].reserve(count);
    entered[m].reserve(count);
    int32_t at = -1;
    for (std::size_t i = first; i < FObjects.size(); ++i) {
      TBasicDataObject* object = FObjects[i].get();
      // The place found for the previous object is tried first, and looked up anew only if it
      // holds another property in this object.
      if (at < 0 || static_cast<uint32_t>(at) >= object->PropertyCount() ||
          object->PropertyAt(static_cast<uint32_t>(at))->Id() != propertyId)
        at = object->IndexOfProperty(propertyId);
      // Objects without the property are left out of this index; keys[m] and entered[m] stay in
      // step because both are appended to below.
      if (at < 0) continue;
      const TObjectProperty* property = object->PropertyAt(static_cast<uint32_t>(at));
      const auto* number = PropertyCast<TUnsignedIntegerProperty>(property);
      const uint32_t key = number ? number->Value() : KeyValueOf(*object, propertyId);
      CheckIndexKey(key);
      keys[m].push_back(key);
      entered[m].push_back(object);
    }
  }
  std::vector<const TBasicDataObject*> objects;
  if (!FObjectIndexes.empty()) {
    objects.reserve(count);
    for (std::size_t i = first; i < FObjects.size(); ++i) objects.push_back(FObjects[i].get());
  }
  std::size_t whole = 0;
  try {
    for (; whole < FObjectIndexes.size(); ++whole) FObjectIndexes[whole]->AddAll(objects);
  } catch (...) {
    for (std::size_t i = 0; i < whole; ++i)
      for (const TBasicDataObject* object : objects) FObjectIndexes[i]->Remove(*object);
    throw;
  }
  // Nothing below raises: every key was checked.
  for (std::size_t m = 0; m < FMultiIndexes.size(); ++m) FMultiIndexes[m]->AddAll(keys[m], entered[m]);
}

// When the stream does not hold the section, neither the table nor the stream's position changes,
// so the next table can be read from the same place.
void TGlobalContainer::ReadSection(TBinaryReader& stream, std::string_view backupSignature, TIndexBuilder* indexes) {
  if (!StreamHoldsSection(backupSignature)) return;
  TContainerInformation info;
  ReadSectionHeader(stream, info);
  ReadRecords(stream, info, indexes);
}

void TGlobalContainer::IndexObject(TBasicDataObject* object) {
  // Both counters tell how many indexes were entered completely, so the undo below touches only
  // those.
  std::size_t keys = 0;
  std::size_t whole = 0;
  try {
    for (; keys < FMultiIndexes.size(); ++keys) {
      auto& index = *FMultiIndexes[keys];
      if (object->IndexOfProperty(index.PropertyId()) >= 0) index.Add(KeyValueOf(*object, index.PropertyId()), object);
    }
    for (; whole < FObjectIndexes.size(); ++whole) FObjectIndexes[whole]->Add(*object);
  } catch (...) {
    for (std::size_t i = 0; i < keys; ++i)
      FMultiIndexes[i]->Remove(KeyValueOf(*object, FMultiIndexes[i]->PropertyId()), object);
    for (std::size_t i = 0; i < whole; ++i) FObjectIndexes[i]->Remove(*object);
    throw;
  }
}

// Entries are found by the object's present keys, so it must be called before a key property is
// edited. For edits, take KeysOf before and call Reindex after.
void TGlobalContainer::UnindexObject(TBasicDataObject* object) {
  for (auto& index : FMultiIndexes)
    if (object->IndexOfProperty(index->PropertyId()) >= 0)
      index->Remove(KeyValueOf(*object, index->PropertyId()), object);
  for (auto& index : FObjectIndexes) index->Remove(*object);
}

std::vector<uint32_t> TGlobalContainer::KeysOf(const TBasicDataObject& object) const {
  std::vector<uint32_t> keys;
  // An index whose property the object lacks still gets an entry (0), which keeps the positions
  // equal to those of FMultiIndexes, as Reindex expects.
  for (const auto& index : FMultiIndexes) keys.push_back(KeyValueOf(object, index->PropertyId()));
  return keys;
}

void TGlobalContainer::Reindex(TBasicDataObject* object, const std::vector<uint32_t>& oldKeys) {
  MarkChanged();
  NotePending(object->Id());
  for (std::size_t i = 0; i < FMultiIndexes.size(); ++i) {
    auto& index = *FMultiIndexes[i];
    if (object->IndexOfProperty(index.PropertyId()) < 0) continue;
    const uint32_t key = KeyValueOf(*object, index.PropertyId());
    if (key == oldKeys[i]) continue;
    // Added before it is removed, so that if the new key raises, the object is still listed under
    // the old one. A line moved from parent 5 to parent 9 goes to the end of 9's list and then
    // leaves 5's.
    index.Add(key, object);
    index.Remove(oldKeys[i], object);
  }
  // Told even when no key changed, since these indexes may depend on other properties.
  for (auto& index : FObjectIndexes) index->Changed(*object);
}

// Does not check whether the id is taken; the callers see to that. PutRecord looks it up,
// LoadFromResource deletes the earlier object and Insert uses the next id.
void TGlobalContainer::Adopt(std::unique_ptr<TBasicDataObject> object) {
  // Kept aside because the object has been moved away by the time its id is noted as pending.
  const uint32_t id = object->Id();
  FIdIndex.Set(id, object.get());
  try {
    IndexObject(object.get());
    FObjects.push_back(std::move(object));
    MarkChanged();
    NotePending(id);
  } catch (...) {
    FIdIndex.Remove(id);
    throw;
  }
}

void TGlobalContainer::LoadFromResource(int resourceId, bool idsGenerated) {
  const auto resource = tvx::FindResource(resourceId);
  if (!resource || resource->size() < 3) return;
  Clear();
  // Clear keeps the last id, so it is reset here; generated ids then start at 1.
  FLastId = 0;
  const std::string_view text = resource->substr(3);
  std::size_t offset = 0;
  while (offset < text.size()) {
    // The call moves offset past the record it decoded, which is what ends the loop.
    const std::vector<std::string> values = tvx::textconv::CsvDecodeRecord(text, offset, ",");
    if (values.empty() || (values.size() == 1 && values[0].empty())) continue;
    std::unique_ptr<TBasicDataObject> object = CreateDataObject(FObjectType, /*withoutParts=*/true);
    if (!object) return;
    std::size_t next = 0;
    if (!idsGenerated) object->SetId(static_cast<uint32_t>(StrToIntSafe(values[next++])));
    // The remaining values go to the properties in their order: with ids in the file, a row
    // "7,EUR" gives id 7 and puts EUR in the first property. Surplus values are ignored, and
    // properties without a value keep their defaults.
    for (uint32_t p = 0; p < object->PropertyCount() && next < values.size(); ++p, ++next)
      object->PropertyAt(p)->SetAsUtf8(values[next]);
    if (idsGenerated) {
      Insert(std::move(object));
      continue;
    }
    CheckIndexKey(object->Id());
    // The rows need not be sorted: ids 3, 9, 5 leave 9 as the last id.
    FLastId = std::max(FLastId, object->Id());
    // Of two rows with one id the later wins. The earlier object must go before Adopt enters the
    // new one under the same id.
    if (FIdIndex.Find(object->Id())) Delete(FIdIndex.Find(object->Id()));
    Adopt(std::move(object));
  }
}

void TGlobalContainer::RemoveObject(uint32_t position) {
  TBasicDataObject* object = FObjects[position].get();
  // The entry is removed only if it points to this very object, so that another object under the
  // same id stays findable.
  if (FIdIndex.Find(object->Id()) == object) FIdIndex.Remove(object->Id());
  // Must come before the erase, which destroys the object, because its keys are needed to find its
  // entries; the id is copied for the same reason. The erase moves later objects down by one
  // position.
  UnindexObject(object);
  const uint32_t id = object->Id();
  FObjects.erase(FObjects.begin() + position);
  MarkChanged();
  NotePending(id);
}

void TGlobalContainer::DeleteAt(uint32_t position) {
  if (position < FObjects.size()) RemoveObject(position);
}

// Compares pointers only, so an object that is not in the table is ignored.
void TGlobalContainer::Delete(TBasicDataObject* object) {
  // Recent objects are the ones deleted most often: search from the end.
  for (std::size_t i = FObjects.size(); i-- > 0;)
    if (FObjects[i].get() == object) return RemoveObject(static_cast<uint32_t>(i));
}

int32_t TGlobalContainer::Insert(std::unique_ptr<TBasicDataObject> object) {
  if (!object || object->ObjectType() != FObjectType) return -1;
  const uint32_t id = NextId();
  CheckIndexKey(id);
  object->SetId(id);
  Adopt(std::move(object));
  // Advanced only after the object is stored, so a raise in Adopt does not use up the id.
  FLastId = id;
  return static_cast<int32_t>(FObjects.size() - 1);
}

void TGlobalContainer::Clear() {
  MarkChanged();
  // The ids of the deleted objects need not be noted one by one: the table as a whole is to be
  // written again.
  FPendingWhole = true;
  FPendingIds.clear();
  FObjects.clear();
  FIdIndex.Clear();
  for (auto& index : FMultiIndexes) index->Clear();
  for (auto& index : FObjectIndexes) index->Clear();
}

// The new index starts empty and objects already stored are not entered in it, unlike in
// AddObjectIndex, so key indexes are to be added before the table is filled. A second call for the
// same property does nothing.
void TGlobalContainer::AddMultiIndex(uint16_t propertyId) {
  if (!FindMultiIndex(propertyId)) FMultiIndexes.push_back(std::make_unique<TMultiIndex<TBasicDataObject>>(propertyId));
}

void TGlobalContainer::AddObjectIndex(std::unique_ptr<TObjectIndex> index) {
  // Filled before it joins the table, so if an object raises, the table stays without the index.
  for (const auto& object : FObjects) index->Add(*object);
  FObjectIndexes.push_back(std::move(index));
}

TMultiIndex<TBasicDataObject>* TGlobalContainer::FindMultiIndex(uint16_t propertyId) const {
  for (const auto& index : FMultiIndexes)
    if (index->PropertyId() == propertyId) return index.get();
  return nullptr;
}

} // namespace Dbstorage

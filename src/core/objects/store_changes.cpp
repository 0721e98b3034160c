// The newest change of each table of the store, kept by its type's number, and the tables a reading
// of the store read.
#include "core/objects/store_changes.h"

#include <cstddef>
#include <mutex>
#include <utility>

namespace tvx {

namespace {

// Noted and read under a lock: nothing ties a store to one thread.
struct TStoreChanges {
  std::mutex Lock;
  uint64_t Last = 0;
  std::vector<uint64_t> ByType; // by the type's number; grown to the highest type noted
};

TStoreChanges& Changes() {
  static TStoreChanges changes;
  return changes;
}

// The innermost reading of this thread; null while none runs.
thread_local TStoreReading* tReading = nullptr;

} // namespace

uint64_t NoteStoreChange(TObjectType type) {
  TStoreChanges& changes = Changes();
  const std::lock_guard<std::mutex> lock(changes.Lock);
  const std::size_t number = ToNumber(type);
  if (number >= changes.ByType.size()) changes.ByType.resize(number + 1, 0);
  changes.ByType[number] = ++changes.Last;
  return changes.Last;
}

uint64_t StoreStamp() {
  TStoreChanges& changes = Changes();
  const std::lock_guard<std::mutex> lock(changes.Lock);
  return changes.Last;
}

uint64_t StoreStamp(TObjectType type) {
  TStoreChanges& changes = Changes();
  const std::lock_guard<std::mutex> lock(changes.Lock);
  const std::size_t number = ToNumber(type);
  return number < changes.ByType.size() ? changes.ByType[number] : 0;
}

std::vector<TObjectType> StoreChangesSince(uint64_t stamp) {
  TStoreChanges& changes = Changes();
  const std::lock_guard<std::mutex> lock(changes.Lock);
  std::vector<TObjectType> types;
  for (std::size_t number = 0; number < changes.ByType.size(); ++number)
    if (changes.ByType[number] > stamp) types.push_back(ObjectTypeOf(static_cast<uint32_t>(number)));
  return types;
}

bool IsSharedDocumentTable(TObjectType type) {
  switch (type) {
  case otBasicDocumentData:
  case otBasicDocument:
  case otBasicInvoiceData:
  case otBasicInvoice:
  case otSaleDocumentData:
  case otSaleDocument:
  case otPaymentTerms:
  case otProductQuantity:
  case otActualRecipient:
  case otVindicationDocumentData:
  case otVindicationDocument: return true;
  default: return false;
  }
}

TStoreReading::TStoreReading() : FOuter(std::exchange(tReading, this)) {}

TStoreReading::~TStoreReading() {
  tReading = FOuter;
  if (!FOuter) return;
  for (std::size_t number = 0; number < FRead.size(); ++number)
    if (FRead[number]) FOuter->Note(number);
}

void TStoreReading::Note(std::size_t number) {
  if (number >= FRead.size()) FRead.resize(number + 1, false);
  FRead[number] = true;
}

std::vector<TObjectType> TStoreReading::Types() const {
  std::vector<TObjectType> types;
  for (std::size_t number = 0; number < FRead.size(); ++number)
    if (FRead[number]) types.push_back(ObjectTypeOf(static_cast<uint32_t>(number)));
  return types;
}

void NoteStoreRead(TObjectType type) {
  if (TStoreReading* reading = tReading) reading->Note(ToNumber(type));
}

} // namespace tvx

// What the store changed and what a reading of it read, by object type: every table of the store
// notes each change of its content here and each lookup of it by a reading that runs, and those
// that show what the store holds (the open lists) ask which of the types they read changed after
// the stamp they read it at.
#pragma once

#include "core/objects/object_types.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tvx {

// Notes a change of the table of the type (an object stored, changed or removed, the table cleared
// or loaded) and answers its stamp: it grows with every change noted, of whatever type, and no two
// changes of a process share one.
uint64_t NoteStoreChange(TObjectType type);
// The stamp of the newest change; 0 before the first.
uint64_t StoreStamp();
// The stamp of the newest change of the type's table; 0 while it has none.
uint64_t StoreStamp(TObjectType type);
// The types whose tables changed after the stamp, in the order of their numbers.
std::vector<TObjectType> StoreChangesSince(uint64_t stamp);

// Whether the type's table is one that every document of a family has a row in (the documents',
// the invoices', the sales documents', the vindication documents' bases, the payment terms, the
// lines' quantities, the parties' actual recipients): a save of any document of the family stores
// it beside its kind's own tables, so a reader of one kind follows its kind's own tables and not
// this one.
bool IsSharedDocumentTable(TObjectType type);

// One reading of the store on this thread (a select's run): while it lives, every table the thread
// looks up (NoteStoreRead) is noted in it. Readings nest; when an inner one ends, the outer one
// takes over what it read.
class TStoreReading {
public:
  TStoreReading();
  ~TStoreReading();
  TStoreReading(const TStoreReading&) = delete;
  TStoreReading& operator=(const TStoreReading&) = delete;

  // The types read so far, in the order of their numbers.
  std::vector<TObjectType> Types() const;

private:
  friend void NoteStoreRead(TObjectType type);
  void Note(std::size_t number);

  TStoreReading* FOuter;
  std::vector<bool> FRead; // by the type's number; grown to the highest type read
};

// Notes a lookup of the type's table in the reading that runs on this thread; none: nothing.
void NoteStoreRead(TObjectType type);

} // namespace tvx

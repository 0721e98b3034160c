// What the store changed, by object type: every table of the store notes each change of its content
// here, and those that show what the store holds (the open lists) ask which types changed after the
// stamp they read it at.
#pragma once

#include "core/objects/object_types.h"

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

} // namespace tvx

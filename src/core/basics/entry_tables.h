// The tables of what the feature modules add for the program (the main window's list commands,
// the settings window's pages, the layout designer's samples): each under a key that the library
// reading it defines with the entry's type, the entries in the order added. A module adds them
// through the window kit's services (their Add), which take them back when the program's
// windows are freed.
//
//   inline constexpr tvx::TEntryKey<TLayoutSampleEntry> kLayoutSamples{"LayoutSamples"};
//   services.Add(kLayoutSamples, TLayoutSampleEntry{kind, &ShowSample}); // a module's Install
//   for (const TLayoutSampleEntry* entry : tvx::Entries().Of(kLayoutSamples)) ...  // the reader
#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <vector>

namespace tvx {

// Defined once as an inline constexpr variable: its address is the key.
template <class T>
struct TEntryKey {
  const char* Name;
};

class TEntryTables {
public:
  // Adds the entry at the end of its table; answers the number that removes it.
  template <class T>
  uint64_t Add(const TEntryKey<T>& key, T entry) {
    FTables[&key].push_back({++FLastId, std::any(std::move(entry))});
    return FLastId;
  }
  // Removes the entry of that number (nothing when it is gone already).
  template <class T>
  void Remove(const TEntryKey<T>& key, uint64_t id) {
    RemoveEntry(&key, id);
  }
  // Empties the table (tests).
  template <class T>
  void Clear(const TEntryKey<T>& key) {
    FTables.erase(&key);
  }
  // The table's entries in the order added; valid until the table changes.
  template <class T>
  std::vector<const T*> Of(const TEntryKey<T>& key) const {
    std::vector<const T*> entries;
    const auto found = FTables.find(&key);
    if (found == FTables.end()) return entries;
    entries.reserve(found->second.size());
    for (const TEntry& entry : found->second) entries.push_back(std::any_cast<T>(&entry.Value));
    return entries;
  }

private:
  struct TEntry {
    uint64_t Id;
    std::any Value;
  };
  void RemoveEntry(const void* key, uint64_t id);

  std::map<const void*, std::vector<TEntry>> FTables;
  uint64_t FLastId = 0;
};

// The program's one set of tables.
TEntryTables& Entries();

} // namespace tvx

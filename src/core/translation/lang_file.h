// One language held in memory (sections of ordered keys), and its language-file form.
#pragma once

#include "core/basics/folded_index.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tvx::translation {

struct TLangEntry {
  std::string key;
  std::string value; // the text, with "##" already read as "#"
};

// A section: its entries in file order, found by key (ASCII case ignored) through a hash index.
class TLangSection {
public:
  std::string name;

  explicit TLangSection(std::string sectionName = {}) : name(std::move(sectionName)) {}

  const std::vector<TLangEntry>& Entries() const { return FEntries; }
  std::size_t Count() const { return FEntries.size(); }
  // Index of the entry with this key, -1 when absent.
  std::int32_t IndexOf(std::string_view key) const;
  // The value of entry `index` (which must exist).
  std::string& ValueAt(std::size_t index) { return FEntries[index].value; }
  const std::string& ValueAt(std::size_t index) const { return FEntries[index].value; }
  // Gives `key` the value: a new entry at the end, or the existing one's value replaced. Returns
  // the entry's index.
  std::size_t Set(std::string_view key, std::string value);
  void RemoveAt(std::size_t index);
  // Removes every entry `drop` picks in one pass, the index made again once; the number removed.
  template <class Drop>
  std::size_t RemoveIf(Drop&& drop) {
    const std::size_t before = FEntries.size();
    std::erase_if(FEntries, drop);
    if (FEntries.size() != before) Reindex();
    return before - FEntries.size();
  }

private:
  void Reindex();

  std::vector<TLangEntry> FEntries;
  TFoldedIndex FByKey;
};

// One language: its sections in file order, found by name (ASCII case ignored) through a hash index.
class TLangShell {
public:
  std::string fileName; // the file it was loaded from, empty otherwise

  const std::vector<TLangSection>& Sections() const { return FSections; }
  std::size_t Count() const { return FSections.size(); }
  TLangSection* At(std::size_t index) { return index < FSections.size() ? &FSections[index] : nullptr; }
  const TLangSection* At(std::size_t index) const { return index < FSections.size() ? &FSections[index] : nullptr; }
  // Index of the section with this name, -1 when absent.
  std::int32_t IndexOf(std::string_view name) const;
  const TLangSection* Find(std::string_view name) const;
  // The section of this name, made empty at the end when absent; returns its index.
  std::size_t Add(std::string_view name);
  void RemoveAt(std::size_t index);
  // Removes every section `drop` picks in one pass, the index made again once; the number removed.
  template <class Drop>
  std::size_t RemoveIf(Drop&& drop) {
    const std::size_t before = FSections.size();
    std::erase_if(FSections, drop);
    if (FSections.size() != before) Reindex();
    return before - FSections.size();
  }
  // Sections of another part: a section of a name already held adds its entries to it.
  void Merge(TLangShell&& part);

private:
  void Reindex();

  std::vector<TLangSection> FSections;
  TFoldedIndex FByName;
};

// Reads a language file: UTF-8 with or without a byte-order mark (only at the very start), lines
// ending CR LF, LF or CR;
// "[NAME]" opens a section, "key = value" (blanks before "=" ignored) is an entry, "##" stands
// for "#". Blank lines are skipped. When requireHead is set the first section must be "HEAD".
// Gives nothing for text that is not such a file (invalid UTF-8, a line that is neither a
// section nor an entry, an entry before the first section).
std::optional<TLangShell> ParseLanguage(std::string_view bytes, bool requireHead);

// The file form: BOM, CR LF, "#" written "##", two blank lines after each section.
// Line breaks inside a value are written as blanks so that the file stays readable.
std::string SerializeLanguage(const TLangShell& shell);

// "##" read as "#"; any other "#" stays.
std::string DecodeRaw(std::string_view raw);
// "#" written as "##".
std::string EncodeRaw(std::string_view text);

// The entry of key in the section or in the sections its "$include" names, depth first in the
// order they are named; each section searched once (which ends include loops). Comment keys
// ("_Comment_...") have none.
const TLangEntry* FindEntry(const TLangShell& shell, const TLangSection* section, std::string_view key);
const TLangEntry* FindEntry(const TLangShell& shell, std::string_view section, std::string_view key);

// Items of a list value: split at ";", the final ";" adds no empty item.
std::vector<std::string> SplitList(std::string_view value);

} // namespace tvx::translation

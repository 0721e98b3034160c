// One language held in memory (sections of ordered keys), and its language-file form.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tvx::translation {

struct TLangEntry {
  std::string key;
  std::string value; // the text, with "##" already read as "#"
};

struct TLangSection {
  std::string name;
  std::vector<TLangEntry> entries;

  // Index of the entry with this key (ASCII case ignored), -1 when absent.
  std::int32_t IndexOf(std::string_view key) const;
};

struct TLangShell {
  std::vector<TLangSection> sections;
  std::string fileName; // the file it was loaded from, empty otherwise

  // Index of the section with this name (ASCII case ignored), -1 when absent.
  std::int32_t IndexOf(std::string_view name) const;
  const TLangSection* Find(std::string_view name) const;
  // Sections of another part: a section of a name already held adds its entries to it.
  void Merge(TLangShell&& part);
};

// Reads a language file: UTF-8 with or without a byte-order mark, lines ending CR LF, LF or CR;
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

// Items of a list value: split at ";", the final ";" adds no empty item.
std::vector<std::string> SplitList(std::string_view value);

} // namespace tvx::translation

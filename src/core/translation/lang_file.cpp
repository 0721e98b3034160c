// Reading and writing the language-file form.
#include "core/translation/lang_file.h"

#include "core/basics/ascii_text.h"
#include "core/textconv/utf.h"

#include <unordered_set>

namespace tvx::translation {
namespace {

// Reads language-file text into named sections of keys and values, looks entries up and writes the
// text back. Sections and entries stand in vectors in the order they were added, and beside each
// vector an index maps names to positions, so it has to be rebuilt whenever an erase shifts them.
// Parsing goes line by line, and one bad line rejects the whole text. A lookup starts in one
// section and goes on through the sections named by its "$include" entry.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Calls line(text) for every line, whatever its ending.
template <class F>
void ForEachLine(std::string_view text, F&& line) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    line(text.substr(start, end - start));
    // CRLF counts as one ending; without this step it would yield an extra empty line. A line
    // ending at the very end of the text starts no further line.
    if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
    start = end + 1;
  }
}

} // namespace

namespace {

std::int32_t Signed(std::uint32_t position) {
  return position == TFoldedIndex::kAbsent ? -1 : static_cast<std::int32_t>(position);
}

} // namespace

std::int32_t TLangSection::IndexOf(std::string_view key) const {
  return Signed(FByKey.Find(key, [this](std::uint32_t i) -> std::string_view { return FEntries[i].key; }));
}

// The index is offered the next free position and gives back either that one, for a new key, or
// the position the key already has. A new entry must be appended right away, or the index would
// point past the end. An existing entry keeps its place and its key and only gets the new value.
std::size_t TLangSection::Set(std::string_view key, std::string value) {
  const auto keyAt = [this](std::uint32_t i) -> std::string_view { return FEntries[i].key; };
  const std::uint32_t index = FByKey.Insert(key, static_cast<std::uint32_t>(FEntries.size()), keyAt);
  if (index == FEntries.size())
    FEntries.push_back(TLangEntry{std::string(key), std::move(value)});
  else
    FEntries[index].value = std::move(value);
  return index;
}

void TLangSection::RemoveAt(std::size_t index) {
  if (index >= FEntries.size()) return;
  FEntries.erase(FEntries.begin() + static_cast<std::ptrdiff_t>(index));
  // The erase moved every later entry down by one, so the stored positions no longer fit.
  Reindex();
}

void TLangSection::Reindex() {
  FByKey.Clear();
  const auto keyAt = [this](std::uint32_t i) -> std::string_view { return FEntries[i].key; };
  for (std::size_t i = 0; i < FEntries.size(); ++i)
    FByKey.Insert(FEntries[i].key, static_cast<std::uint32_t>(i), keyAt);
}

std::int32_t TLangShell::IndexOf(std::string_view name) const {
  return Signed(FByName.Find(name, [this](std::uint32_t i) -> std::string_view { return FSections[i].name; }));
}

// The result points into the section vector, so adding or removing a section can make it invalid.
const TLangSection* TLangShell::Find(std::string_view name) const {
  const std::int32_t index = IndexOf(name);
  return index < 0 ? nullptr : &FSections[static_cast<std::size_t>(index)];
}

std::size_t TLangShell::Add(std::string_view name) {
  const auto nameAt = [this](std::uint32_t i) -> std::string_view { return FSections[i].name; };
  const std::uint32_t index = FByName.Insert(name, static_cast<std::uint32_t>(FSections.size()), nameAt);
  if (index == FSections.size()) FSections.emplace_back(std::string(name));
  return index;
}

void TLangShell::RemoveAt(std::size_t index) {
  if (index >= FSections.size()) return;
  FSections.erase(FSections.begin() + static_cast<std::ptrdiff_t>(index));
  Reindex();
}

void TLangShell::Reindex() {
  FByName.Clear();
  const auto nameAt = [this](std::uint32_t i) -> std::string_view { return FSections[i].name; };
  for (std::size_t i = 0; i < FSections.size(); ++i)
    FByName.Insert(FSections[i].name, static_cast<std::uint32_t>(i), nameAt);
}

// Values from `part` replace those under the same section and key, and what is new goes to the
// end. The target is fetched anew for each section because adding one may move the vector's
// storage.
void TLangShell::Merge(TLangShell&& part) {
  for (TLangSection& section : part.FSections) {
    TLangSection& target = FSections[Add(section.name)];
    for (const TLangEntry& entry : section.Entries()) target.Set(entry.key, entry.value);
  }
}

// A doubled "#" becomes one and a single "#" stays, so "a##b#" gives "a#b#" and "###" gives "##".
std::string DecodeRaw(std::string_view raw) {
  std::string out;
  out.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    out += raw[i];
    if (raw[i] == '#' && i + 1 < raw.size() && raw[i + 1] == '#') ++i;
  }
  return out;
}

std::string EncodeRaw(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    out += c;
    if (c == '#') out += '#';
  }
  return out;
}

// Empty items between separators are kept, but a closing ";" adds none: "a;;b;" gives "a", "" and
// "b".
std::vector<std::string> SplitList(std::string_view value) {
  std::vector<std::string> items;
  std::size_t start = 0;
  while (start < value.size()) {
    std::size_t end = value.find(';', start);
    if (end == std::string_view::npos) end = value.size();
    items.emplace_back(value.substr(start, end - start));
    start = end + 1;
  }
  return items;
}

std::optional<TLangShell> ParseLanguage(std::string_view bytes, bool requireHead) {
  // The mark has to go first, as it would otherwise stick to the first line and hide its "[".
  if (bytes.substr(0, kBom.size()) == kBom) bytes.remove_prefix(kBom.size());
  if (!textconv::IsValidUtf8(bytes)) return std::nullopt;
  TLangShell shell;
  std::size_t current = 0;
  bool ok = true;
  ForEachLine(bytes, [&](std::string_view line) {
    // The line walk cannot be broken off, so after a bad line the remaining ones are passed over.
    if (!ok) return;
    const std::string_view trimmed = TrimBlanksAndTabs(line);
    if (trimmed.empty()) return;
    if (trimmed.front() == '[') {
      // A line that starts with "[" and ends with "]" has at least two characters, so the
      // subtraction cannot go below zero.
      const std::string_view name =
          trimmed.back() == ']' ? TrimBlanksAndTabs(trimmed.substr(1, trimmed.size() - 2)) : std::string_view{};
      if (name.empty()) { // "[]" and "[ ]" alike: a section needs a name a saved file can hold
        ok = false;
        return;
      }
      // A repeated section continues the earlier one.
      current = shell.Add(name);
      return;
    }
    const std::size_t eq = line.find('=');
    const std::string_view key = TrimBlanksAndTabs(line.substr(0, eq == std::string_view::npos ? 0 : eq));
    // The section count is tested because an entry before the first header has no section to go
    // into.
    if (eq == std::string_view::npos || key.empty() || shell.Count() == 0) {
      ok = false;
      return;
    }
    // Only the first "=" divides the line and only the key is trimmed: "a = b=c" stores " b=c"
    // under "a".
    shell.At(current)->Set(key, DecodeRaw(line.substr(eq + 1)));
  });
  if (!ok) return std::nullopt;
  // The count is tested first, since an empty shell has no front section.
  if (requireHead && (shell.Count() == 0 || !SameAsciiText(shell.Sections().front().name, "HEAD"))) return std::nullopt;
  return shell;
}

std::string SerializeLanguage(const TLangShell& shell) {
  std::string out(kBom);
  for (const TLangSection& section : shell.Sections()) {
    out += '[';
    out += section.name;
    out += "]\r\n";
    for (const TLangEntry& entry : section.Entries()) {
      out += entry.key;
      out += '=';
      for (char c : EncodeRaw(entry.value)) out += (c == '\r' || c == '\n') ? ' ' : c;
      out += "\r\n";
    }
    out += "\r\n\r\n";
  }
  return out;
}

static bool IsComment(std::string_view key) { return key.substr(0, 9) == "_Comment_"; }

// Kept off the call stack: a file may chain any number of sections.
const TLangEntry* FindEntry(const TLangShell& shell, const TLangSection* section, std::string_view key) {
  if (IsComment(key) || section == nullptr) return nullptr;
  // Most keys stand in their own section, which needs no walk.
  if (const std::int32_t at = section->IndexOf(key); at >= 0) return &section->Entries()[static_cast<std::size_t>(at)];
  if (section->IndexOf("$include") < 0) return nullptr;
  // The stack holds the sections still to be searched, with the next one on top.
  std::vector<const TLangSection*> open{section};
  std::unordered_set<const TLangSection*> searched;
  while (!open.empty()) {
    const TLangSection* s = open.back();
    open.pop_back();
    // An unknown section name arrives here as null and is skipped. The set ends cycles, such as
    // two sections that include each other.
    if (s == nullptr || !searched.insert(s).second) continue;
    if (const std::int32_t at = s->IndexOf(key); at >= 0) return &s->Entries()[static_cast<std::size_t>(at)];
    const std::int32_t include = s->IndexOf("$include");
    if (include < 0) continue;
    const std::vector<std::string> names = SplitList(s->ValueAt(static_cast<std::size_t>(include)));
    // Pushing the names in reverse puts the first on top. With "A;B", A and everything it includes
    // are searched before B, so the earlier name wins.
    for (auto name = names.rbegin(); name != names.rend(); ++name) open.push_back(shell.Find(TrimBlanksAndTabs(*name)));
  }
  return nullptr;
}

const TLangEntry* FindEntry(const TLangShell& shell, std::string_view section, std::string_view key) {
  return FindEntry(shell, shell.Find(section), key);
}

} // namespace tvx::translation

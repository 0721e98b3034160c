// The shells of the language-file engine and its GTL_* entry points.
#include "core/translation/translation.h"

#include "core/basics/ascii_text.h"
#include "core/basics/whole_file.h"
#include "core/resources/resource_store.h"
#include "core/translation/lang_file.h"

#include <map>
#include <memory>
#include <optional>
#include <unordered_set>

using namespace tvx::translation;

namespace {

// Holds the language shells in one process-wide engine and answers the GTL_* calls by picking a
// shell, then reading or editing its sections and entries. A shell's number is its position in
// `shells`: a freed position stays null until a new shell takes it, and position 0 is never left
// null between calls. Backups are keyed by the same numbers. Loads parse into a separate shell
// first and replace the active one only once everything has parsed, so a failure changes nothing.
struct TEngine {
  std::vector<std::unique_ptr<TLangShell>> shells;
  std::uint32_t active = 0;
  std::map<std::uint32_t, TLangShell> backups;
  std::function<bool(void*)> updateMe;
  std::function<void()> updateAll;

  // Shell 0 has to exist before the first call, because Active() dereferences its slot without a
  // check.
  TEngine() { shells.push_back(std::make_unique<TLangShell>()); }
};

// Built on the first call rather than at program start, so code that runs during static
// initialization can already use the engine.
TEngine& State() {
  static TEngine engine;
  return engine;
}

// Null stands both for a number past the end and for a freed slot, so callers need one test. The
// pointer survives growth of `shells`, since the vector holds owning pointers and not the shells
// themselves.
TLangShell* ShellAt(std::uint32_t index) {
  TEngine& e = State();
  return index < e.shells.size() ? e.shells[index].get() : nullptr;
}

// Relies on `active` naming a live slot: GTL_ActivateShell refuses any other, and freeing the
// active shell falls back to 0.
TLangShell& Active() { return *ShellAt(State().active); }

TLangSection* SectionAt(std::uint32_t index) { return Active().At(index); }

// Looks by position among the section's own entries and never follows "$include", unlike ValueOf.
// The pointer is good only until the section is next edited.
const TLangEntry* EntryAt(std::uint32_t section, std::uint32_t value) {
  const TLangSection* s = SectionAt(section);
  return (s && value < s->Count()) ? &s->Entries()[value] : nullptr;
}

// An empty result does not tell a missing section or key from an entry whose value is empty.
std::string ValueOf(const TLangShell& shell, std::string_view secname, std::string_view key) {
  const TLangEntry* entry = FindEntry(shell, shell.Find(secname), key);
  return entry ? entry->value : std::string();
}

} // namespace

// One pass from left to right, with arguments appended to `out` and never scanned again. With args
// {"3"} and argc 2, "%s of 100%% %s" gives "3 of 100% ": the second "%s" has no argument and
// vanishes.
std::string GTL_SubstituteArgs(const std::string& text, const std::vector<std::string>& args, int argc) {
  // Returns before any scanning, so "%%" stays doubled here, while with argc 1 it would become
  // "%".
  if (argc <= 0) return text;
  std::string out;
  out.reserve(text.size());
  std::size_t next = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Both characters are consumed together, so "%%s" comes out as the text "%s" and uses up no
    // argument.
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 's') {
      // Both limits are needed: argc may be smaller than the vector, which hides the later
      // arguments, or larger, which must not read past its end.
      if (next < static_cast<std::size_t>(argc) && next < args.size()) out += args[next];
      ++next;
      ++i;
      continue;
    }
    out += text[i];
  }
  return out;
}

namespace {

TLangHeader HeaderOf(const TLangShell& shell) {
  TLangHeader hdr;
  hdr.Symbol = ValueOf(shell, "HEAD", "Symbol");
  hdr.Name = ValueOf(shell, "HEAD", "Name");
  hdr.FileName = shell.fileName;
  return hdr;
}

std::optional<std::string_view> ResourceBytes(int resid) { return tvx::FindResource(resid); }

// Only the first part must open with "HEAD". One part that does not parse discards the whole
// result, and an empty list counts as a failure too.
std::optional<TLangShell> ParseParts(const std::vector<std::string_view>& parts) {
  if (parts.empty()) return std::nullopt;
  std::optional<TLangShell> whole;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    std::optional<TLangShell> part = ParseLanguage(parts[i], /*requireHead=*/i == 0);
    if (!part) return std::nullopt;
    if (!whole)
      whole = std::move(part);
    else
      whole->Merge(std::move(*part));
  }
  return whole;
}

// Assigns into the existing shell object, so its number stays valid, but pointers to its former
// sections and entries do not. A backup kept for that number is left alone.
bool Install(std::optional<TLangShell> shell, std::string fileName) {
  if (!shell) return false;
  shell->fileName = std::move(fileName);
  Active() = std::move(*shell);
  return true;
}

// `hdr` is written only after a successful parse, so it keeps its old contents on failure. The
// parsed shell is temporary and the active one is not involved.
bool ReadHeader(std::optional<std::string_view> bytes, std::string fileName, TLangHeader& hdr) {
  if (!bytes) return false;
  std::optional<TLangShell> shell = ParseLanguage(*bytes, /*requireHead=*/true);
  if (!shell) return false;
  shell->fileName = std::move(fileName);
  hdr = HeaderOf(*shell);
  return true;
}

} // namespace

bool GTL_LoadShell(const std::string& pathfile) {
  const std::optional<std::string> bytes = TryReadWholeFile(pathfile);
  if (!bytes) return false;
  return Install(ParseLanguage(*bytes, /*requireHead=*/true), pathfile);
}

bool GTL_LoadShellRes(int resid) {
  const std::optional<std::string_view> bytes = ResourceBytes(resid);
  if (!bytes) return false;
  return Install(ParseLanguage(*bytes, /*requireHead=*/true), std::string());
}

bool GTL_LoadShellMem(std::string_view bytes) {
  return Install(ParseLanguage(bytes, /*requireHead=*/true), std::string());
}

bool GTL_LoadMultiPartShell(const std::vector<std::string>& pathfiles) {
  std::vector<std::string> contents;
  for (const std::string& path : pathfiles) {
    std::optional<std::string> bytes = TryReadWholeFile(path);
    if (!bytes) return false;
    contents.push_back(std::move(*bytes));
  }
  // The views are taken only once `contents` is complete; growing that vector could move the
  // strings and leave earlier views dangling.
  const std::vector<std::string_view> parts(contents.begin(), contents.end());
  // The language is recorded under its first file. The empty test is needed because this argument
  // is evaluated even when ParseParts fails, and front() on an empty vector is undefined.
  return Install(ParseParts(parts), pathfiles.empty() ? std::string() : pathfiles.front());
}

bool GTL_LoadMultiPartShellRes(const std::vector<int>& resids) {
  std::vector<std::string_view> parts;
  for (int id : resids) {
    const std::optional<std::string_view> bytes = ResourceBytes(id);
    if (!bytes) return false;
    parts.push_back(*bytes);
  }
  return Install(ParseParts(parts), std::string());
}

bool GTL_LoadShellHdr(const std::string& pathfile, TLangHeader& hdr) {
  const std::optional<std::string> bytes = TryReadWholeFile(pathfile);
  if (!bytes) return false;
  return ReadHeader(std::string_view(*bytes), pathfile, hdr);
}

bool GTL_LoadShellHdrRes(int resid, TLangHeader& hdr) { return ReadHeader(ResourceBytes(resid), std::string(), hdr); }

bool GTL_LoadShellHdrMem(std::string_view bytes, TLangHeader& hdr) { return ReadHeader(bytes, std::string(), hdr); }

void GTL_GetLangHeader(TLangHeader& hdr) { hdr = HeaderOf(Active()); }

bool GTL_SaveShell(const std::string& pathfile) { return GTL_SaveShell_2(State().active, pathfile); }

bool GTL_SaveShell_2(std::uint32_t shell, const std::string& pathfile) {
  const TLangShell* target = ShellAt(shell);
  if (target == nullptr || pathfile.empty()) return false;
  return TryWriteWholeFile(pathfile, SerializeLanguage(*target), 0600);
}

std::string GTL_SaveShellMem() { return SerializeLanguage(Active()); }

// One backup per shell number: a second call replaces the first. It is a full copy, so later edits
// do not reach it.
void GTL_BackupShell() { State().backups[State().active] = Active(); }

bool GTL_RestoreShell() {
  TEngine& e = State();
  const auto kept = e.backups.find(e.active);
  if (kept == e.backups.end()) return false;
  // Copied rather than moved, so the same backup can be restored again.
  Active() = kept->second;
  return true;
}

// Takes the lowest freed slot before growing the list: with shells 0, 1 and 2 and number 1 freed,
// the next one is 1 again. A number kept after its shell was freed may therefore come to name a
// different shell. The new shell is not activated.
std::uint32_t GTL_CreateNewShell() {
  TEngine& e = State();
  for (std::uint32_t i = 1; i < e.shells.size(); ++i) {
    if (!e.shells[i]) {
      e.shells[i] = std::make_unique<TLangShell>();
      return i;
    }
  }
  e.shells.push_back(std::make_unique<TLangShell>());
  return static_cast<std::uint32_t>(e.shells.size() - 1);
}

bool GTL_ActivateShell(std::uint32_t index) {
  if (ShellAt(index) == nullptr) return false;
  State().active = index;
  return true;
}

std::uint32_t GTL_GetActiveShell() { return State().active; }

bool GTL_FreeShell(std::uint32_t index) {
  TEngine& e = State();
  if (ShellAt(index) == nullptr) return false;
  // Dropped with the shell, or a later one given the same number could restore this one's
  // contents.
  e.backups.erase(index);
  if (index == 0) {
    *e.shells[0] = TLangShell();
    return true;
  }
  e.shells[index].reset();
  if (e.active == index) e.active = 0;
  return true;
}

// Every number except 0 becomes invalid, and all backups go. The window handlers stay installed.
void GTL_FreeAllShells() {
  TEngine& e = State();
  e.shells.clear();
  e.backups.clear();
  e.shells.push_back(std::make_unique<TLangShell>());
  e.active = 0;
}

// Counts live shells only, so it is no upper bound for their numbers: with 0 and 2 live and 1
// freed it gives 2.
std::uint32_t GTL_GetShellCount() {
  std::uint32_t count = 0;
  for (const auto& shell : State().shells)
    if (shell) ++count;
  return count;
}

std::string GTL_GetString(std::string_view secname, std::string_view fldname, const std::vector<std::string>& args,
                          int argc) {
  return GTL_SubstituteArgs(ValueOf(Active(), secname, fldname), args, argc);
}

// False leaves `result` untouched and means only that the shell is absent; a missing section or
// key gives true with an empty text.
bool GTL_GetString_2(std::uint32_t shell, std::string_view secname, std::string_view fldname,
                     const std::vector<std::string>& args, int argc, std::string& result) {
  const TLangShell* target = ShellAt(shell);
  if (target == nullptr) return false;
  result = GTL_SubstituteArgs(ValueOf(*target, secname, fldname), args, argc);
  return true;
}

std::int32_t GTL_GetListItemCount(std::uint32_t section, std::string_view fldname) {
  const TLangSection* s = SectionAt(section);
  if (s == nullptr) return 0;
  const TLangEntry* entry = FindEntry(Active(), s, fldname);
  return entry ? static_cast<std::int32_t>(SplitList(entry->value).size()) : 0;
}

std::string GTL_GetListItem(std::string_view secname, std::string_view fldname, std::uint32_t index) {
  std::string result;
  GTL_GetListItem_2(State().active, secname, fldname, index, result);
  return result;
}

// An index past the last item still gives true, with an empty `result`.
bool GTL_GetListItem_2(std::uint32_t shell, std::string_view secname, std::string_view fldname, std::uint32_t index,
                       std::string& result) {
  const TLangShell* target = ShellAt(shell);
  if (target == nullptr) return false;
  const std::vector<std::string> items = SplitList(ValueOf(*target, secname, fldname));
  result = index < items.size() ? items[index] : std::string();
  return true;
}

std::int32_t GTL_GetListItemIndex(std::string_view secname, std::string_view fldname, std::string_view item) {
  return GTL_GetListItemIndex_2(State().active, secname, fldname, item);
}

// Items are compared exactly, ASCII case included, unlike section names and keys. Of equal items
// the first is returned.
std::int32_t GTL_GetListItemIndex_2(std::uint32_t shell, std::string_view secname, std::string_view fldname,
                                    std::string_view item) {
  const TLangShell* target = ShellAt(shell);
  if (target == nullptr) return -1;
  const std::vector<std::string> items = SplitList(ValueOf(*target, secname, fldname));
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i] == item) return static_cast<std::int32_t>(i);
  return -1;
}

std::uint32_t GTL_GetSectionCount() { return static_cast<std::uint32_t>(Active().Count()); }

std::string GTL_GetSectionName(std::uint32_t index) {
  const TLangSection* s = SectionAt(index);
  return s ? s->name : std::string();
}

std::int32_t GTL_GetSectionIndex(std::string_view name) { return Active().IndexOf(name); }

std::uint32_t GTL_AddSection(std::string_view name) {
  TLangShell& shell = Active();
  const std::int32_t existing = shell.IndexOf(name);
  if (existing >= 0) return static_cast<std::uint32_t>(existing);
  return static_cast<std::uint32_t>(shell.Add(name));
}

// Later sections move down by one, so indexes held past this one must be taken again.
bool GTL_DeleteSection(std::uint32_t index) {
  TLangShell& shell = Active();
  if (index >= shell.Count()) return false;
  shell.RemoveAt(index);
  return true;
}

std::uint32_t GTL_GetValueCount(std::uint32_t section) {
  const TLangSection* s = SectionAt(section);
  return s ? static_cast<std::uint32_t>(s->Count()) : 0;
}

std::string GTL_GetValueName(std::uint32_t section, std::uint32_t value) {
  const TLangEntry* entry = EntryAt(section, value);
  return entry ? entry->key : std::string();
}

// Searches the section's own keys only, so a key that GTL_GetString finds through "$include" can
// give -1 here.
std::int32_t GTL_GetValueIndex(std::uint32_t section, std::string_view key) {
  const TLangSection* s = SectionAt(section);
  return s ? s->IndexOf(key) : -1;
}

std::string GTL_GetValue(std::uint32_t section, std::uint32_t value) {
  const TLangEntry* entry = EntryAt(section, value);
  return entry ? entry->value : std::string();
}

std::int32_t GTL_AddValue(std::uint32_t section, std::string_view name, std::string_view text) {
  TLangSection* s = SectionAt(section);
  if (s == nullptr || name.empty()) return -1;
  return static_cast<std::int32_t>(s->Set(name, std::string(text)));
}

bool GTL_DeleteValue(std::uint32_t section, std::uint32_t index) {
  TLangSection* s = SectionAt(section);
  if (s == nullptr || index >= s->Count()) return false;
  s->RemoveAt(index);
  return true;
}

// `drop` runs while the list is being compacted, so it must not read or edit this shell; the view
// it receives should not be kept after it returns.
std::size_t GTL_DeleteSectionsIf(const std::function<bool(std::string_view name)>& drop) {
  return Active().RemoveIf([&](const TLangSection& section) { return drop(section.name); });
}

std::size_t GTL_DeleteValuesIf(std::uint32_t section, const std::function<bool(std::string_view key)>& drop) {
  TLangSection* s = SectionAt(section);
  return s ? s->RemoveIf([&](const TLangEntry& entry) { return drop(entry.key); }) : 0;
}

// Only the text changes, so the key index needs no rebuilding and entry positions stay the same.
bool GTL_SetValueW(std::uint32_t section, std::uint32_t value, std::string_view text) {
  TLangSection* s = SectionAt(section);
  if (s == nullptr || value >= s->Count()) return false;
  s->ValueAt(value) = std::string(text);
  return true;
}

// The raw text "##1" is stored as "#1".
bool GTL_SetValueFromRawW(std::uint32_t section, std::uint32_t value, std::string_view raw) {
  return GTL_SetValueW(section, value, DecodeRaw(raw));
}

std::vector<std::string> GTL_GetSectionKeys(std::string_view secname) {
  std::vector<std::string> keys;
  if (const TLangSection* s = Active().Find(secname))
    for (const TLangEntry& entry : s->Entries()) keys.push_back(entry.key);
  return keys;
}

// Replaces both handlers together; passing an empty function removes that one.
void GTL_SetWindowHandlers(std::function<bool(void* form)> updateMe, std::function<void()> updateAll) {
  State().updateMe = std::move(updateMe);
  State().updateAll = std::move(updateAll);
}

bool GTL_UpdateMe(void* form) {
  const auto& handler = State().updateMe;
  return handler ? handler(form) : false;
}

void GTL_UpdateAll() {
  if (const auto& handler = State().updateAll) handler();
}

// Reading and writing the language-file form.
#include "platform/translation/lang_file.h"

#include "basics/ascii_text.h"
#include "platform/textconv/utf.h"

namespace tvx::translation {
namespace {

// Turns the text of a language file into sections of ordered entries, and back. ParseLanguage
// checks the encoding, walks the lines and looks up names and keys through IndexOf, so that a
// repeated section is continued and a repeated key overwritten. Merge lays one shell over another
// by the same lookups. Values go through DecodeRaw on reading and EncodeRaw on writing, while the
// byte-order mark is dropped on reading and written first by SerializeLanguage.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Calls line(text) for every line, whatever its ending.
template <class F> void ForEachLine(std::string_view text, F&& line) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    line(text.substr(start, end - start));
    // CR LF counts as one line end; otherwise each such pair would add an empty line.
    if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
    start = end + 1;
  }
}

} // namespace

// A linear search in which the first match wins.
std::int32_t TLangSection::IndexOf(std::string_view key) const {
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (SameAsciiText(entries[i].key, key)) return static_cast<std::int32_t>(i);
  return -1;
}

std::int32_t TLangShell::IndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < sections.size(); ++i)
    if (SameAsciiText(sections[i].name, name)) return static_cast<std::int32_t>(i);
  return -1;
}

// The pointer leads into the sections vector, so adding a section, as Merge may do, can make it
// invalid.
const TLangSection* TLangShell::Find(std::string_view name) const {
  const std::int32_t index = IndexOf(name);
  return index < 0 ? nullptr : &sections[static_cast<std::size_t>(index)];
}

// On a shared key the value of the part wins, but the entry keeps its place and the spelling of
// its key here. New keys and sections go to the end. The part's contents are moved out, so it
// should not be read afterwards.
void TLangShell::Merge(TLangShell&& part) {
  for (TLangSection& section : part.sections) {
    const std::int32_t index = IndexOf(section.name);
    if (index < 0) {
      sections.push_back(std::move(section));
      continue;
    }
    TLangSection& target = sections[static_cast<std::size_t>(index)];
    for (TLangEntry& entry : section.entries) {
      const std::int32_t at = target.IndexOf(entry.key);
      if (at < 0)
        target.entries.push_back(std::move(entry));
      else
        target.entries[static_cast<std::size_t>(at)].value = std::move(entry.value);
    }
  }
}

std::string DecodeRaw(std::string_view raw) {
  std::string out;
  out.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    out += raw[i];
    // Pairs are taken from the left: "###" gives "##", one "#" from the pair and one from the
    // single sign.
    if (raw[i] == '#' && i + 1 < raw.size() && raw[i + 1] == '#') ++i;
  }
  return out;
}

// Doubling each "#" makes DecodeRaw give back exactly the same text.
std::string EncodeRaw(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    out += c;
    if (c == '#') out += '#';
  }
  return out;
}

std::vector<std::string> SplitList(std::string_view value) {
  std::vector<std::string> items;
  std::size_t start = 0;
  // "a;;b;" gives "a", "" and "b": an empty item in the middle stays. An empty value gives no
  // items.
  while (start < value.size()) {
    std::size_t end = value.find(';', start);
    if (end == std::string_view::npos) end = value.size();
    items.emplace_back(value.substr(start, end - start));
    start = end + 1;
  }
  return items;
}

std::optional<TLangShell> ParseLanguage(std::string_view bytes, bool requireHead) {
  if (bytes.substr(0, kBom.size()) == kBom) bytes.remove_prefix(kBom.size());
  if (!textconv::IsValidUtf8(bytes)) return std::nullopt;
  TLangShell shell;
  std::size_t current = 0;
  bool ok = true;
  ForEachLine(bytes, [&](std::string_view line) {
    // ForEachLine cannot be stopped, so after a bad line the remaining ones are passed over here.
    if (!ok) return;
    // Fragments joined into one resource may each begin with a byte-order mark.
    if (line.substr(0, kBom.size()) == kBom) line.remove_prefix(kBom.size());
    const std::string_view trimmed = TrimBlanksAndTabs(line);
    if (trimmed.empty()) return;
    if (trimmed.front() == '[') {
      // The size test refuses "[]", a section without a name.
      if (trimmed.back() != ']' || trimmed.size() < 3) {
        ok = false;
        return;
      }
      const std::string_view name = TrimBlanksAndTabs(trimmed.substr(1, trimmed.size() - 2));
      // A repeated section continues the earlier one.
      const std::int32_t existing = shell.IndexOf(name);
      if (existing >= 0) {
        // The section is remembered by index because a later push_back may move the sections in
        // memory.
        current = static_cast<std::size_t>(existing);
      } else {
        current = shell.sections.size();
        shell.sections.push_back(TLangSection{std::string(name), {}});
      }
      return;
    }
    // The first "=" divides the line, so a value may contain more of them. The value comes from
    // the untrimmed line and keeps its blanks: "A = b=c" gives the key "A" and the value " b=c".
    const std::size_t eq = line.find('=');
    const std::string_view key = TrimBlanksAndTabs(line.substr(0, eq == std::string_view::npos ? 0 : eq));
    if (eq == std::string_view::npos || key.empty() || shell.sections.empty()) {
      ok = false;
      return;
    }
    TLangSection& section = shell.sections[current];
    std::string value = DecodeRaw(line.substr(eq + 1));
    const std::int32_t at = section.IndexOf(key);
    // A repeated key takes the later value at its first position.
    if (at >= 0)
      section.entries[static_cast<std::size_t>(at)].value = std::move(value);
    else
      section.entries.push_back(TLangEntry{std::string(key), std::move(value)});
  });
  if (!ok) return std::nullopt;
  if (requireHead && (shell.sections.empty() || !SameAsciiText(shell.sections.front().name, "HEAD")))
    return std::nullopt;
  return shell;
}

std::string SerializeLanguage(const TLangShell& shell) {
  std::string out(kBom);
  for (const TLangSection& section : shell.sections) {
    out += '[';
    out += section.name;
    out += "]\r\n";
    for (const TLangEntry& entry : section.entries) {
      out += entry.key;
      out += '=';
      // Each line-break character becomes one blank, so CR LF turns into two; such a value does
      // not read back unchanged.
      for (char c : EncodeRaw(entry.value)) out += (c == '\r' || c == '\n') ? ' ' : c;
      out += "\r\n";
    }
    out += "\r\n\r\n";
  }
  return out;
}

} // namespace tvx::translation

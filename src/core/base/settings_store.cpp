// The settings file: an INI store that keeps every line it does not change, and the base of the settings object.
#include "core/base/settings_store.h"

#include "core/base/settings_codepage.h"
#include "core/basics/ascii_text.h"
#include "core/basics/date_time.h"
#include "core/basics/whole_file.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <istream>
#include <iterator>
#include <ostream>
#include <sstream>

namespace {

// Decimal with an optional sign, or hexadecimal after "$" or "0x", as the platform's reader took them.
bool ParseInt64(std::string_view text, int64_t& out) {
  text = TrimControl(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  if (!text.empty() && text.front() == '$') {
    base = 16;
    text.remove_prefix(1);
  } else if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  // A lone sign or a bare "$" ends here. "0x" alone is too short to count as a prefix, so it is
  // parsed as decimal and fails at the "x".
  if (text.empty()) return false;
  uint64_t value = 0;
  // For an unsigned target from_chars takes no sign, so a second one ("--5") is an error. The end
  // check refuses a number with a tail: "1x" stops at the "x".
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  // The bound keeps the casts and the negation below within int64_t. It is looser than 32 bits on
  // purpose of range only: 4294967296 passes here and is turned down by the callers' own limits.
  if (value > (uint64_t{1} << 32)) return false;
  out = negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value);
  return true;
}

// The settings file's bytes; a file that cannot be read raises ESettingsFileError.
std::string ReadSettingsFile(const std::string& path) {
  try {
    return ReadWholeFile(path, kSettingsFileLimit);
  } catch (const EFileTooLarge& e) {
    // Handlers are tried in order, so the size case stands ahead of the general one and gets the
    // message that names the limit. Refusal() carries the typed reason on.
    throw ESettingsFileError(SettingsFileTooLarge(path), e.Refusal());
  } catch (const EFileError& e) {
    throw ESettingsFileError("Cannot read the settings file: " + e.Message(), e.Refusal());
  }
}

// The stream's bytes from its start; one byte past the limit shows a stream too large for
// settings, which is not read further.
std::string ReadStreamWhole(std::istream& stream) {
  // An earlier read to the end leaves the fail bit set, and seekg does nothing on a failed stream,
  // so the state is cleared first.
  stream.clear();
  stream.seekg(0);
  std::string bytes;
  constexpr std::size_t kChunk = 65536;
  char chunk[kChunk];
  // The last, short read sets the fail bit although it delivered bytes, so the loop goes by
  // gcount() and not by the stream's state. Since the size is checked before each chunk, at most
  // 65536 bytes past the limit are held.
  while (bytes.size() <= kSettingsFileLimit && stream.read(chunk, kChunk).gcount() > 0)
    bytes.append(chunk, static_cast<std::size_t>(stream.gcount()));
  // Reaching the end sets the eof and fail bits as a matter of course; only the bad bit tells of a
  // real read error.
  if (stream.bad()) throw ESettingsFileError("Cannot read the settings stream");
  if (bytes.size() > kSettingsFileLimit) throw ESettingsFileError(SettingsFileTooLarge("The settings stream"));
  return bytes;
}

} // namespace

std::string SettingsFileTooLarge(const std::string& what) {
  // Shifting by 20 turns bytes into whole megabytes: 4194304 gives "4 MB".
  return what + " is larger than " + std::to_string(kSettingsFileLimit >> 20) +
         " MB, far more than any settings hold: it is not read";
}

double SafeIniStrToFloat(std::string_view text) {
  text = TrimControl(text);
  // from_chars does not accept a leading plus, so "+2.5" is handed over as "2.5".
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return 0;
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars reads the words "inf" and "nan" as numbers, hence the test for a finite value.
  // "2,5" stops at the comma and gives 0, not 2.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return 0;
  return value;
}

std::string SafeIniFloatToStr(double value) {
  char buffer[64];
  // to_chars does not consult the locale. Fifteen digits drop the noise of binary fractions, so
  // 0.1 + 0.2 is written as "0.3"; the price is that the last bits of a double may not survive a
  // write and a read.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  if (ec != std::errc()) return "0";
  return std::string(buffer, end);
}

// ---- TDBSafeMemIniFile ----

TDBSafeMemIniFile::TDBSafeMemIniFile(std::string path) : FFileName(std::move(path)) {
  // The parameter has been moved from by now, so the body must use FFileName. When there is no
  // such file the object stays empty but keeps the name, and UpdateFile() can create it.
  if (std::filesystem::exists(FFileName)) SetBytes(ReadSettingsFile(FFileName));
}

namespace {
// A section of at most this many lines is searched line by line: most sections are that small,
// and a scan of a few lines costs less than an index of their own.
constexpr std::size_t kScannedLines = 8;
} // namespace

// Keeps the index in step with Lines in three stages: none up to eight lines, a full build at the
// ninth, a single insert for each line after that.
void TDBSafeMemIniFile::TSection::Add(TLine line) {
  Lines.push_back(std::move(line));
  if (Lines.size() <= kScannedLines) return;
  // The eight lines before this one were never put into the index, so inserting only the new one
  // would leave them out of reach.
  if (Lines.size() == kScannedLines + 1) return Reindex();
  const std::string& key = Lines.back().Key;
  if (key.empty()) return;
  // The index holds positions and reads the key text back through the callback, so the line must
  // already be in Lines. A repeated key must leave the first line's position in place, as Find
  // promises that one.
  Keys.Insert(key, static_cast<uint32_t>(Lines.size() - 1),
              [this](uint32_t i) -> std::string_view { return Lines[i].Key; });
}

// Needed whenever lines are removed, since the positions of all later ones shift. Going from front
// to back puts the first of several equal keys in first.
void TDBSafeMemIniFile::TSection::Reindex() {
  Keys.Clear();
  // A section that has shrunk to eight lines goes back to having no index, which is what Find
  // expects at that size.
  if (Lines.size() <= kScannedLines) return;
  const auto keyAt = [this](uint32_t i) -> std::string_view { return Lines[i].Key; };
  for (std::size_t i = 0; i < Lines.size(); ++i)
    if (!Lines[i].Key.empty()) Keys.Insert(Lines[i].Key, static_cast<uint32_t>(i), keyAt);
}

const TDBSafeMemIniFile::TLine* TDBSafeMemIniFile::TSection::Find(std::string_view key) const {
  // This limit must be the same as in Add and Reindex; with a different one Find could consult an
  // index that was never filled.
  if (Lines.size() <= kScannedLines) {
    // The empty-key test keeps comments and stray text from matching a lookup of "".
    for (const TLine& line : Lines)
      if (!line.Key.empty() && SameAsciiText(line.Key, key)) return &line;
    return nullptr;
  }
  const uint32_t at = Keys.Find(key, [this](uint32_t i) -> std::string_view { return Lines[i].Key; });
  return at == TFoldedIndex::kAbsent ? nullptr : &Lines[at];
}

TDBSafeMemIniFile::TLine* TDBSafeMemIniFile::TSection::Find(std::string_view key) {
  // The const removed here was added by the cast inside: this overload runs on a section that is
  // not const, so its lines may be changed.
  return const_cast<TLine*>(static_cast<const TSection*>(this)->Find(key));
}

void TDBSafeMemIniFile::SetBytes(std::string_view bytes) {
  FSections.clear();
  FSectionIndex.Clear();
  FPreamble.clear();
  // Points into FSections, which may move its elements when it grows. Sections are added only at a
  // header line, and there the pointer is set anew.
  TSection* current = nullptr;
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t end = bytes.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = TrimControl(bytes.substr(pos, end - pos));
    pos = end;
    // Takes at most one CR and then one LF, so CR LF, a lone CR and a lone LF each end one line.
    if (pos < bytes.size() && bytes[pos] == '\r') ++pos;
    if (pos < bytes.size() && bytes[pos] == '\n') ++pos;
    // Blank lines are not stored. Bytes() puts one after the preamble and after each section
    // instead, so the spacing of a file is evened out at its first save.
    if (line.empty()) continue;
    // One character cannot be both brackets, so a matching line has at least two and size() - 2
    // cannot wrap. "[]" names a section with an empty name.
    if (line.front() == '[' && line.back() == ']') {
      current = &SectionNamed(TrimControl(line.substr(1, line.size() - 2)));
      continue;
    }
    size_t eq = line.find('=');
    // The semicolon is tested as well as "=", so that ";k=1" stays a comment and does not become a
    // key.
    if (line.front() == ';' || eq == std::string_view::npos || eq == 0) {
      // Such a line has its whole text in Value and an empty Raw; Bytes() then writes Value alone,
      // without "=".
      TLine other{"", std::string(line), {}};
      current ? current->Add(std::move(other)) : FPreamble.push_back(std::move(other));
      continue;
    }
    // "Foreign = 1" gives the key "Foreign", the value " 1" with its space, and the whole line as
    // Raw, from which the spacing around "=" is restored on output.
    TLine key{std::string(TrimControl(line.substr(0, eq))), std::string(line.substr(eq + 1)), std::string(line)};
    current ? current->Add(std::move(key)) : FPreamble.push_back(std::move(key));
  }
}

std::string TDBSafeMemIniFile::Bytes() const {
  auto appendLines = [](std::string& out, const std::vector<TLine>& lines) {
    for (const TLine& line : lines) {
      // A non-empty Raw means the value has not been written since the load, so the line goes out
      // as it was read. Otherwise it is put together from Key and Value.
      if (!line.Raw.empty()) {
        out += line.Raw;
        out += "\r\n";
        continue;
      }
      if (!line.Key.empty()) {
        out += line.Key;
        out += '=';
      }
      out += line.Value;
      out += "\r\n";
    }
  };
  std::string out;
  if (!FPreamble.empty()) {
    appendLines(out, FPreamble);
    out += "\r\n";
  }
  for (const TSection& section : FSections) {
    out += "[" + section.Name + "]\r\n";
    appendLines(out, section.Lines);
    out += "\r\n";
  }
  return out;
}

void TDBSafeMemIniFile::SetText(std::string_view text) { SetBytes(Utf8ToSettingsBytes(text)); }

std::string TDBSafeMemIniFile::Text() const { return SettingsBytesToUtf8(Bytes()); }

void TDBSafeMemIniFile::UpdateFile() const {
  // Objects made without a path, such as the one in SaveToBytes, have no file to write to.
  if (FFileName.empty()) throw ESettingsFileError("The settings file has no name");
  try {
    WriteWholeFile(FFileName, Bytes(), 0600);
  } catch (const EFileError& e) {
    throw ESettingsFileError("Cannot write the settings file: " + e.Message(), e.Refusal());
  }
}

const TDBSafeMemIniFile::TSection* TDBSafeMemIniFile::FindSection(std::string_view name) const {
  const uint32_t at = FSectionIndex.Find(name, [this](uint32_t i) -> std::string_view { return FSections[i].Name; });
  return at == TFoldedIndex::kAbsent ? nullptr : &FSections[at];
}

TDBSafeMemIniFile::TSection* TDBSafeMemIniFile::FindSection(std::string_view name) {
  return const_cast<TSection*>(static_cast<const TDBSafeMemIniFile*>(this)->FindSection(name));
}

// The reference is good only until the next section is added or erased, as either can move the
// elements of FSections.
TDBSafeMemIniFile::TSection& TDBSafeMemIniFile::SectionNamed(std::string_view name) {
  if (TSection* found = FindSection(name)) return *found;
  FSections.push_back(TSection{std::string(name), {}, {}});
  // Comes after the push, so that the position handed over already leads the callback to the new
  // section's name.
  FSectionIndex.Insert(FSections.back().Name, static_cast<uint32_t>(FSections.size() - 1),
                       [this](uint32_t i) -> std::string_view { return FSections[i].Name; });
  return FSections.back();
}

void TDBSafeMemIniFile::ReindexSections() {
  FSectionIndex.Clear();
  const auto nameAt = [this](uint32_t i) -> std::string_view { return FSections[i].Name; };
  for (std::size_t i = 0; i < FSections.size(); ++i)
    FSectionIndex.Insert(FSections[i].Name, static_cast<uint32_t>(i), nameAt);
}

// Null means that the key is absent. A key with nothing after "=" gives a pointer to an empty
// string, and the readers rely on that difference.
const std::string* TDBSafeMemIniFile::FindRaw(std::string_view section, std::string_view key) const {
  const TSection* s = FindSection(section);
  const TLine* line = s ? s->Find(key) : nullptr;
  return line ? &line->Value : nullptr;
}

void TDBSafeMemIniFile::WriteRaw(std::string_view section, std::string_view key, std::string value) {
  TSection& s = SectionNamed(section);
  if (TLine* line = s.Find(key)) {
    line->Value = std::move(value);
    // Without this Bytes() would go on writing the old line. The rebuilt line keeps the key's
    // spelling from the file: "View=1" written through "view" becomes "View=0".
    line->Raw.clear();
    return;
  }
  s.Add(TLine{std::string(key), std::move(value), {}});
}

bool TDBSafeMemIniFile::SectionExists(std::string_view section) const { return FindSection(section) != nullptr; }

bool TDBSafeMemIniFile::ValueExists(std::string_view section, std::string_view key) const {
  return FindRaw(section, key) != nullptr;
}

std::vector<std::string> TDBSafeMemIniFile::ReadSections() const {
  std::vector<std::string> names;
  for (const TSection& section : FSections) names.push_back(section.Name);
  return names;
}

std::vector<std::string> TDBSafeMemIniFile::ReadSection(std::string_view section) const {
  std::vector<std::string> keys;
  if (const TSection* s = FindSection(section))
    for (const TLine& line : s->Lines)
      if (!line.Key.empty()) keys.push_back(line.Key);
  return keys;
}

void TDBSafeMemIniFile::EraseSection(std::string_view section) {
  const TSection* s = FindSection(section);
  if (!s) return;
  // The pointer's distance from the start of the vector is the section's position. Erasing moves
  // each later section down by one, so the index has to be rebuilt.
  FSections.erase(FSections.begin() + (s - FSections.data()));
  ReindexSections();
}

void TDBSafeMemIniFile::DeleteKey(std::string_view section, std::string_view key) {
  TSection* s = FindSection(section);
  const TLine* line = s ? s->Find(key) : nullptr;
  if (!line) return;
  // Only the first line of the key goes. If the key is repeated, the next line with it becomes the
  // one that is read.
  s->Lines.erase(s->Lines.begin() + (line - s->Lines.data()));
  s->Reindex();
}

std::string TDBSafeMemIniFile::ReadString(std::string_view section, std::string_view key,
                                          std::string_view defaultValue) const {
  const std::string* raw = FindRaw(section, key);
  // The default is the program's own UTF-8 text already, so only a stored value is converted.
  if (!raw) return std::string(defaultValue);
  return SettingsBytesToUtf8(*raw);
}

void TDBSafeMemIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  // A line break would end the key's line and start a stray one; such values are escaped by the
  // callers, and anything left is cut at the break rather than split into a second key.
  std::string bytes = Utf8ToSettingsBytes(value);
  // Cut after the conversion, on the bytes that will be stored: "a", CR, LF, "b" is kept as "a".
  size_t br = bytes.find_first_of("\r\n");
  if (br != std::string::npos) bytes.resize(br);
  WriteRaw(section, key, std::move(bytes));
}

int32_t TDBSafeMemIniFile::ReadInteger(std::string_view section, std::string_view key, int32_t defaultValue) const {
  const std::string* raw = FindRaw(section, key);
  int64_t value = 0;
  // ParseInt64 lets numbers up to 2^32 through, so the narrower range is checked before the cast:
  // 3000000000 gives the default.
  if (!raw || !ParseInt64(*raw, value) || value < INT32_MIN || value > INT32_MAX) return defaultValue;
  return static_cast<int32_t>(value);
}

void TDBSafeMemIniFile::WriteInteger(std::string_view section, std::string_view key, int32_t value) {
  WriteRaw(section, key, std::to_string(value));
}

uint32_t TDBSafeMemIniFile::ReadCardinal(std::string_view section, std::string_view key, uint32_t defaultValue) const {
  const std::string* raw = FindRaw(section, key);
  int64_t value = 0;
  // The range spans both the signed and the unsigned 32-bit forms. The cast wraps negative
  // numbers, so -1 and 4294967295 read as the same value.
  if (!raw || !ParseInt64(*raw, value) || value < INT32_MIN || value > UINT32_MAX) return defaultValue;
  return static_cast<uint32_t>(value);
}

void TDBSafeMemIniFile::WriteCardinal(std::string_view section, std::string_view key, uint32_t value) {
  // As a signed 32-bit number, the way older versions wrote such keys and can read them back.
  WriteRaw(section, key, std::to_string(static_cast<int32_t>(value)));
}

bool TDBSafeMemIniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
  // The default travels as 1 or 0, so a missing key and malformed text both come back as the
  // caller's default.
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TDBSafeMemIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteRaw(section, key, value ? "1" : "0");
}

double TDBSafeMemIniFile::ReadFloat(std::string_view section, std::string_view key, double defaultValue) const {
  const std::string* raw = FindRaw(section, key);
  // Blank text has to be caught here, because SafeIniStrToFloat would turn it into 0 instead of
  // the default.
  if (!raw || TrimControl(*raw).empty()) return defaultValue;
  return SafeIniStrToFloat(*raw);
}

void TDBSafeMemIniFile::WriteFloat(std::string_view section, std::string_view key, double value) {
  WriteRaw(section, key, SafeIniFloatToStr(value));
}

// ---- TAppSettingsBase ----

void TAppSettingsBase::LoadFromFile(const std::string& path) {
  if (!std::filesystem::exists(path)) return;
  // The file is read and parsed in full before DoLoad sees it, so a refused file raises while the
  // settings are still untouched.
  TDBSafeMemIniFile ini(path);
  DoLoad(ini);
}

void TAppSettingsBase::SaveToFile(const std::string& path) {
  // Loading the existing file first is what preserves the lines the settings do not write. If that
  // read fails, the exception leaves before UpdateFile() and the file is not replaced.
  TDBSafeMemIniFile ini(path);
  SaveToIni(ini);
  ini.UpdateFile();
}

void TAppSettingsBase::SaveToIni(TDBSafeMemIniFile& ini) {
  // Written before the settings so that "HEAD" comes first in a new file; in an existing one it
  // stays where it was.
  if (FIncludeHeader) DoWriteHeader(ini);
  DoSave(ini);
}

std::string TAppSettingsBase::SaveToBytes() {
  TDBSafeMemIniFile ini;
  SaveToIni(ini);
  return ini.Bytes();
}

void TAppSettingsBase::LoadFromBytes(std::string_view bytes) {
  if (bytes.size() > kSettingsFileLimit) throw ESettingsFileError(SettingsFileTooLarge("The settings text"));
  TDBSafeMemIniFile ini;
  ini.SetBytes(bytes);
  DoLoad(ini);
}

void TAppSettingsBase::LoadFromStream(std::istream& stream) { LoadFromBytes(ReadStreamWhole(stream)); }

void TAppSettingsBase::SaveToStream(std::ostream& stream) {
  std::string bytes = SaveToBytes();
  stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!stream) throw ESettingsFileError("Cannot write the settings stream");
}

std::vector<std::string> TAppSettingsBase::AsStrings() {
  std::string text = AsString();
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find("\r\n", pos);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(pos, end - pos));
    // Skips the CR LF. After a last line without one, pos lands past the end, which also stops the
    // loop.
    pos = end + 2;
  }
  return lines;
}

void TAppSettingsBase::FromStrings(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  FromString(text);
}

std::string TAppSettingsBase::AsString() { return SettingsBytesToUtf8(SaveToBytes()); }

void TAppSettingsBase::FromString(std::string_view text) { LoadFromBytes(Utf8ToSettingsBytes(text)); }

void TAppSettingsBase::DoWriteHeader(TDBSafeMemIniFile& ini) {
  TDateTime now = Now();
  TDateParts date = DecodeDate(now);
  TTimeParts time = DecodeTime(now);
  auto two = [](int value) { return std::string(value < 10 ? "0" : "") + std::to_string(value); };
  ini.WriteString("HEAD", "CreationDateTime",
                  std::to_string(date.Year) + "-" + two(date.Month) + "-" + two(date.Day) + " " + two(time.Hour) + ":" +
                      two(time.Minute) + ":" + two(time.Second));
}

namespace {

// The program's text is UTF-8; the escapes are the CP1250 bytes 0xFA, 0xFB, 0xF7, 0xF9, that is
// the characters ú (U+00FA), ű (U+0171), ÷ (U+00F7) and ů (U+016F).
struct TEscape {
  char Plain;
  const char* Escaped;
};
// Each escape is two bytes long in UTF-8, and DecodeSpecialChars counts on that. Escaping the
// space also lets blanks at the end of a value survive the trimming of lines in SetBytes.
constexpr TEscape kEscapes[] = {{'\n', "\xC3\xBA"}, {'\r', "\xC5\xB1"}, {' ', "\xC3\xB7"}, {'"', "\xC5\xAF"}};

} // namespace

std::string TAppSettingsBase::EncodeSpecialChars(std::string_view value) {
  std::string out;
  out.reserve(value.size() * 2);
  // Going byte by byte is enough: the characters looked for are ASCII, and no byte of a longer
  // UTF-8 sequence is.
  for (char c : value) {
    const TEscape* hit = nullptr;
    for (const TEscape& e : kEscapes)
      if (e.Plain == c) hit = &e;
    if (hit)
      out += hit->Escaped;
    else
      out += c;
  }
  return out;
}

std::string TAppSettingsBase::DecodeSpecialChars(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  size_t i = 0;
  while (i < value.size()) {
    const TEscape* hit = nullptr;
    // At the last byte substr gives a view of one byte, which equals none of the two-byte escapes,
    // so a lone trailing byte is copied as it is.
    for (const TEscape& e : kEscapes)
      if (value.substr(i, 2) == e.Escaped) hit = &e;
    if (hit) {
      out += hit->Plain;
      i += 2;
    } else {
      out += value[i++];
    }
  }
  return out;
}

void TAppSettingsBase::EnsureIntegralRange(int32_t& value, int32_t min, int32_t max) {
  // With 0 to 2 allowed, 7 becomes 0 and not 2. The bounds themselves are accepted.
  if (value < min || value > max) value = min;
}

void TAppSettingsBase::EnsureIntegralRange(uint32_t& value, uint32_t min, uint32_t max) {
  if (value < min || value > max) value = min;
}

void TAppSettingsBase::EnsureIntegralExponentialRange(int32_t& value, int32_t min, int32_t max) {
  // Only evenness is tested, so 6 is kept within 0 to 10 while 3 becomes 0. The minimum is not
  // tested itself: an odd one is still what a rejected value becomes.
  if (value < min || value > max || value % 2 != 0) value = min;
}

void TAppSettingsBase::EnsureIntegralExponentialRange(uint32_t& value, uint32_t min, uint32_t max) {
  if (value < min || value > max || value % 2 != 0) value = min;
}

// The settings file: an INI store that keeps every line it does not change, and the base of the settings object.
#pragma once

#include "core/basics/exceptions.h"
#include "core/basics/folded_index.h"
#include "core/basics/whole_file.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

// A settings file that could not be read or written; the file's typed reason (Refusal()) when
// the file itself was refused.
TVX_DECLARE_EXCEPTION(ESettingsFileError, EFileError)

// The largest settings file (or settings archive) read. A real one holds some tens of kilobytes;
// one far larger is refused before it is read (by its size, and by a reading that stops past the
// limit), and the file stays as it is.
inline constexpr std::size_t kSettingsFileLimit = std::size_t{4} << 20;

// The message of a settings file or archive of more than kSettingsFileLimit bytes, naming `what`.
std::string SettingsFileTooLarge(const std::string& what);

// Parses a number whose decimal separator is "."; text that is not a number gives 0.
double SafeIniStrToFloat(std::string_view text);
// The general decimal form with at most 15 significant digits and "." as separator (23, 0.07).
std::string SafeIniFloatToStr(double value);
// A key of a numbered series: `key` followed by n ("ImageFile2").
inline std::string NumberedKey(std::string_view key, int n) { return std::string(key) + std::to_string(n); }

// An INI file held in memory.
//
// The file is CP1250 text with CR LF line ends. The content is kept as the file's own bytes, so a
// save changes nothing but the keys written through this object: every other section, key and
// comment stays where it was, byte for byte. Values cross into the program as UTF-8. Sections and
// keys are matched without regard to letter case (a repeated section goes on the first one, a
// repeated key reads as its first line), through indexes made once per load, so that a lookup
// costs the same in a file of any size; new sections and keys are appended in the order in which
// they are first written. Floating-point values use "." whatever the locale.
class TDBSafeMemIniFile {
public:
  TDBSafeMemIniFile() = default;
  // Made on a path: the existing file, if any, is loaded at once.
  explicit TDBSafeMemIniFile(std::string path);

  const std::string& FileName() const { return FFileName; }

  // The whole file as bytes (CP1250, CR LF), and back.
  void SetBytes(std::string_view bytes);
  std::string Bytes() const;
  // The whole file as UTF-8 text (CR LF), and back.
  void SetText(std::string_view text);
  std::string Text() const;
  // Writes the content to FileName() whole or not at all, readable by the user only.
  void UpdateFile() const;

  bool SectionExists(std::string_view section) const;
  bool ValueExists(std::string_view section, std::string_view key) const;
  std::vector<std::string> ReadSections() const;
  std::vector<std::string> ReadSection(std::string_view section) const;
  void EraseSection(std::string_view section);
  void DeleteKey(std::string_view section, std::string_view key);

  std::string ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const;
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  // A value that is not a decimal (or $/0x hexadecimal) 32-bit integer reads as the default.
  int32_t ReadInteger(std::string_view section, std::string_view key, int32_t defaultValue) const;
  void WriteInteger(std::string_view section, std::string_view key, int32_t value);
  // An unsigned key: a stored negative number counts as its 32-bit two's complement, and a value
  // above 2147483647 is written as that negative number.
  uint32_t ReadCardinal(std::string_view section, std::string_view key, uint32_t defaultValue) const;
  void WriteCardinal(std::string_view section, std::string_view key, uint32_t value);
  // Written as 1 and 0; any integer other than 0 reads as true.
  bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;
  void WriteBool(std::string_view section, std::string_view key, bool value);
  // An empty or blank value gives the default; any other text goes through SafeIniStrToFloat.
  double ReadFloat(std::string_view section, std::string_view key, double defaultValue) const;
  void WriteFloat(std::string_view section, std::string_view key, double value);

private:
  struct TLine {
    std::string Key;   // empty for a line that is not a key (comment, stray text)
    std::string Value; // CP1250 bytes; the whole line for a line that is not a key
    std::string Raw;   // the line as the file had it, until the value is written
  };
  struct TSection {
    std::string Name;
    std::vector<TLine> Lines;
    TFoldedIndex Keys; // the first line of each key, in a section of more than a few lines

    void Add(TLine line);
    void Reindex();
    // The first line of the key, null when none.
    TLine* Find(std::string_view key);
    const TLine* Find(std::string_view key) const;
  };

  const TSection* FindSection(std::string_view name) const;
  TSection* FindSection(std::string_view name);
  // The section of that name, added at the end when there is none.
  TSection& SectionNamed(std::string_view name);
  void ReindexSections();
  const std::string* FindRaw(std::string_view section, std::string_view key) const;
  void WriteRaw(std::string_view section, std::string_view key, std::string value);

  std::string FFileName;
  std::vector<TLine> FPreamble; // lines before the first section, kept as they were
  std::vector<TSection> FSections;
  TFoldedIndex FSectionIndex; // the position of each section in FSections
};

// The base of the settings object: persistence as a file, a byte stream and text, the value
// escaping for multi-line texts, the header and the range clamps used while loading.
class TAppSettingsBase {
public:
  TAppSettingsBase() = default;
  virtual ~TAppSettingsBase() = default;
  TAppSettingsBase(const TAppSettingsBase&) = delete;
  TAppSettingsBase& operator=(const TAppSettingsBase&) = delete;

  bool IncludeHeader() const { return FIncludeHeader; }
  void SetIncludeHeader(bool value) { FIncludeHeader = value; }

  // A missing file is not an error: every setting keeps its value. A file that cannot be read (or
  // that is not a regular file, or holds more than kSettingsFileLimit bytes) raises
  // ESettingsFileError and changes nothing; so do bytes of more than kSettingsFileLimit given to
  // the loaders of a stream or a text.
  virtual void LoadFromFile(const std::string& path);
  // Rewrites only the keys the settings write; the file is replaced whole or not at all.
  virtual void SaveToFile(const std::string& path);
  // The stream holds exactly the bytes of a settings file.
  virtual void LoadFromStream(std::istream& stream);
  virtual void SaveToStream(std::ostream& stream);
  // The settings file's text (UTF-8), one item per line.
  virtual std::vector<std::string> AsStrings();
  virtual void FromStrings(const std::vector<std::string>& lines);
  // The settings file's text (UTF-8), lines joined by CR LF.
  virtual std::string AsString();
  virtual void FromString(std::string_view text);

  // Line feed, carriage return, space and double quote as the CP1250 bytes 0xFA, 0xFB, 0xF7,
  // 0xF9 (ú, ű, ÷, ů in the program's UTF-8 text), so that the value stays one INI line.
  static std::string EncodeSpecialChars(std::string_view value);
  static std::string DecodeSpecialChars(std::string_view value);

  // A value below min or above max becomes min (not the nearer bound).
  static void EnsureIntegralRange(int32_t& value, int32_t min, int32_t max);
  static void EnsureIntegralRange(uint32_t& value, uint32_t min, uint32_t max);
  // As EnsureIntegralRange, and an odd value becomes min too.
  static void EnsureIntegralExponentialRange(int32_t& value, int32_t min, int32_t max);
  static void EnsureIntegralExponentialRange(uint32_t& value, uint32_t min, uint32_t max);

protected:
  virtual void DoLoad(const TDBSafeMemIniFile& ini) = 0;
  virtual void DoSave(TDBSafeMemIniFile& ini) = 0;
  // The section "HEAD" with "CreationDateTime", the local time of the save.
  virtual void DoWriteHeader(TDBSafeMemIniFile& ini);
  // Header (when asked for) and every setting, into an INI object.
  void SaveToIni(TDBSafeMemIniFile& ini);
  // The bytes a save into an empty file gives.
  std::string SaveToBytes();
  void LoadFromBytes(std::string_view bytes);

private:
  bool FIncludeHeader = true;
};

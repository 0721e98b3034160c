// Requests as lists of named text items: the sender's TRequest, written as "name=value" lines,
// and the receiver's TPostArray with its typed getters.
#pragma once

#include "core/basics/ascii_text.h"
#include "core/basics/date_time.h"
#include "core/basics/folded_index.h"
#include "core/objects/common_container.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Network {

// One named value; the name is plain ASCII, the value UTF-8.
class TRequestItem {
public:
  TRequestItem() = default;
  TRequestItem(std::string name, std::string value) : FName(std::move(name)), FValue(std::move(value)) {}
  TRequestItem(const TRequestItem&) = default;
  virtual ~TRequestItem() = default;
  virtual const std::string& ValueAsUtf8() const { return FValue; }

  std::string FName;
  std::string FValue;
};

// The items of one request, in insertion order (a name may occur more than once). Owns its items.
class TRequest : public CommonContainer<TRequestItem> {
public:
  TRequest() { SetOwnsObjects(true); }
  TRequest(const TRequest& other);
  TRequest& operator=(const TRequest&) = delete;

  void Clear() override { CommonContainer<TRequestItem>::Clear(); }
  // Null when the index is not below the count.
  virtual TRequestItem* ItemAt(std::uint32_t index) const;
  virtual void AddItem(std::string_view name, std::string_view value);
  // Appends one line per item. A batch index above 0 puts "<index>_" before every name.
  virtual void WriteLines(std::vector<std::string>& lines, int32_t batchIndex) const;

  // True: line encoding (CR LF travels as "%0D%0A"); false: the HTTP form encoding.
  bool FEncodeLines = true;
};

// Appends the line encoding of `value` to `out` (see EncodeLineValue), growing `out` once.
void AppendLineValue(std::string& out, std::string_view value);
// The line encoding of one value. A CR LF becomes "%0D%0A"; a "%" that would otherwise be read back
// as part of an escape ("%0D%0A" or "%25" in the value) becomes "%25", so every value survives.
std::string EncodeLineValue(std::string_view value);
// The inverse, applied to a whole line: "%0D%0A" gives CR LF, "%25" gives "%".
std::string DecodeLine(std::string_view line);

// Splits text into lines at CR LF, at a lone CR and at a lone LF; no empty last line is made for a
// text that ends with a line break.
void SplitLines(std::string_view text, std::vector<std::string>& lines);

// The parsed form of one request: names (lower-cased) and values (UTF-8 bytes) line by line.
class TPostArray {
public:
  TPostArray() = default;
  virtual ~TPostArray() = default;

  // Replaces the content by the stream's lines; the stream is the text of the lines.
  virtual std::size_t ParseStream(std::string_view stream);
  virtual std::size_t ParseLines(const std::vector<std::string>& lines);
  virtual std::size_t ParseText(std::string_view text) { return ParseStream(text); }

  // A missing key gives the value of an empty text. The first line of a name wins.
  virtual std::string GetText(std::string_view key) const { return GetRaw(key); }
  virtual std::string GetRaw(std::string_view key) const;
  virtual int32_t GetInt(std::string_view key) const;
  virtual int32_t GetUInt(std::string_view key) const { return GetInt(key); }
  virtual double GetFloat(std::string_view key) const;
  virtual bool GetBool(std::string_view key) const { return GetInt(key) != 0; }
  virtual TDateTime GetDate(std::string_view key) const;
  virtual TDateTime GetTime(std::string_view key) const;
  virtual TDateTime GetDateTime(std::string_view key) const;
  virtual bool HasKey(std::string_view key) const { return IndexOf(key) >= 0; }
  // The value of GetRaw without a copy, valid until the next parse; empty for a missing key.
  std::string_view View(std::string_view key) const;

  const std::vector<std::string>& Names() const { return FNames; }
  const std::vector<std::string>& Values() const { return FValues; }

protected:
  std::ptrdiff_t IndexOf(std::string_view key) const;

  std::vector<std::string> FNames;
  std::vector<std::string> FValues;

private:
  // The first line of each name, made when the lines are parsed.
  TFoldedIndex FFirstLine;
};

} // namespace Network

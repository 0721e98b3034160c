// Request items, their line and form encodings, and the request parser.
#include "core/network/request.h"

#include "core/base/locale_conv.h"
#include "core/base/string_conversion.h"
#include "core/basics/ascii_text.h"

#include <algorithm>

namespace Network {

namespace {
// Turns named values into "name=value" lines and reads such lines back. WriteLines puts each item
// through one of two encodings, and the line encoding has its inverse in DecodeLine. On the
// receiving side ParseStream cuts the text with SplitLines and hands over to ParseLines, which
// refills names, values and the index of first lines together. The getters look a key up through
// IndexOf, so they answer from the latest parse alone.
constexpr std::string_view kLineBreakEscape = "%0D%0A";
constexpr std::string_view kPercentEscape = "%25";
} // namespace

// Both lists own their items, so each item is cloned; shared pointers would be freed twice.
TRequest::TRequest(const TRequest& other) : CommonContainer<TRequestItem>() {
  SetOwnsObjects(true);
  FEncodeLines = other.FEncodeLines;
  for (std::uint32_t i = 0; i < other.Count(); ++i) Add(new TRequestItem(*other.ItemAt(i)));
}

TRequestItem* TRequest::ItemAt(std::uint32_t index) const { return index < Count() ? At(index) : nullptr; }

void TRequest::AddItem(std::string_view name, std::string_view value) {
  Add(new TRequestItem(std::string(name), std::string(value)));
}

void TRequest::WriteLines(std::vector<std::string>& lines, int32_t batchIndex) const {
  const std::string prefix = batchIndex > 0 ? std::to_string(batchIndex) + "_" : std::string();
  for (std::uint32_t i = 0; i < Count(); ++i) {
    const TRequestItem* item = ItemAt(i);
    const std::string& utf8 = item->ValueAsUtf8();
    std::string line;
    line.reserve(prefix.size() + item->FName.size() + 1);
    line += prefix;
    line += item->FName;
    line += '=';
    if (FEncodeLines)
      AppendLineValue(line, utf8);
    else
      line += EncodeHttpPost_2(utf8);
    lines.push_back(std::move(line));
  }
}

namespace {

// Whether a "%" at the start of `rest` would be read back as part of an escape.
bool EscapesPercent(std::string_view rest) {
  return rest.starts_with(kLineBreakEscape) || rest.starts_with(kPercentEscape);
}

// Appends `value` to `out` with each "%0D%0A" read as CR LF and each "%25" as "%"; the other bytes
// are copied in runs.
void AppendDecoded(std::string& out, std::string_view value) {
  // One pass over the input, and the output is not read again: "%250D%0A" gives "%", then "0D%0A"
  // as plain text, and so ends as the literal "%0D%0A" instead of a line break.
  for (std::size_t i = 0; i < value.size();) {
    const std::size_t at = std::min(value.find('%', i), value.size());
    out.append(value, i, at - i);
    i = at;
    if (i == value.size()) break;
    const std::string_view rest = value.substr(i);
    if (rest.starts_with(kLineBreakEscape)) {
      out += "\r\n";
      i += kLineBreakEscape.size();
    } else if (rest.starts_with(kPercentEscape)) {
      out += '%';
      i += kPercentEscape.size();
    } else {
      out += value[i++];
    }
  }
}

} // namespace

void AppendLineValue(std::string& out, std::string_view value) {
  // The escapes are counted first, so that the text grows once.
  std::size_t extra = 0;
  // A CR LF grows from two bytes to six and an escaped "%" from one to three. The tests must match
  // those of the writing loop below, or the reserved size is off.
  for (std::size_t i = 0; (i = value.find_first_of("\r%", i)) != std::string_view::npos; ++i) {
    if (value[i] == '\r' && i + 1 < value.size() && value[i + 1] == '\n')
      extra += kLineBreakEscape.size() - 2;
    else if (value[i] == '%' && EscapesPercent(value.substr(i)))
      extra += kPercentEscape.size() - 1;
  }
  out.reserve(out.size() + value.size() + extra);
  for (std::size_t i = 0; i < value.size();) {
    const std::size_t at = std::min(value.find_first_of("\r%", i), value.size());
    out.append(value, i, at - i);
    i = at;
    if (i == value.size()) break;
    if (value[i] == '\r' && i + 1 < value.size() && value[i + 1] == '\n') {
      out += kLineBreakEscape;
      i += 2;
    } else if (value[i] == '%' && EscapesPercent(value.substr(i))) {
      // Only the "%" is replaced and the bytes after it are copied as they are: "%25" goes out as
      // "%2525".
      out += kPercentEscape;
      ++i;
    } else {
      out += value[i++];
    }
  }
}

std::string EncodeLineValue(std::string_view value) {
  std::string out;
  AppendLineValue(out, value);
  return out;
}

std::string DecodeLine(std::string_view line) {
  std::string out;
  // Decoding never lengthens the text, so the line's own size is enough.
  out.reserve(line.size());
  AppendDecoded(out, line);
  return out;
}

void SplitLines(std::string_view text, std::vector<std::string>& lines) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    // The LF of a CR LF is stepped over, or the pair would end two lines: "a\r\nb" would give "a",
    // "" and "b".
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
}

std::size_t TPostArray::ParseStream(std::string_view stream) {
  std::vector<std::string> lines;
  SplitLines(stream, lines);
  return ParseLines(lines);
}

std::size_t TPostArray::ParseLines(const std::vector<std::string>& lines) {
  // Names, values and line numbers stay in step: entry i of both lists comes from line i.
  FNames.clear();
  FValues.clear();
  FFirstLine.Clear();
  FNames.reserve(lines.size());
  FValues.reserve(lines.size());
  FFirstLine.Reserve(lines.size());
  // The index reaches names by position through this callback, so FNames must change only together
  // with it.
  const auto nameAt = [this](std::uint32_t i) -> std::string_view { return FNames[i]; };
  for (const std::string& raw : lines) {
    // No escape holds "=", so the name and the value are decoded each on its own.
    const std::size_t eq = raw.find('=');
    if (eq == std::string::npos) {
      // A line without "=" still takes a place, with its text dropped, so that positions go on
      // matching the lines.
      FNames.emplace_back();
      FValues.emplace_back();
    } else {
      // The cut is at the first "=", so "eq=x=y=z" gives the value "x=y=z".
      FNames.push_back(LowerAscii(DecodeLine(std::string_view(raw).substr(0, eq))));
      FValues.push_back(DecodeLine(std::string_view(raw).substr(eq + 1)));
    }
    FFirstLine.Insert(FNames.back(), static_cast<std::uint32_t>(FNames.size() - 1), nameAt);
  }
  return lines.size();
}

std::ptrdiff_t TPostArray::IndexOf(std::string_view key) const {
  const std::uint32_t i = FFirstLine.Find(key, [this](std::uint32_t at) -> std::string_view { return FNames[at]; });
  return i == TFoldedIndex::kAbsent ? -1 : static_cast<std::ptrdiff_t>(i);
}

std::string TPostArray::GetRaw(std::string_view key) const { return std::string(View(key)); }

// A missing key and an empty value look the same here; HasKey tells them apart.
std::string_view TPostArray::View(std::string_view key) const {
  const std::ptrdiff_t i = IndexOf(key);
  return i < 0 ? std::string_view() : std::string_view(FValues[static_cast<std::size_t>(i)]);
}

int32_t TPostArray::GetInt(std::string_view key) const { return StrToIntSafe(GetRaw(key)); }
double TPostArray::GetFloat(std::string_view key) const { return StrToFloatDot(GetRaw(key)); }
TDateTime TPostArray::GetDate(std::string_view key) const { return IsoStrToDate(GetRaw(key)); }
TDateTime TPostArray::GetTime(std::string_view key) const { return IsoStrToTime(GetRaw(key)); }
TDateTime TPostArray::GetDateTime(std::string_view key) const { return IsoStrToDateTime(GetRaw(key)); }

} // namespace Network

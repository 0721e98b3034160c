// Request items, their line and form encodings, and the request parser.
#include "network/request.h"

#include "base/locale_conv.h"
#include "base/string_conversion.h"
#include "basics/ascii_text.h"

namespace Network {

namespace {
// Turns named values into "name=value" lines and reads such lines back into values found by name.
// TRequest owns its items and writes one line for each, escaped by EncodeLineValue or as form
// data. On the other side TPostArray splits a stream into lines, decodes each and keeps names and
// values in parallel arrays with an index over the names. The getters look up that index, so a
// parse has to come first.
constexpr std::string_view kLineBreakEscape = "%0D%0A";
constexpr std::string_view kPercentEscape = "%25";
} // namespace

// Copies every item into a new object, because each request owns its items and two owners of one
// item would delete it twice.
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
  for (std::uint32_t i = 0; i < Count(); ++i) {
    const TRequestItem* item = ItemAt(i);
    const std::string utf8 = item->ValueAsUtf8();
    std::string line;
    // Only a positive index adds a prefix: item "name" of batch 3 is written as "3_name=", while 0
    // or -1 leaves the name bare.
    if (batchIndex > 0) line = std::to_string(batchIndex) + "_";
    line += item->FName;
    line += '=';
    line += FEncodeLines ? EncodeLineValue(utf8) : EncodeHttpPost_2(utf8);
    lines.push_back(std::move(line));
  }
}

std::string EncodeLineValue(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (c == '\r' && i + 1 < value.size() && value[i + 1] == '\n') {
      out += kLineBreakEscape;
      // Steps over the '\n' too, since one escape stands for the pair.
      ++i;
    } else if (c == '%' &&
               (value.substr(i).starts_with(kLineBreakEscape) || value.substr(i).starts_with(kPercentEscape))) {
      // A '%' is escaped only where DecodeLine would otherwise take it for an escape: "50%" stays
      // as it is, but a literal "%25" becomes "%2525" and decodes back to "%25".
      out += kPercentEscape;
    } else {
      out += c;
    }
  }
  return out;
}

std::string DecodeLine(std::string_view line) {
  std::string out;
  out.reserve(line.size());
  for (std::size_t i = 0; i < line.size();) {
    const std::string_view rest = line.substr(i);
    if (rest.starts_with(kLineBreakEscape)) {
      out += "\r\n";
      i += kLineBreakEscape.size();
    } else if (rest.starts_with(kPercentEscape)) {
      out += '%';
      i += kPercentEscape.size();
    } else {
      // A '%' that begins neither escape is copied like other characters, matching what
      // EncodeLineValue leaves alone.
      out += line[i++];
    }
  }
  return out;
}

void SplitLines(std::string_view text, std::vector<std::string>& lines) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    // CR followed by LF counts as one break, so "a\r\n\nb" gives "a", an empty line and "b".
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // Keeps a last line without a break; text that ends in a break adds no empty line.
  if (start < text.size()) lines.emplace_back(text.substr(start));
}

std::size_t TPostArray::ParseStream(std::string_view stream) {
  std::vector<std::string> lines;
  SplitLines(stream, lines);
  return ParseLines(lines);
}

std::size_t TPostArray::ParseLines(const std::vector<std::string>& lines) {
  FNames.clear();
  FValues.clear();
  FFirstLine.Clear();
  FNames.reserve(lines.size());
  FValues.reserve(lines.size());
  FFirstLine.Reserve(lines.size());
  const auto nameAt = [this](std::uint32_t i) -> std::string_view { return FNames[i]; };
  for (const std::string& raw : lines) {
    const std::string line = DecodeLine(raw);
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) {
      // A line without '=' still takes a slot with empty name and value, so positions in both
      // arrays stay equal to line positions.
      FNames.emplace_back();
      FValues.emplace_back();
    } else {
      // Only the first '=' separates: "Key=a=b" gives the name "key" and the value "a=b".
      FNames.push_back(LowerAscii(std::string_view(line).substr(0, eq)));
      FValues.push_back(line.substr(eq + 1));
    }
    // The name must already be in FNames here, because the index refers to it by position and
    // reads it through nameAt.
    FFirstLine.Insert(FNames.back(), static_cast<std::uint32_t>(FNames.size() - 1), nameAt);
  }
  return lines.size();
}

std::ptrdiff_t TPostArray::IndexOf(std::string_view key) const {
  const std::uint32_t i = FFirstLine.Find(key, [this](std::uint32_t at) -> std::string_view { return FNames[at]; });
  return i == TFoldedIndex::kAbsent ? -1 : static_cast<std::ptrdiff_t>(i);
}

// A missing key and a key with an empty value both give empty text, which is also what the typed
// getters then convert; IndexOf tells the two apart.
std::string TPostArray::GetRaw(std::string_view key) const {
  const std::ptrdiff_t i = IndexOf(key);
  return i < 0 ? std::string() : FValues[static_cast<std::size_t>(i)];
}

int32_t TPostArray::GetInt(std::string_view key) const { return StrToIntSafe(GetRaw(key)); }
double TPostArray::GetFloat(std::string_view key) const { return StrToFloatDot(GetRaw(key)); }
TDateTime TPostArray::GetDate(std::string_view key) const { return IsoStrToDate(GetRaw(key)); }
TDateTime TPostArray::GetTime(std::string_view key) const { return IsoStrToTime(GetRaw(key)); }
TDateTime TPostArray::GetDateTime(std::string_view key) const { return IsoStrToDateTime(GetRaw(key)); }

} // namespace Network

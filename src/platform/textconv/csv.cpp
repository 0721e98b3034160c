// CSV records: values joined by a separator, quoted where needed, and read back.
#include "platform/textconv/csv.h"

#include "basics/ascii_text.h"
namespace tvx::textconv {

namespace {

bool NeedsQuotes(std::string_view value, std::string_view separator) {
  if (value.empty()) return false;
  if (IsBlankOrTab(value.front()) || IsBlankOrTab(value.back())) return true;
  if (!separator.empty() && value.find(separator) != std::string_view::npos) return true;
  return value.find_first_of("\"\r\n") != std::string_view::npos;
}

struct TRecordEnd {
  size_t offset;  // just past the record's line end (or the end of the text)
  bool quoteOpen; // the text ended inside a quoted value
};

// The record parser shared by the text and the line forms.
TRecordEnd ParseRecord(std::string_view text, size_t pos, std::string_view sep, std::vector<std::string>& out) {
  out.clear();
  const auto atSeparator = [&](size_t p) { return !sep.empty() && text.substr(p, sep.size()) == sep; };
  while (true) {
    std::string value;
    // Blanks before an opening quote are ignored; otherwise they belong to the value.
    size_t p = pos;
    while (p < text.size() && IsBlankOrTab(text[p]) && !atSeparator(p)) ++p;
    if (p < text.size() && text[p] == '"') {
      pos = p + 1;
      bool closed = false;
      while (pos < text.size()) {
        const char c = text[pos];
        if (c == '"') {
          if (pos + 1 < text.size() && text[pos + 1] == '"') {
            value += '"';
            pos += 2;
            continue;
          }
          ++pos;
          closed = true;
          break;
        }
        value += c;
        ++pos;
      }
      if (!closed) {
        out.push_back(std::move(value));
        return {text.size(), true};
      }
      // Anything between the closing quote and the separator is kept after the value.
      while (pos < text.size() && !atSeparator(pos) && text[pos] != '\r' && text[pos] != '\n') value += text[pos++];
    } else {
      while (pos < text.size() && !atSeparator(pos) && text[pos] != '\r' && text[pos] != '\n') value += text[pos++];
    }
    out.push_back(std::move(value));
    if (pos < text.size() && atSeparator(pos)) {
      pos += sep.size();
      continue;
    }
    if (pos < text.size() && text[pos] == '\r') ++pos;
    if (pos < text.size() && text[pos] == '\n') ++pos;
    return {pos, false};
  }
}

// Whether `text`, scanned as one record from `pos` (inside a quoted value when inQuote, else at the
// start of a value), ends inside a quoted value; then `pos` is its end, from where a longer text
// with the same beginning can be scanned on. Follows ParseRecord's rules.
bool EndsInsideQuote(std::string_view text, size_t& pos, bool inQuote, std::string_view sep) {
  const auto atSeparator = [&](size_t p) { return !sep.empty() && text.substr(p, sep.size()) == sep; };
  while (true) {
    if (!inQuote) {
      size_t p = pos;
      while (p < text.size() && IsBlankOrTab(text[p]) && !atSeparator(p)) ++p;
      if (p < text.size() && text[p] == '"') {
        pos = p + 1;
      } else {
        while (pos < text.size() && !atSeparator(pos) && text[pos] != '\r' && text[pos] != '\n') ++pos;
        if (pos < text.size() && atSeparator(pos)) {
          pos += sep.size();
          continue;
        }
        return false;
      }
    }
    inQuote = false;
    bool closed = false;
    while (pos < text.size() && !closed) {
      if (text[pos] == '"' && pos + 1 < text.size() && text[pos + 1] == '"')
        pos += 2;
      else
        closed = text[pos++] == '"';
    }
    if (!closed) return true;
    while (pos < text.size() && !atSeparator(pos) && text[pos] != '\r' && text[pos] != '\n') ++pos;
    if (pos < text.size() && atSeparator(pos)) {
      pos += sep.size();
      continue;
    }
    return false;
  }
}

} // namespace

std::string CsvEncodeValues(const std::vector<std::string>& values, std::string_view separator) {
  std::string line;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) line += separator;
    const std::string& v = values[i];
    if (!NeedsQuotes(v, separator)) {
      line += v;
      continue;
    }
    line += '"';
    for (char c : v) {
      if (c == '"') line += '"';
      line += c;
    }
    line += '"';
  }
  return line;
}

std::vector<std::string> CsvDecodeRecord(std::string_view text, size_t& offset, std::string_view separator) {
  std::vector<std::string> values;
  if (offset > text.size()) return values;
  offset = ParseRecord(text, offset, separator, values).offset;
  return values;
}

namespace {

template <class Line>
std::vector<std::string> DecodeLines(const std::vector<Line>& lines, size_t& position, std::string_view separator,
                                     std::string_view lineBreak) {
  std::vector<std::string> values;
  if (position >= lines.size()) return values;
  // The lines a record takes are found in one pass (each appended line is scanned once), then the
  // record is read from them.
  std::string buffer(lines[position]);
  size_t scanned = 0;
  bool open = EndsInsideQuote(buffer, scanned, /*inQuote=*/false, separator);
  while (open && position + 1 < lines.size()) {
    buffer += lineBreak;
    buffer += lines[++position];
    open = EndsInsideQuote(buffer, scanned, /*inQuote=*/true, separator);
  }
  ParseRecord(buffer, 0, separator, values);
  return values;
}

} // namespace

std::vector<std::string> CsvDecodeLines(const std::vector<std::string>& lines, size_t& position,
                                        std::string_view separator, std::string_view lineBreak) {
  return DecodeLines(lines, position, separator, lineBreak);
}

std::vector<std::string> CsvDecodeLines(const std::vector<std::string_view>& lines, size_t& position,
                                        std::string_view separator, std::string_view lineBreak) {
  return DecodeLines(lines, position, separator, lineBreak);
}

} // namespace tvx::textconv

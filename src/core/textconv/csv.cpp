// CSV records: values joined by a separator, quoted where needed, and read back.
#include "core/textconv/csv.h"

#include "core/basics/ascii_text.h"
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

// Where an unquoted run from `pos` ends: at the separator, a CR or an LF, else at the text's end.
size_t UnquotedEnd(std::string_view text, size_t pos, std::string_view sep) {
  const char stops[] = {'\r', '\n', sep.empty() ? '\r' : sep.front()};
  const std::string_view stopSet(stops, sizeof stops);
  for (;; ++pos) {
    pos = text.find_first_of(stopSet, pos);
    if (pos == std::string_view::npos) return text.size();
    if (text[pos] == '\r' || text[pos] == '\n' || text.substr(pos, sep.size()) == sep) return pos;
  }
}

// The record parser shared by the text and the line forms.
TRecordEnd ParseRecord(std::string_view text, size_t pos, std::string_view sep, std::vector<std::string>& out) {
  out.clear();
  // Room for a usual record at once rather than growing value by value.
  out.reserve(16);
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
        const size_t quote = text.find('"', pos);
        if (quote == std::string_view::npos) {
          value.append(text.substr(pos));
          pos = text.size();
          break;
        }
        value.append(text.substr(pos, quote - pos));
        if (quote + 1 < text.size() && text[quote + 1] == '"') {
          value += '"';
          pos = quote + 2;
          continue;
        }
        pos = quote + 1;
        closed = true;
        break;
      }
      if (!closed) {
        out.push_back(std::move(value));
        return {text.size(), true};
      }
    }
    // Unquoted, or anything between the closing quote and the separator, kept after the value.
    const size_t end = UnquotedEnd(text, pos, sep);
    value.append(text.substr(pos, end - pos));
    pos = end;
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
        pos = UnquotedEnd(text, pos, sep);
        if (pos < text.size() && atSeparator(pos)) {
          pos += sep.size();
          continue;
        }
        return false;
      }
    }
    inQuote = false;
    // The closing quote: the first one that is not the first of a doubled pair.
    while (true) {
      const size_t quote = text.find('"', pos);
      if (quote == std::string_view::npos) {
        pos = text.size();
        return true;
      }
      if (quote + 1 < text.size() && text[quote + 1] == '"') {
        pos = quote + 2;
        continue;
      }
      pos = quote + 1;
      break;
    }
    pos = UnquotedEnd(text, pos, sep);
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
  // record is read from them; a record of one line is read where it stands.
  const std::string_view first(lines[position]);
  size_t scanned = 0;
  if (!EndsInsideQuote(first, scanned, /*inQuote=*/false, separator)) {
    ParseRecord(first, 0, separator, values);
    return values;
  }
  std::string buffer(first);
  bool open = true;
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

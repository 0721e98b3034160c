// The CSV exchange engine: export through the kind's CSV list select, import through the server,
// the capability XML and the file lines.
#include "features/csv/rules/csv_exchange.h"

#include "core/base/line_breaks.h"
#include "core/base/locale_conv.h"
#include "core/base/string_conversion.h"
#include "core/base/text_lookup.h"
#include "core/base/text_split.h"
#include "core/basics/ascii_text.h"
#include "core/network/client.h"
#include "core/network/server_core.h"
#include "core/objects/neutral_text.h"
#include "core/objects/property_index.h"
#include "core/objects/select_query.h"
#include "core/storage/db_storage.h"
#include "core/textconv/codepage.h"
#include "core/textconv/utf.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace tvx::csv {

std::optional<std::size_t> FirstLineNotInCharset(const std::vector<std::string>& lines, uint32_t charset) {
  const int code = static_cast<int>(charset & 0xFF);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (code == static_cast<int>(kUtf8Charset)) {
      if (!tvx::textconv::IsValidUtf8(line)) return i + 1;
      continue;
    }
    // The code pages have no replacement character of their own: one in the text stands for a
    // byte the code page does not define.
    if (ConvertToUnicode(line, code).find(tvx::textconv::kReplacementUtf8) != std::string::npos) return i + 1;
  }
  return std::nullopt;
}

namespace {

// The line breaks of a text (CR LF, a lone CR, a lone LF: one each) and how many of them are
// CR LF.
struct TLineBreaks {
  std::size_t Breaks = 0;
  std::size_t Pairs = 0;
};

#if defined(__SSE2__)
// Counts the breaks of bytes [at, last) into `count` sixteen bytes a step, each byte lane counting
// for itself up to 255 steps before the lanes are summed, until there are more than `limit`; a
// step also reads the byte after its sixteen, to tell CR LF from a lone CR. Answers where it
// stopped: less than sixteen bytes before `last`, or past the limit.
std::size_t CountBreaksInVectors(const unsigned char* bytes, std::size_t at, std::size_t last, std::size_t limit,
                                 TLineBreaks& count) {
  const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r'), zero = _mm_setzero_si128();
  while (at + 16 <= last && count.Breaks <= limit) {
    const std::size_t steps = std::min<std::size_t>(255, (last - at) / 16);
    __m128i ends = zero, pairs = zero;
    for (std::size_t step = 0; step < steps; ++step, at += 16) {
      const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
      const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at + 1));
      const __m128i isCr = _mm_cmpeq_epi8(here, cr);
      // A true compare is -1 in its lane: subtracting it counts one.
      ends = _mm_sub_epi8(ends, _mm_or_si128(_mm_cmpeq_epi8(here, lf), isCr));
      pairs = _mm_sub_epi8(pairs, _mm_and_si128(isCr, _mm_cmpeq_epi8(next, lf)));
    }
    const __m128i endSums = _mm_sad_epu8(ends, zero), pairSums = _mm_sad_epu8(pairs, zero);
    const auto sum = [](__m128i sums) {
      return static_cast<std::size_t>(_mm_extract_epi16(sums, 0)) +
             static_cast<std::size_t>(_mm_extract_epi16(sums, 4));
    };
    const std::size_t pairCount = sum(pairSums);
    // A CR before a LF ends the same line as the LF.
    count.Breaks += sum(endSums) - pairCount;
    count.Pairs += pairCount;
  }
  return at;
}
#endif

// The breaks of the text, counted run by run until there are more than `limit` (a count past the
// limit may overshoot it by up to a run's breaks), without a call or a branch per line: a text of
// many short lines costs little more than reading it.
TLineBreaks CountBreaksUpTo(std::string_view text, std::size_t limit) {
  TLineBreaks count;
  if (text.empty()) return count;
  const auto* const bytes = reinterpret_cast<const unsigned char*>(text.data());
  // Every byte but the last has a next one to tell CR LF from a lone CR.
  const std::size_t last = text.size() - 1;
  std::size_t from = 0;
#if defined(__SSE2__)
  from = CountBreaksInVectors(bytes, 0, last, limit, count);
#endif
  for (std::size_t run = from; run < last && count.Breaks <= limit; run += 255) {
    // Byte-wide counts over at most 255 bytes: the compiler compares 16 bytes or more a step.
    const std::size_t runStop = std::min(run + 255, last);
    uint8_t ends = 0, pairs = 0;
    for (std::size_t at = run; at < runStop; ++at) {
      const uint8_t cr = bytes[at] == '\r';
      ends += static_cast<uint8_t>((bytes[at] == '\n') | cr);
      pairs += static_cast<uint8_t>(cr & (bytes[at + 1] == '\n'));
    }
    count.Breaks += static_cast<std::size_t>(ends) - pairs;
    count.Pairs += pairs;
  }
  if (count.Breaks <= limit && (bytes[last] == '\n' || bytes[last] == '\r')) ++count.Breaks;
  return count;
}

// The 1-based number of the first line (split as SplitCsvFileLines splits) that is no text in the
// code page; a text whose every byte converts answers none.
std::optional<std::size_t> FirstContentLineNotInCharset(std::string_view content, uint32_t charset) {
  std::size_t start = 0, number = 1;
  std::vector<std::string> line(1);
  for (std::size_t at = 0;; ++at) {
    if (at < content.size() && content[at] != '\r' && content[at] != '\n') continue;
    line[0].assign(content.substr(start, at - start));
    if (FirstLineNotInCharset(line, charset)) return number;
    if (at >= content.size()) return std::nullopt;
    if (content[at] == '\r' && at + 1 < content.size() && content[at + 1] == '\n') ++at;
    start = at + 1;
    ++number;
  }
}

} // namespace

std::string_view CsvFileContent(std::string_view bytes) {
  if (bytes.size() > 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  return bytes;
}

std::size_t CountCsvFileLines(std::string_view bytes, std::size_t limit) {
  const std::string_view content = CsvFileContent(bytes);
  if (limit == 0) return 1;
  const TLineBreaks count = CountBreaksUpTo(content, limit - 1);
  return std::min(count.Breaks + 1, limit + 1);
}

TCsvLineCounter::TCsvLineCounter() : TCsvLineCounter(Network::kCsvImportLineLimit) {}

void TCsvLineCounter::Add(std::string_view piece) {
  if (piece.empty()) return;
  // A byte-order mark holds no break, so the pieces are counted from their first byte.
  const std::size_t left = FBreaks < FLimit ? FLimit - FBreaks : 0;
  FBreaks += CountBreaksUpTo(piece, left).Breaks;
  if (FEndsInCr && piece.front() == '\n') --FBreaks;
  FEndsInCr = piece.back() == '\r';
  if (FBreaks >= FLimit) {
    const std::string limit = std::to_string(FLimit);
    throw ECsvTooManyLines(GTL_LngStr("DBSERVER", "ERROR_CSV_TO_MANY_IMPORT_LINES", limit), FLimit);
  }
}

std::string CsvFileText(std::string_view bytes) {
  const std::string_view content = CsvFileContent(bytes);
  const TLineBreaks count = CountBreaksUpTo(content, content.size());
  std::string text;
  // A lone CR or LF becomes two bytes, and CR LF ends the last line.
  text.reserve(content.size() + (count.Breaks - count.Pairs) + 2);
  std::size_t start = 0;
  for (std::size_t at = 0; at < content.size(); ++at) {
    if (content[at] != '\r' && content[at] != '\n') continue;
    text.append(content.substr(start, at - start));
    text += "\r\n";
    if (content[at] == '\r' && at + 1 < content.size() && content[at + 1] == '\n') ++at;
    start = at + 1;
  }
  text.append(content.substr(start));
  text += "\r\n";
  return text;
}

std::vector<std::string> SplitCsvFileLines(std::string_view bytes) {
  bytes = CsvFileContent(bytes);
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    if (bytes[at] != '\r' && bytes[at] != '\n') continue;
    lines.emplace_back(bytes.substr(start, at - start));
    if (bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n') ++at;
    start = at + 1;
  }
  lines.emplace_back(bytes.substr(start));
  return lines;
}

std::string JoinCsvFileLines(const std::vector<std::string>& lines) {
  std::size_t size = 0;
  for (const std::string& line : lines) size += line.size() + 2;
  std::string bytes;
  bytes.reserve(size);
  for (const std::string& line : lines) {
    bytes += line;
    bytes += "\r\n";
  }
  return bytes;
}

} // namespace tvx::csv

using namespace tvx::csv;

namespace {

void ReplaceCrLf(std::string& text) {
  for (std::size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; ++at) text.replace(at, 2, " ");
}

std::string PatternOr(const std::string& pattern, const char* fallback) {
  return pattern.empty() ? std::string(fallback) : LowerAscii(pattern);
}

// The caption of a column: its property's caption, or the select's alias for a column that is
// no property.
std::string ColumnCaption(const std::string& alias, unsigned id) {
  std::string caption = Dbstorage::DBStorage().PropertyCaption(id);
  return caption.empty() ? alias : caption;
}

std::string JoinIds(const TOrderedSet<unsigned>& ids) {
  std::string text;
  for (unsigned id : ids) {
    if (!text.empty()) text += ';';
    text += std::to_string(id);
  }
  return text;
}

std::string ElementText(const xmlNode* node) {
  xmlChar* content = xmlNodeGetContent(node);
  std::string text = content ? reinterpret_cast<const char*>(content) : "";
  xmlFree(content);
  return text;
}

} // namespace

TCsvExchangeItem::TCsvExchangeItem(TCsvExchangeUtility* utility, TObjectType objectType)
    : FUtility(utility), FObjectType(objectType) {}

std::string TCsvExchangeItem::FloatToCsvText(double value, char decimalSeparator) const {
  char buffer[400];
  auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  // A value the general form writes with an exponent is written out in full: digits without
  // their exponent would be another number.
  if (std::find(buffer, r.ptr, 'e') != r.ptr)
    r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  std::string out;
  for (const char* c = buffer; c != r.ptr; ++c) {
    if (*c == '.')
      out += decimalSeparator;
    else if ((*c >= '0' && *c <= '9') || *c == '-')
      out += *c;
  }
  return out;
}

std::string TCsvExchangeItem::ApplyDecimalSeparator(std::string text) const {
  if (FUtility->FDecimalSeparator == '.') return text;
  std::replace(text.begin(), text.end(), '.', FUtility->FDecimalSeparator);
  return text;
}

TCsvExportReport TCsvExchangeItem::Export(std::vector<std::string>& output) {
  TCsvExportReport report;
  if (!FCanExport || IsSelectionEmpty()) return report;
  const TCsvExchangeUtility& options = *FUtility;
  // The select computes only the chosen columns, and its answer is read where it wrote it.
  TSelectQuery query;
  query.SetObjectType(ToNumber(FQueryId));
  query.SetParameters(&FQueryParameters);
  TSelectRequest answer;
  query.RunForAnswer(answer, std::vector<uint32_t>(FSelectedColumns.begin(), FSelectedColumns.end()));

  struct TColumn {
    std::size_t Index;
    uint32_t Type;
    std::string Caption;
  };
  const std::size_t width = answer.ColumnIds.size();
  std::vector<TColumn> columns;
  for (unsigned id : FSelectedColumns) {
    const auto at = std::find_if(answer.ColumnIds.begin(), answer.ColumnIds.end(), [id](const std::string& text) {
      return static_cast<unsigned>(StrToIntSafe(text)) == id; // untyped: the server's column list
    });
    if (at == answer.ColumnIds.end()) continue;
    const auto index = static_cast<std::size_t>(at - answer.ColumnIds.begin());
    columns.push_back(
        {index, static_cast<uint32_t>(StrToIntSafe(answer.ColumnTypes[index])), // untyped: the server's column list
         ColumnCaption(answer.Captions[index], id)});
  }
  const int charset = static_cast<int>(options.FCharset & 0xFF);
  // Valid UTF-8 converts to itself: such a value is taken as it stands.
  const bool utf8 = charset == static_cast<int>(kUtf8Charset) && tvx::textconv::EncodingAvailable(charset);
  const char16_t separator = static_cast<char16_t>(static_cast<unsigned char>(options.FSeparator));
  const std::string datePattern = PatternOr(options.FDateFormat, "yyyy-mm-dd");
  const std::string timePattern = PatternOr(options.FTimeFormat, "hh:nn:ss.zzz");
  const std::string dateTimePattern =
      options.FDateTimeFormat.empty() ? datePattern + " " + timePattern : LowerAscii(options.FDateTimeFormat);
  const std::string timeOnlyPattern = PatternOr(options.FTimeFormat, "hh:mm:ss.zzz");

  const std::size_t records = answer.Values.size() / width;
  std::vector<std::string> lines;
  lines.reserve(records + 1);
  // One value text per column, reused from line to line.
  std::vector<std::string> values(columns.size());
  // Puts the value in the character set at the column's place, noting the first one that lost a
  // character.
  auto put = [&](std::string_view text, std::size_t position) {
    std::string& converted = values[position];
    bool complete = true;
    if (utf8 && tvx::textconv::IsValidUtf8(text))
      converted.assign(text);
    else
      complete = ConvertFromUnicode(text, converted, charset);
    if (!complete && !text.empty() && !report.Loss)
      report.Loss = TCsvExportLoss{lines.size() + 1, columns[position].Caption};
  };
  if (options.FHeadingRow) {
    for (std::size_t c = 0; c < columns.size(); ++c) {
      std::string caption = columns[c].Caption;
      if (options.FFlattenMultiLineText) ReplaceCrLf(caption);
      put(caption, c);
    }
    lines.push_back(CSVEncodeValues(values, separator));
  }
  const auto hasBreak = [](std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; };
  std::string scratch;
  for (std::size_t r = 0; r < records; ++r) {
    const std::size_t record = r * width;
    for (std::size_t c = 0; c < columns.size(); ++c) {
      const TColumn& column = columns[c];
      const std::string_view value = answer.Values[record + column.Index];
      std::string_view text = value;
      switch (column.Type) {
      case ctDouble:
      case ctCurrency:
        scratch = ApplyDecimalSeparator(std::string(value));
        text = scratch;
        break;
      case ctDateTime: {
        const TDateTime stamp = value.empty() ? 0 : IsoStrToDateTime(value); // untyped: a stored value
        scratch = stamp == 0 ? std::string() : tvx::neutral_text::FormatDateTime(dateTimePattern, stamp);
        text = scratch;
        break;
      }
      case ctDate: {
        const TDateTime day = value.empty() ? 0 : IsoStrToDate(value); // untyped: a stored value
        scratch = day == 0 ? std::string()
                           : tvx::neutral_text::FormatDateTime(datePattern,
                                                               IsoStrToDateTime(value)); // untyped: a stored value
        text = scratch;
        break;
      }
      case ctTime: {
        const TDateTime time = value.empty() ? 0 : IsoStrToTime(value);
        scratch = time == 0 ? std::string() : tvx::neutral_text::FormatDateTime(timeOnlyPattern, time);
        text = scratch;
        break;
      }
      // The line breaks of texts come as CR LF, as in a select's result; long texts flattened
      // when asked.
      case ctText:
      case ctVarchar:
        if (hasBreak(value)) {
          scratch.clear();
          AppendWithLineBreaks(scratch, value, column.Type == ctText && options.FFlattenMultiLineText ? " " : "\r\n");
          text = scratch;
        }
        break;
      default: break;
      }
      put(text, c);
    }
    lines.push_back(CSVEncodeValues(values, separator));
  }
  report.Lines = lines.size();
  output.insert(output.end(), std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
  return report;
}

namespace {

ECsvInvalidText InvalidText(std::size_t line) {
  return ECsvInvalidText(GTL_LngStr("CSVWND", "ErrorTextNotInCharset", std::to_string(line)), line);
}

} // namespace

uint32_t TCsvExchangeItem::Import(const std::vector<std::string>& lines) {
  if (const std::optional<std::size_t> line = FirstLineNotInCharset(lines, FUtility->FCharset))
    throw InvalidText(*line);
  return Send(JoinCsvFileLines(lines)).Stored;
}

Network::TCsvImportResult TCsvExchangeItem::ImportFile(std::string_view bytes) {
  const std::string_view content = CsvFileContent(bytes);
  const std::size_t limit = Network::kCsvImportLineLimit;
  if (CountCsvFileLines(content, limit) > limit)
    throw ECsvTooManyLines(GTL_LngStr("DBSERVER", "ERROR_CSV_TO_MANY_IMPORT_LINES", std::to_string(limit)), limit);
  // Line breaks are ASCII and no part of a UTF-8 sequence: the text is valid when each line is.
  const bool utf8 = (FUtility->FCharset & 0xFF) == kUtf8Charset;
  if (!utf8 || !tvx::textconv::IsValidUtf8(content))
    if (const std::optional<std::size_t> line = FirstContentLineNotInCharset(content, FUtility->FCharset))
      throw InvalidText(*line);
  return Send(CsvFileText(content));
}

Network::TCsvImportResult TCsvExchangeItem::Send(std::string bytes) {
  const int charset = static_cast<int>(FUtility->FCharset & 0xFF);
  Network::TCsvImport import;
  import.ObjectType = FObjectType;
  std::vector<int32_t> ids(FSelectedColumns.begin(), FSelectedColumns.end());
  import.Columns = JoinUniqueInts(ids, ';');
  import.FieldSeparator = FUtility->FSeparator;
  import.DecimalSeparator = FUtility->FDecimalSeparator;
  import.DateFormat = FUtility->FDateFormat;
  import.ImportMode = FUtility->FImportMode;
  import.HeadingRow = FUtility->FHeadingRow;
  // Every line of a UTF-8 file was found valid before, so it goes as it stands.
  if (charset == static_cast<int>(kUtf8Charset))
    import.Data = std::move(bytes);
  else
    ConvertToUnicode_2(import.Data, bytes, charset);
  return Network::Client().ImportCsv(std::move(import));
}

void TCsvExchangeItem::SelectAllPossible() {
  FSelectedColumns.Clear();
  std::vector<unsigned> ids(FPossibleColumns.begin(), FPossibleColumns.end());
  std::sort(ids.begin(), ids.end());
  for (unsigned id : ids)
    if (id >= 1 && id <= kMaxPropertyId) FSelectedColumns.Add(id);
}

void TCsvExchangeItem::SelectColumns(TColumnSet columns) {
  for (unsigned id = 0; id <= kMaxPropertyId; ++id)
    if (columns.Contains(id)) FSelectedColumns.Add(id);
}

TCsvExchangeItem* TCsvExchangeUtility::AddItem(TObjectType objectType) {
  FItems.push_back(std::make_unique<TCsvExchangeItem>(this, objectType));
  return FItems.back().get();
}

void TCsvExchangeUtility::WriteCapabilities(std::vector<std::string>& lines) const {
  lines.clear();
  lines.push_back("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  lines.push_back("<csvcapabilities>");
  for (const auto& item : FItems) {
    lines.push_back("\t<object>");
    lines.push_back("\t\t<type>" + std::to_string(ToNumber(item->FObjectType)) + "</type>");
    lines.push_back(std::string("\t\t<import>") + (item->FCanImport ? "1" : "0") + "</import>");
    lines.push_back(std::string("\t\t<export>") + (item->FCanExport ? "1" : "0") + "</export>");
    lines.push_back("\t\t<query>" + std::to_string(ToNumber(item->FQueryId)) + "</query>");
    lines.push_back("\t\t<possiblecolumns>" + JoinIds(item->FPossibleColumns) + "</possiblecolumns>");
    lines.push_back("\t\t<selectedcolumns>" + JoinIds(item->FSelectedColumns) + "</selectedcolumns>");
    lines.push_back("\t</object>");
  }
  lines.push_back("</csvcapabilities>");
}

bool TCsvExchangeUtility::ReadCapabilities(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += '\n';
  }
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return false;
  xmlDoc* document = xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, "UTF-8",
                                   XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (!document) return false;
  const xmlNode* root = xmlDocGetRootElement(document);
  if (!root || xmlStrcmp(root->name, BAD_CAST "csvcapabilities") != 0) {
    xmlFreeDoc(document);
    return false;
  }
  Clear();
  for (const xmlNode* object = root->children; object; object = object->next) {
    if (object->type != XML_ELEMENT_NODE || xmlStrcmp(object->name, BAD_CAST "object") != 0) continue;
    int32_t type = 0, query = 0;
    bool canImport = false, canExport = false;
    std::vector<int32_t> possible, selected;
    for (const xmlNode* element = object->children; element; element = element->next) {
      if (element->type != XML_ELEMENT_NODE) continue;
      const std::string name = reinterpret_cast<const char*>(element->name);
      const std::string value = ElementText(element);
      if (name == "type") type = StrToIntSafe(value);             // untyped: the configuration file
      if (name == "query") query = StrToIntSafe(value);           // untyped: the configuration file
      if (name == "import") canImport = StrToIntSafe(value) != 0; // untyped: the configuration file
      if (name == "export") canExport = StrToIntSafe(value) != 0; // untyped: the configuration file
      if (name == "possiblecolumns") {
        possible.clear();
        SplitToInts(';', value, possible);
      }
      if (name == "selectedcolumns") {
        selected.clear();
        SplitToInts(';', value, selected);
      }
    }
    if (type == 0 || query == 0 || possible.empty()) continue;
    TCsvExchangeItem* item = AddItem(ObjectTypeOf(static_cast<uint32_t>(type)));
    item->FCanImport = canImport;
    item->FCanExport = canExport;
    item->FQueryId = SelectIdOf(static_cast<uint32_t>(query));
    for (int32_t id : possible) item->FPossibleColumns.Add(static_cast<unsigned>(id));
    for (int32_t id : selected) item->SelectColumn(static_cast<unsigned>(id));
  }
  xmlFreeDoc(document);
  FCapabilitiesLoaded = true;
  return true;
}

void TCsvExchangeUtility::LoadCapabilitiesFromServer() {
  if (FCapabilitiesLoaded) return;
  ReadCapabilities(Network::Client().CsvCapabilities());
}

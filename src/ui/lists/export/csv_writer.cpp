// The CSV writer of the lists.
#include "ui/lists/export/csv_writer.h"

#include "core/base/locale_conv.h"
#include "core/base/string_conversion.h"
#include "core/objects/neutral_text.h"
#include "core/objects/property_index.h"
#include "core/objects/select_result.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// A number text with "." written with the separator, without the zeros ending its decimals.
std::string DisplayedNumber(std::string_view text, char separator) {
  // Only digits, the minus sign and the point get through; any other character, such as a grouping
  // blank, is dropped.
  std::string out;
  for (char c : text) {
    if (c == '.')
      out += separator;
    else if ((c >= '0' && c <= '9') || c == '-')
      out += c;
  }
  // A fixed form of an exponent written value may end in zeros after the separator.
  if (out.find(separator) != std::string::npos) {
    while (!out.empty() && out.back() == '0') out.pop_back();
    // "12.000000" loses its six zeros and then the bare separator, leaving "12". A text without a
    // separator never gets here, so "100" keeps its zeros.
    if (!out.empty() && out.back() == separator) out.pop_back();
  }
  return out;
}

} // namespace

std::string FloatToDisplayText(double value, char separator) {
  // to_chars writes no terminating zero, so the text is cut at the end pointer it returns.
  char buffer[64];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  std::string text(buffer, r.ptr);
  // General notation turns to an exponent below 0.0001 and from 10^15 on, and such values are
  // written again in fixed form. The decimals are chosen to keep 15 significant digits: 0.000001
  // gets 15 + 6 - 1 = 20, while 10^20 would get -6 and is held at 0. Zero prints as "0" and so
  // never reaches the logarithm.
  if (text.find('e') != std::string::npos)
    text = FormatFloatDigits(value, std::max(0, 15 - static_cast<int>(std::floor(std::log10(std::fabs(value)))) - 1));
  return DisplayedNumber(text, separator);
}

std::string AmountToDisplayText(Currency amount, char separator) {
  return DisplayedNumber(AmountDotText(amount, 4), separator);
}

namespace {

// Minutes are "nn" because "mm" is the month in these patterns.
constexpr const char* kTimePattern = "hh:nn:ss.zzz";

// The date value of a date, date-time or time cell; 0 for an empty or unreadable one.
TDateTime CellDateTime(const TSelectField& field, uint32_t columnType) {
  if (field.Value().empty()) return 0;
  switch (columnType) {
  case ctDate: return field.AsDate();
  case ctTime: return field.AsTime();
  default: return field.AsDateTime();
  }
}

} // namespace

std::string CsvFieldText(const TSelectField& field, uint32_t columnType,
                         const TSelectResultFrameCsvSettings& settings) {
  switch (columnType) {
  case ctDouble:
    return FloatToDisplayText(StrToFloatDot(field.Value()), settings.DecimalSeparator); // untyped: a stored number
  case ctCurrency:
    // Exact at every size: a double would keep 15 of the amount's digits.
    return AmountToDisplayText(StrToCurrDot(field.Value()), settings.DecimalSeparator); // untyped: a stored amount
  case ctDateTime:
  case ctDate:
  case ctTime: {
    const TDateTime value = CellDateTime(field, columnType);
    // CellDateTime gives 0 for an empty or unreadable cell, which becomes an empty field and not a
    // made-up date.
    if (value == 0) return {};
    if (columnType == ctTime) return tvx::neutral_text::FormatDateTime(kTimePattern, value);
    const std::string date = tvx::neutral_text::FormatDateTime(settings.DateFormat, value);
    if (columnType == ctDate) return date;
    return date + " " + tvx::neutral_text::FormatDateTime(kTimePattern, value);
  }
  case ctBoolean: return field.AsInteger() != 0 ? "1" : "0";
  default: return std::string(field.Shown());
  }
}

void WriteCsvLines(const TSelectResult& result, const std::vector<TSelectRecord*>& rows,
                   const std::function<bool(int row)>& selected, std::vector<std::string>& lines,
                   const TSelectResultFrameCsvSettings& settings) {
  // The columns are picked once, in result order, so the heading and the rows below it line up
  // whatever order the settings named them in.
  std::vector<uint32_t> columns;
  for (uint32_t c = 0; c < result.ColumnCount(); ++c)
    if (settings.Columns.IsEmpty() || settings.Columns.Contains(result.ColumnSymbol(c))) columns.push_back(c);
  std::vector<std::string> fields;
  fields.reserve(columns.size());
  if (settings.HeadingRow) {
    for (uint32_t c : columns) fields.push_back(ConvertFromUnicode(result.ColumnAlias(c), settings.Charset));
    lines.push_back(CSVEncodeValues(fields, static_cast<char16_t>(static_cast<unsigned char>(settings.Separator))));
  }
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // The index passed on is the position in rows, not a record number. Without a selected
    // function no row counts as selected.
    if (settings.SelectedRowsOnly && !(selected && selected(static_cast<int>(r)))) continue;
    fields.clear();
    for (uint32_t c : columns) {
      const TSelectField* field = rows[r]->FieldAt(c);
      // A missing cell still yields an empty field; leaving it out would shift the later columns
      // of the line.
      const std::string text = field ? CsvFieldText(*field, result.ColumnType(c), settings) : std::string();
      fields.push_back(ConvertFromUnicode(text, settings.Charset));
    }
    // The step through unsigned char keeps a separator above 127 from being sign-extended: where
    // char is signed, 0xA7 would otherwise become 0xFFA7.
    lines.push_back(CSVEncodeValues(fields, static_cast<char16_t>(static_cast<unsigned char>(settings.Separator))));
  }
}

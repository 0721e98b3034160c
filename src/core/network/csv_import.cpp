// The server core's CSV import of customers and products into their dictionaries.
#include "core/base/locale_conv.h"
#include "core/base/message_parts.h"
#include "core/base/text_lookup.h"
#include "core/base/text_split.h"
#include "core/basics/date_time.h"
#include "core/network/client.h"
#include "core/network/csv_refusal.h"
#include "core/network/dictionary_index.h"
#include "core/network/server_core.h"
#include "core/objects/binary_stream.h"
#include "core/objects/data_object.h"
#include "core/objects/data_object_factory.h"
#include "core/objects/neutral_text.h"
#include "core/objects/object_list.h"
#include "core/objects/object_property.h"
#include "core/objects/property_index.h"
#include "core/objects/version_signatures.h"
#include "core/storage/db_storage.h"
#include "core/textconv/csv.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace Network {

namespace {

// CsvImportMode values.
enum TCsvImportMode : int32_t {
  cimReplaceAll = 1,
  cimAddNew = 2,
  cimUpdateExisting = 3,
  cimAddAndUpdate = 4,
};

// The first character of a UTF-8 text, `fallback` for an empty one.
std::string FirstCharacter(std::string_view text, std::string_view fallback) {
  if (text.empty()) return std::string(fallback);
  std::size_t length = 1;
  while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) ++length;
  return std::string(text.substr(0, length));
}

// Where the year, month and day stand in the values of a date format.
class TCsvDateFormat {
public:
  explicit TCsvDateFormat(std::string format) {
    std::transform(format.begin(), format.end(), format.begin(), [](unsigned char c) { return std::toupper(c); });
    if (format.empty()) format = "YYYY-MM-DD";
    FFormat = format;
    FYear = format.find("YY");
    FMonth = format.find("MM");
    FDay = format.find("DD");
    FYearLength = format.find("YYYY") != std::string::npos ? 4 : 2;
    if (FYearLength == 2) FThisYear = YearOf(Now());
  }
  // The value as "yyyy-mm-dd"; empty when the format lacks a part or the value is too short. A
  // two-digit year is of this century unless that would be later than the current year.
  std::string Rebuild(std::string_view value) const {
    if (!Holds(value, FYear, FYearLength) || !Holds(value, FMonth, 2) || !Holds(value, FDay, 2)) return {};
    std::string year(value.substr(FYear, FYearLength));
    if (FYearLength == 2) {
      const int yy = StrToIntSafe(year);
      year = std::to_string(2000 + yy <= FThisYear ? 2000 + yy : 1900 + yy);
    }
    std::string date;
    date.reserve(10);
    date += year;
    date += '-';
    date += value.substr(FMonth, 2);
    date += '-';
    date += value.substr(FDay, 2);
    return date;
  }

  // Whether the value is a date written in the format: as long as the format, digits where the
  // year, month and day stand, the format's other characters in their places, and a day that
  // exists.
  bool Reads(std::string_view value) const {
    if (value.size() != FFormat.size()) return false;
    for (std::size_t at = 0; at < value.size(); ++at) {
      const bool digit = InField(at, FYear, FYearLength) || InField(at, FMonth, 2) || InField(at, FDay, 2);
      if (digit ? !std::isdigit(static_cast<unsigned char>(value[at])) : value[at] != FFormat[at]) return false;
    }
    const std::string date = Rebuild(value);
    return !date.empty() && IsoStrToDate(date) != 0;
  }

private:
  static bool InField(std::size_t at, std::size_t start, std::size_t length) {
    return start != std::string::npos && at >= start && at < start + length;
  }
  static bool Holds(std::string_view value, std::size_t at, std::size_t length) {
    return at != std::string::npos && at + length <= value.size();
  }
  std::string FFormat;
  std::size_t FYear, FMonth, FDay, FYearLength;
  int FThisYear = 0; // read once per import, for a two-digit year
};

// Whether a text is a number as the import reads it: an optional minus, digits and at most one
// decimal separator followed by digits; no grouping, blanks or exponent.
bool ReadsAsNumber(std::string_view value, std::string_view decimal, bool fraction) {
  std::size_t at = value.empty() || value[0] != '-' ? 0 : 1;
  std::size_t digits = 0;
  auto skipDigits = [&] {
    for (; at < value.size() && std::isdigit(static_cast<unsigned char>(value[at])); ++at) ++digits;
  };
  skipDigits();
  if (fraction && !decimal.empty() && value.substr(at, decimal.size()) == decimal) {
    at += decimal.size();
    skipDigits();
  }
  return digits > 0 && at == value.size();
}

// Whether a non-empty value reads as a value of the column type; texts and the types the import
// does not read take anything.
bool ReadsAsType(std::string_view value, int typeCode, const TCsvSeparators& separators,
                 const TCsvDateFormat& dateFormat) {
  switch (typeCode) {
  case ctBoolean: return value == "0" || value == "1";
  case ctInteger: return ReadsAsNumber(value, {}, /*fraction=*/false);
  case ctUnsigned:
  case ctByte: return value[0] != '-' && ReadsAsNumber(value, {}, /*fraction=*/false);
  case ctDouble:
  case ctCurrency: return ReadsAsNumber(value, separators.Decimal, /*fraction=*/true);
  case ctDate: return dateFormat.Reads(value);
  default: return true;
  }
}

// The refusal of a value, naming the line, the column's caption and the value (its first hundred
// bytes) in the text of the key.
EServerError RefusedValue(TServerErrorCode code, std::string_view key, std::size_t lineNumber, int32_t column,
                          std::string_view value) {
  const std::string shown(value.substr(0, tvx::neutral_text::Utf8PrefixLength(value, 100)));
  const std::string caption = Dbstorage::DBStorage().PropertyCaption(static_cast<uint32_t>(column));
  return EServerError(code, GTL_LngStr("DBSERVER", key, GTL_StrArgsA(std::to_string(lineNumber), caption, shown), 3));
}

// The refusal of a value that does not read as its column's type.
EServerError InvalidValue(std::size_t lineNumber, int32_t column, std::string_view value) {
  return RefusedValue(ERROR_CSV_INVALID_VALUE, "ERROR_CSV_INVALID_VALUE", lineNumber, column, value);
}

// The refusal of a record with another number of values than columns, naming the line.
EServerError InvalidValueCount(std::size_t lineNumber, std::size_t values, std::size_t columns) {
  return EServerError(
      ERROR_CSV_INVALID_COLUMN_COUNT,
      GTL_LngStr("DBSERVER", "ERROR_CSV_INVALID_COLUMN_COUNT_IN_LINE",
                 GTL_StrArgsA(std::to_string(lineNumber),
                              tvx::CountedText(tvx::kCountedWordsSection, tvx::kCountedValues, values),
                              tvx::CountedText(tvx::kCountedWordsSection, tvx::kCountedColumns, columns)),
                 3));
}

// Whether the failure refuses one row of the file (its values), so that the rows after it are
// still read for the report.
bool IsRowRefusal(TServerErrorCode code) {
  return code == ERROR_CSV_INVALID_VALUE || code == ERROR_CSV_INVALID_TAX_RATE || code == ERROR_CSV_VALUE_TOO_LONG ||
         code == ERROR_CSV_INVALID_COLUMN_COUNT;
}

struct TRefusedRow {
  TServerErrorCode Code;
  std::string Reason; // the sentence naming the line
};

// One report of every refused row, a line each (the first fifty of them, then how many more):
// nothing was imported. The code is the first row's.
EServerError RefusedRows(const std::vector<TRefusedRow>& rows) {
  constexpr std::size_t kListed = 50;
  std::string report = GTL_LngStr("DBSERVER", "ERROR_CSV_REFUSED_ROWS",
                                  tvx::CountedText(tvx::kCountedWordsSection, tvx::kCountedRows, rows.size()));
  for (std::size_t i = 0; i < rows.size() && i < kListed; ++i) report += "\r\n– " + rows[i].Reason;
  if (rows.size() > kListed)
    report +=
        "\r\n– " + GTL_LngStr("DBSERVER", "ERROR_CSV_REFUSED_MORE",
                              tvx::CountedText(tvx::kCountedWordsSection, tvx::kCountedRows, rows.size() - kListed));
  return EServerError(rows.front().Code, std::move(report));
}

// The lines of a text split at every CR LF; the text after the last CR LF is the last line. They
// are counted as they are found: a text of more than `limit` lines is refused at the first line
// past it, whatever follows.
std::vector<std::string_view> CrLfLines(std::string_view text, std::size_t limit) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t end;; start = end + 2) {
    if (lines.size() == limit) throw EServerError(ERROR_CSV_TO_MANY_IMPORT_LINES);
    end = text.find("\r\n", start);
    if (end == std::string_view::npos) break;
    lines.push_back(text.substr(start, end - start));
  }
  lines.push_back(text.substr(start));
  return lines;
}

// The most bytes a value of a text property keeps (0 for the other kinds), and the bytes the value
// takes there: a short text keeps each CR LF as one blank.
std::size_t TextLimitOf(int typeCode) {
  if (typeCode == ctVarchar) return kVarcharMaxBytes;
  return typeCode == ctText ? kTextMaxBytes : 0;
}
std::size_t StoredLength(std::string_view value, int typeCode) {
  std::size_t length = value.size();
  if (typeCode == ctVarchar)
    for (std::size_t at = 0; (at = value.find("\r\n", at)) != std::string_view::npos; at += 2) --length;
  return length;
}

void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
  if (what.empty() || what == with) return;
  for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += with.size())
    text.replace(at, what.size(), with);
}

// The tables a full object of the type is stored in: its own, its parts' and its lists' items'.
void CollectTreeTypes(TObjectType type, std::set<TObjectType>& types) {
  if (!types.insert(type).second) return;
  const std::unique_ptr<TBasicDataObject> prototype = CreateDataObject(type, /*withoutParts=*/false);
  for (uint32_t c = 0; prototype && c < prototype->ChildCount(); ++c)
    CollectTreeTypes(prototype->ChildAt(c)->ObjectType(), types);
}

// The tables an import may change, kept as their storage sections so that a failure puts them
// back as they were: the import stores all of its rows or none.
class TTablesSnapshot {
public:
  TTablesSnapshot(Dbstorage::TDBStorageCore& store, const std::set<TObjectType>& types) {
    for (TObjectType type : types) {
      Dbstorage::TGlobalContainer* table = store.ContainerByType(type);
      if (!table) continue;
      TBinaryWriter stream;
      table->WriteSection(stream, CurrentStorageSignature);
      FSections.emplace_back(table, stream.TakeData());
    }
  }
  void Restore() {
    for (auto& [table, section] : FSections) {
      TBinaryReader stream(section);
      Dbstorage::TContainerInformation info;
      table->ReadSectionHeader(stream, info);
      table->ReadRecords(stream, info);
    }
  }

private:
  std::vector<std::pair<Dbstorage::TGlobalContainer*, std::string>> FSections;
};

} // namespace

void TDBServerCore::SetCsvValue(TBasicDataObject&, int32_t, std::string&, const TCsvSeparators&, bool&) {}
void TDBServerCore::BeginCsvRow(TBasicDataObject&, const std::vector<int32_t>&, const std::vector<std::string>&,
                                const TCsvSeparators&) {}
void TDBServerCore::AfterCsvValue(TBasicDataObject&, int32_t) {}
int TDBServerCore::CsvColumnType(int32_t) const { return 0; }
void TDBServerCore::EndCsvRow(TBasicDataObject&, const std::vector<int32_t>&) {}

void TDBServerCore::CopyCsvRow(TBasicDataObject& entry, const TBasicDataObject& row, const TCsvColumnSet& set) {
  for (uint32_t i = 0; i < entry.PropertyCount() && i < row.PropertyCount(); ++i) {
    TObjectProperty* target = entry.PropertyAt(i);
    if (set.Contains(target->Id()) && !entry.IsLinkColumn(target->Id())) target->Assign(*row.PropertyAt(i));
  }
}

void TDBServerCore::InsertCsvEntry(TBasicDataObject& object) {
  auto& store = Dbstorage::DBStorage();
  store.InsertTree(object);
  const int32_t listed = 1;
  store.SaveToDirectory(object, &listed);
}

void TDBServerCore::UpdateCsvEntry(TBasicDataObject& entry) { Dbstorage::DBStorage().StoreTree(entry); }

uint32_t TDBServerCore::StoreCsvRow(TBasicDataObject& object, const TDuplicateKeys& keys, int32_t mode,
                                    TDictionaryIndex& entries) {
  if (mode == cimReplaceAll) {
    InsertCsvEntry(object);
    return 1;
  }
  const std::vector<uint32_t> ids = entries.Duplicates(keys);
  if (ids.empty()) {
    if (mode != cimAddNew && mode != cimAddAndUpdate) return 0;
    InsertCsvEntry(object);
    return 1;
  }
  if (mode != cimUpdateExisting && mode != cimAddAndUpdate) return 0;
  auto& store = Dbstorage::DBStorage();
  TSmartColsRange all;
  all.Include(0);
  for (uint32_t id : ids) {
    std::unique_ptr<TBasicDataObject> entry = CreateDataObject(object.ObjectType(), /*withoutParts=*/false);
    entry->SetId(id);
    store.Fetch(*entry);
    const TDuplicateKeys before = TDictionaryIndex::KeysOf(*entry);
    CopyCsvRow(*entry, object, FCsvRowSet);
    entry->SetChangedColumns(all);
    UpdateCsvEntry(*entry);
    entries.Replace(before, TDictionaryIndex::KeysOf(*entry), id);
  }
  return static_cast<uint32_t>(ids.size());
}

void TDBServerCore::ImportCsv() {
  RequireKeys({"csvdata", "columns", "objecttype"});
  TCsvSeparators separators{FirstCharacter(FPost.GetText("csvfieldseparator"), ","),
                            FirstCharacter(FPost.GetText("csvdecimalseparator"), ",")};
  const bool heading = FPost.HasKey("csvincludesheaders");
  const TCsvDateFormat dateFormat(FPost.GetText("csvdateformat"));
  const int32_t mode = FPost.HasKey("csvimportmode") ? FPost.GetInt("csvimportmode") : cimReplaceAll;

  auto& store = Dbstorage::DBStorage();
  const int32_t requestedType = FPost.GetInt("objecttype");
  Dbstorage::TGlobalContainer* table =
      requestedType > 0 ? store.ContainerByNumber(static_cast<uint32_t>(requestedType)) : nullptr;
  if (!table) throw EServerError(ERROR_DBQUERY_FAILED);
  // A table without a directory has nowhere to list what it imports.
  if (!table->DirectoryFlag() || table->DirectoryType() == otNone || !store.ContainerByType(table->DirectoryType()))
    throw EServerError(ERROR_OPERATION_FORBIDDEN);
  const TObjectType type = table->ObjectType();

  std::vector<int32_t> columns;
  SplitToInts(';', FPost.GetText("columns"), columns);
  for (unsigned id = 1; id <= 4096; ++id)
    if (table->KeyProperties().Contains(id) &&
        std::find(columns.begin(), columns.end(), static_cast<int32_t>(id)) == columns.end())
      throw EServerError(ERROR_CSV_LACKS_REQUIRED_COLUMNS);

  const std::string_view csv = FPost.View("csvdata");
  const std::vector<std::string_view> lines = CrLfLines(csv, kCsvImportLineLimit);

  const std::unique_ptr<TBasicDataObject> scratch = CreateDataObject(type, /*withoutParts=*/true);
  if (!scratch) throw EServerError(ERROR_UNKNOWN_OBJECT_TYPE);
  // Each column's property and value type, found once for every row.
  std::vector<int32_t> propertyAt;
  std::vector<int> valueTypes;
  for (int32_t column : columns) {
    propertyAt.push_back(column > 0 ? scratch->IndexOfProperty(static_cast<uint32_t>(column)) : -1);
    valueTypes.push_back(propertyAt.back() >= 0
                             ? scratch->PropertyAt(static_cast<uint32_t>(propertyAt.back()))->TypeCode()
                             : CsvColumnType(column));
  }

  // Each row is stored as soon as it is read; a failure, a bad row among them, puts back every
  // table the import may have changed, so the import stores all of its rows or none.
  std::set<TObjectType> touched{table->DirectoryType()};
  CollectTreeTypes(type, touched);
  TTablesSnapshot snapshot(store, touched);
  TCsvImportResult result;
  std::vector<TRefusedRow> refused; // in line order
  try {
    if (mode == cimReplaceAll) store.DeleteAllOfType(type);
    // The entries listed before the first row is stored: a row never updates another row's entry.
    TDictionaryIndex entries = mode == cimReplaceAll ? TDictionaryIndex(type) : TDictionaryIndex::OfStore(store, type);
    TDictionaryIndex earlierRows(type);
    earlierRows.Reserve(lines.size());
    uint32_t rowNumber = 0;
    bool first = true;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::size_t lineNumber = i + 1; // where the record starts
      std::vector<std::string> values = tvx::textconv::CsvDecodeLines(lines, i, separators.Column);
      if (std::exchange(first, false) && heading) continue;
      if (values.empty() || (values.size() == 1 && values[0].empty())) continue;
      std::unique_ptr<TBasicDataObject> object = CreateDataObject(type, /*withoutParts=*/false);
      if (!object) throw EServerError(ERROR_UNKNOWN_OBJECT_TYPE);
      try {
        if (values.size() != columns.size()) throw InvalidValueCount(lineNumber, values.size(), columns.size());
        FCsvRowSet.Clear();
        BeginCsvRow(*object, columns, values, separators);
        for (std::size_t j = 0; j < columns.size(); ++j) {
          std::string value = std::move(values[j]);
          bool handled = false;
          if (columns[j] > 0) MarkCsvColumnSet(static_cast<uint32_t>(columns[j]));
          // A value that does not read as its column's type would be stored as something else (or
          // nothing) without a word: the import is refused, naming where.
          if (!value.empty() && !ReadsAsType(value, valueTypes[j], separators, dateFormat))
            throw InvalidValue(lineNumber, columns[j], value);
          // An amount of more decimals than it keeps would be rounded without a word.
          if (valueTypes[j] == ctCurrency && CsvDecimalsOf(value, separators.Decimal) > kCsvAmountDecimals)
            throw RefusedValue(ERROR_CSV_INVALID_VALUE, "ERROR_CSV_TOO_MANY_DECIMALS", lineNumber, columns[j], value);
          try {
            SetCsvValue(*object, columns[j], value, separators, handled);
          } catch (const ECsvValueRefused& refusal) {
            throw RefusedValue(refusal.Code(), refusal.Key(), lineNumber, columns[j], value);
          }
          if (handled || propertyAt[j] < 0) continue;
          TObjectProperty* property = object->PropertyAt(static_cast<uint32_t>(propertyAt[j]));
          const int typeCode = valueTypes[j];
          if (typeCode == ctDate) value = dateFormat.Rebuild(value);
          if (typeCode == ctDouble || typeCode == ctCurrency) ReplaceAll(value, separators.Decimal, ".");
          // A text longer than its property keeps would be cut without a word: refused, naming where.
          if (const std::size_t limit = TextLimitOf(typeCode); limit != 0 && StoredLength(value, typeCode) > limit)
            throw EServerError(
                ERROR_CSV_VALUE_TOO_LONG,
                GTL_LngStr("DBSERVER", ServerErrorKey(ERROR_CSV_VALUE_TOO_LONG),
                           GTL_StrArgsA(std::to_string(lineNumber), std::to_string(j + 1),
                                        tvx::CountedText(tvx::kCountedWordsSection, tvx::kCountedBytes, limit)),
                           3));
          property->SetAsUtf8(value);
          AfterCsvValue(*object, columns[j]);
        }
        EndCsvRow(*object, columns);
      } catch (const EServerError& refusal) {
        // Every refused row is told in one report; the rows after one are read but not stored.
        if (!IsRowRefusal(refusal.Code())) throw;
        refused.push_back({refusal.Code(), refusal.Text()});
        continue;
      }
      if (!refused.empty()) continue;
      // A row that an earlier row duplicates is dropped, and so is a row the mode does not store;
      // their lines are told.
      const auto line = static_cast<uint32_t>(lineNumber);
      const TDuplicateKeys keys = TDictionaryIndex::KeysOf(*object);
      if (earlierRows.HasDuplicate(keys)) {
        result.Repeated.push_back(line);
        continue;
      }
      ++rowNumber;
      earlierRows.Add(keys, rowNumber, rowNumber);
      const uint32_t stored = StoreCsvRow(*object, keys, mode, entries);
      result.Stored += stored;
      if (stored == 0 && mode == cimAddNew) result.Existing.push_back(line);
      if (stored == 0 && mode == cimUpdateExisting) result.Missing.push_back(line);
    }
    if (!refused.empty()) throw RefusedRows(refused);
  } catch (...) {
    FCsvRowSet.Clear();
    snapshot.Restore();
    throw;
  }
  FCsvRowSet.Clear();
  WriteAnswer(FPost.HasKey(kCsvSkippedRowsKey) ? CsvImportAnswer(result) : std::to_string(result.Stored));
}

} // namespace Network

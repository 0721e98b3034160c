// The CSV exchange engine: TCsvExchangeItem (one exchangeable kind of data: its select, object
// type, possible and chosen columns) and TCsvExchangeUtility (the items and the CSV options they
// share), with export through the kind's CSV list select and import through the server.
#pragma once

#include "core/basics/exceptions.h"
#include "core/network/client.h"
#include "core/objects/cols_range.h"
#include "core/objects/object_types.h"
#include "core/objects/select_ids.h"
#include "features/csv/rules/ordered_set.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tvx::csv {

// The server's import modes; 0 when none is chosen.
enum TCsvImportMode : uint32_t {
  cimNone = 0,
  cimReplaceAll = 1,
  cimAddNew = 2,
  cimUpdateExisting = 3,
  cimAddAndUpdate = 4,
};

// The character-set code of UTF-8 among the conversion layer's codes.
inline constexpr uint32_t kUtf8Charset = 12;

// Where an export first wrote a character that the chosen character set lacks (as "?"): the
// line of the output (1 for the heading row when there is one) and the column's caption.
struct TCsvExportLoss {
  std::size_t Line = 0;
  std::string Column;
};

// What an export wrote; Loss is empty when every character fitted the character set.
struct TCsvExportReport {
  std::size_t Lines = 0;
  std::optional<TCsvExportLoss> Loss;
};

// A line of an import that is no text in the chosen character set; the message names the line.
class ECsvInvalidText : public Exception {
public:
  ECsvInvalidText(std::string message, std::size_t line) : Exception(std::move(message)), FLine(line) {}
  // The 1-based number of the line.
  std::size_t Line() const noexcept { return FLine; }

private:
  std::size_t FLine;
};

// A file of more lines than the server's import takes; the message is the server's refusal, which
// names the limit.
class ECsvTooManyLines : public Exception {
public:
  ECsvTooManyLines(std::string message, std::size_t limit) : Exception(std::move(message)), FLimit(limit) {}
  std::size_t Limit() const noexcept { return FLimit; }

private:
  std::size_t FLimit;
};

// The 1-based number of the first line that is no text in the character set (bytes that are no
// UTF-8, or that the code page does not define); none when every line is text.
std::optional<std::size_t> FirstLineNotInCharset(const std::vector<std::string>& lines, uint32_t charset);

// The bytes of a CSV file after its UTF-8 byte-order mark, which is skipped when more follows it.
std::string_view CsvFileContent(std::string_view bytes);

// The lines of a CSV file's bytes: the content (CsvFileContent) split at CR LF, at a lone CR and
// at a lone LF; the text after the last break is the last line, even when it is empty.
std::vector<std::string> SplitCsvFileLines(std::string_view bytes);

// The number of lines SplitCsvFileLines makes of the bytes, counted without copying any and no
// further than `limit` + 1: a file of more lines than the limit answers limit + 1 as soon as the
// count passes it, however much follows.
std::size_t CountCsvFileLines(std::string_view bytes, std::size_t limit);

// CountCsvFileLines over a file given piece by piece as it is read: raises ECsvTooManyLines as soon
// as the pieces so far hold more lines than the limit, so that a file too long for the import is
// refused without being held whole.
class TCsvLineCounter {
public:
  explicit TCsvLineCounter(std::size_t limit) : FLimit(limit) {}
  // Up to the most lines the server's import takes.
  TCsvLineCounter();
  // Counts the next bytes of the file.
  void Add(std::string_view piece);
  // The lines of the bytes counted so far, as CountCsvFileLines(bytes, limit) answers.
  std::size_t Lines() const { return FBreaks + 1; }

private:
  std::size_t FLimit;
  std::size_t FBreaks = 0;
  bool FEndsInCr = false; // a LF that opens the next piece ends the same line
};

// JoinCsvFileLines(SplitCsvFileLines(bytes)), made at once: the content with every line break as
// CR LF and CR LF after the last line.
std::string CsvFileText(std::string_view bytes);

// The bytes of a CSV file of the lines: each followed by CR LF, no byte-order mark.
std::string JoinCsvFileLines(const std::vector<std::string>& lines);

} // namespace tvx::csv

class TCsvExchangeUtility;

class TCsvExchangeItem {
public:
  TCsvExchangeItem(TCsvExchangeUtility* utility, TObjectType objectType);
  TCsvExchangeItem(const TCsvExchangeItem&) = delete;
  TCsvExchangeItem& operator=(const TCsvExchangeItem&) = delete;
  virtual ~TCsvExchangeItem() = default;

  // The value's shortest general form with only digits, "-" and the given decimal separator.
  virtual std::string FloatToCsvText(double value, char decimalSeparator) const;
  // Appends the heading row (when the utility asks for one) and one line per record of the
  // item's select; nothing when the item cannot be exported or nothing is selected. A failing
  // select raises EDatabaseError and appends nothing.
  virtual tvx::csv::TCsvExportReport Export(std::vector<std::string>& output);
  // Every "." replaced by the utility's decimal separator.
  virtual std::string ApplyDecimalSeparator(std::string text) const;
  // Sends the lines (8-bit text in the utility's character set) to the server as an import into
  // the item's object type; answers how many records the server stored. A failure answer raises
  // EDatabaseError with the server's message; a line that is no text in the character set raises
  // ECsvInvalidText before anything is sent.
  virtual uint32_t Import(const std::vector<std::string>& lines);
  // Import of the lines of a CSV file's bytes (SplitCsvFileLines) without splitting them: a file
  // of more lines than the server takes raises ECsvTooManyLines after one pass over its bytes, a
  // line that is no text in the character set ECsvInvalidText; nothing is sent then. Answers what
  // the server stored and the lines of the rows it left out.
  Network::TCsvImportResult ImportFile(std::string_view bytes);
  virtual bool IsSelectionEmpty() const { return FSelectedColumns.IsEmpty(); }
  virtual void SelectColumn(unsigned id) { FSelectedColumns.Add(id); }
  virtual void DeselectColumn(unsigned id) { FSelectedColumns.Remove(id); }
  virtual bool IsColumnSelected(unsigned id) const { return FSelectedColumns.Contains(id); }
  // The selection becomes every possible column, in ascending id order.
  virtual void SelectAllPossible();
  virtual void ClearSelection() { FSelectedColumns.Clear(); }
  // Appends the members of the set not yet selected, in ascending order.
  virtual void SelectColumns(TColumnSet columns);
  virtual void SetQueryParameters(const std::vector<std::string>& parameters) { FQueryParameters = parameters; }

  TCsvExchangeUtility* FUtility;
  TOrderedSet<unsigned> FPossibleColumns;
  TOrderedSet<unsigned> FSelectedColumns;
  TObjectType FObjectType;
  bool FCanImport = true;
  bool FCanExport = true;
  TSelectId FQueryId = TSelectId::siNone;
  std::vector<std::string> FQueryParameters;

private:
  // Sends the import's text (each line followed by CR LF, in the character set, checked) to the
  // server; answers what it stored and left out.
  Network::TCsvImportResult Send(std::string bytes);
};

class TCsvExchangeUtility {
public:
  TCsvExchangeUtility() = default;
  TCsvExchangeUtility(const TCsvExchangeUtility&) = delete;
  TCsvExchangeUtility& operator=(const TCsvExchangeUtility&) = delete;
  virtual ~TCsvExchangeUtility() = default;

  virtual uint32_t Count() const { return static_cast<uint32_t>(FItems.size()); }
  // The index must be below Count.
  virtual TCsvExchangeItem* Item(uint32_t index) const { return FItems.at(index).get(); }
  virtual void Clear() { FItems.clear(); }
  // Replaces the lines with the capability XML of every item.
  virtual void WriteCapabilities(std::vector<std::string>& lines) const;
  // Rebuilds the items from capability XML; false, with the items unchanged, for text that is no
  // XML or has another root.
  virtual bool ReadCapabilities(const std::vector<std::string>& lines);
  // Once per utility: asks the server for the capability XML and reads it (the server of this
  // program answers that it has no such action, raised as EDatabaseError).
  virtual void LoadCapabilitiesFromServer();

  TCsvExchangeItem* AddItem(TObjectType objectType);

  char FSeparator = ',';
  char FDecimalSeparator = '.';
  std::string FDateFormat = "YYYYMMDD";
  std::string FTimeFormat;
  std::string FDateTimeFormat;
  uint32_t FCharset = tvx::csv::kUtf8Charset;
  bool FHeadingRow = true;
  bool FFlattenMultiLineText = true;
  tvx::csv::TCsvImportMode FImportMode = tvx::csv::cimReplaceAll;
  bool FCapabilitiesLoaded = false;

private:
  std::vector<std::unique_ptr<TCsvExchangeItem>> FItems;
};

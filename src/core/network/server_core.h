// The in-process request server: it parses one request, dispatches on its action number and
// writes exactly one answer, the body followed by CR LF and the MD5 digest of the trimmed body.
#pragma once

#include "core/network/request.h"
#include "core/objects/object_server.h"
#include "core/objects/object_types.h"
#include "core/objects/request_actions.h"
#include "core/objects/server_errors.h"
#include "core/storage/select_request.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TBasicDataObject;

namespace Network {

class TDictionaryIndex;
struct TDuplicateKeys;

// The most lines a CSV import takes (the text of ERROR_CSV_TO_MANY_IMPORT_LINES names it): a
// million records and a heading.
inline constexpr uint32_t kCsvImportLineLimit = 1000001;

// The refusal of a CSV value that does not read as its column's type; the answer's text is that
// of its language key "ERROR_CSV_INVALID_VALUE" with the line, the column and the value.
inline constexpr TServerErrorCode ERROR_CSV_INVALID_VALUE = static_cast<TServerErrorCode>(47);

// The column separator, then the decimal separator, of a CSV import, each one character (as
// UTF-8 bytes).
struct TCsvSeparators {
  std::string Column;
  std::string Decimal;
};
// The columns a CSV row set: a few ids, kept in a small vector (a row is read per line).
class TCsvColumnSet {
public:
  void Insert(uint32_t column) {
    if (!Contains(column)) FColumns.push_back(column);
  }
  bool Contains(uint32_t column) const {
    for (uint32_t c : FColumns)
      if (c == column) return true;
    return false;
  }
  void Clear() { FColumns.clear(); }

private:
  std::vector<uint32_t> FColumns;
};

// The body and the digest line of an answer: body, CR LF, upper-case MD5 of the body trimmed of
// bytes 0x20 and below.
std::string AnswerText(std::string_view body);
// The digest line of the body that starts at `bodyStart` in `out`, appended to it.
void AppendAnswerDigest(std::string& out, std::size_t bodyStart);

class TDBServerCore {
public:
  TDBServerCore();
  TDBServerCore(const TDBServerCore&) = delete;
  TDBServerCore& operator=(const TDBServerCore&) = delete;
  virtual ~TDBServerCore();

  virtual std::string ExtraErrorText(uint32_t code) = 0;
  // The message of a code in the active GUI language.
  virtual std::string ErrorText(uint32_t code);

  // Entry point: the answer of the request lines is appended to `reply`. Nothing escapes as an
  // exception: an EServerError becomes a FAIL answer with its code, any other failure FAIL
  // ERROR_DBQUERY_FAILED.
  virtual void HandleRequest(const std::vector<std::string>& lines, std::string& reply);

  // Direct calls; a failure raises EDatabaseError with ErrorText of the code (and sets the
  // client's last error).
  virtual void DirectSelect(Dbstorage::TSelectRequest& request);
  virtual void DirectRetrieve(TBasicDataObject& object);
  virtual void DirectUpdate(TBasicDataObject& object, const TDuplicatePolicy* policy);
  virtual uint32_t DirectInsert(TBasicDataObject& object, const TDuplicatePolicy* policy, const void* directoryParam);

protected:
  // Answers.
  // The FAIL answer of the code with `text`, or the code's own text when it is empty.
  virtual void AnswerFail(uint32_t code, std::string_view text = {});
  virtual void WriteAnswer(std::string_view body);
  virtual void AnswerXml(std::string_view xml);
  virtual void AnswerOk() { WriteAnswer("OK"); }
  virtual void AnswerYes() { WriteAnswer("YES"); }
  virtual void AnswerNo() { WriteAnswer("NO"); }
  virtual void AnswerNull() { WriteAnswer("NULL"); }
  virtual void AnswerFailWord() { WriteAnswer("FAIL"); }
  virtual void WriteRaw(std::string_view bytes);

  // The object actions.
  virtual void SelectRows();
  virtual void FetchObject();
  virtual void StoreNewObject();
  virtual void UpdateObject();
  virtual void DeleteObjects();
  virtual void DeleteAllObjects();
  virtual void IsObjectLocked();
  virtual void ObjectExists();
  virtual void CountObjects();
  virtual void UnlockObject();
  // The CSV import of customers or products into their dictionary (action 15) and its row hooks,
  // which do nothing here. `separators` holds the column separator, then the decimal separator.
  // SetCsvValue may change the value and take the column over by setting `handled`.
  virtual void ImportCsv();
  virtual void SetCsvValue(TBasicDataObject& object, int32_t column, std::string& value,
                           const TCsvSeparators& separators, bool& handled);
  virtual void BeginCsvRow(TBasicDataObject& object, const std::vector<int32_t>& columns,
                           const std::vector<std::string>& values, const TCsvSeparators& separators);
  virtual void AfterCsvValue(TBasicDataObject& object, int32_t column);
  virtual void EndCsvRow(TBasicDataObject& object, const std::vector<int32_t>& columns);
  // The column type code a value of an import column that is no property of the imported class
  // must read as (0: any text).
  virtual int CsvColumnType(int32_t column) const;
  // Copies into a dictionary entry what an imported row set: the properties whose ids `set` holds
  // (the file's columns and what the hooks marked with MarkCsvColumnSet).
  virtual void CopyCsvRow(TBasicDataObject& entry, const TBasicDataObject& row, const TCsvColumnSet& set);
  // The store operations of the import: a new entry with its parts and directory item, and an
  // entry updated with its parts.
  virtual void InsertCsvEntry(TBasicDataObject& object);
  virtual void UpdateCsvEntry(TBasicDataObject& entry);
  // Stores one imported row by the import mode, updating or adding dictionary entries; answers
  // how many entries it updated or added.
  uint32_t StoreCsvRow(TBasicDataObject& object, const TDuplicateKeys& keys, int32_t mode, TDictionaryIndex& entries);
  // Marks a column as set by the row being read (hooks that derive values call it).
  void MarkCsvColumnSet(uint32_t column) { FCsvRowSet.Insert(column); }
  virtual void KeyColumns();
  virtual void ExecuteExtendedAction() = 0;

  // Raises ERROR_INVALID_REQUEST unless every key is in the request.
  void RequireKeys(std::initializer_list<std::string_view> keys) const;
  // A flat object of the request's "objecttype"; raises ERROR_UNKNOWN_OBJECT_TYPE for a type the
  // factory lacks.
  std::unique_ptr<TBasicDataObject> RequestObject() const;
  // The request's `objecttype` as a type; a number above 0xFFFF, which no type has, fails with
  // ERROR_DBQUERY_FAILED before it could be narrowed, as a type without a table does.
  TObjectType RequestedTableType() const;
  // Raises the direct calls' EDatabaseError for a failure code.
  [[noreturn]] void RaiseDirectError(uint32_t code);

  TPostArray FPost;
  std::string* FReply = nullptr;
  TCsvColumnSet FCsvRowSet;
  // Set while a request waits on an outside service with the program's events running (the
  // exchange-rate download): a request that comes meanwhile is refused, not served in the middle
  // of the one under way.
  bool FWaitingOnService = false;
};

} // namespace Network

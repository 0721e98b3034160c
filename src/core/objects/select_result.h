// The table a numbered select answers: columns (id, caption, type code) and records of value
// texts, filled from the select executor's record or read from and written as select XML. The
// records' fields are views into the answer's one buffer, which the result keeps.
#pragma once

#include "core/basics/date_time.h"
#include "core/objects/common_container.h"
#include "core/objects/select_request.h"

#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TSelectRecord;
class TSelectResult;

// One cell of a record. A field of a filled result is a view of its value in the answer's one
// buffer, which the result keeps; a value set or added afterwards, and a display text, are texts
// of the field's own. A field's views stay valid while its result holds the same answer and the
// field keeps its value.
class TSelectField {
public:
  // A field over the value at `offset`, `length` bytes long, in the text of the result's answer.
  TSelectField(TSelectRecord* owner, uint32_t offset, uint32_t length)
      : FOwner(owner), FOffset(offset), FLength(length) {}
  // A field with a text of its own (none when it is empty).
  TSelectField(TSelectRecord* owner, std::string value);
  TSelectField(TSelectField&&) noexcept = default;
  TSelectField& operator=(TSelectField&&) noexcept = default;
  ~TSelectField();

  int32_t AsInteger() const;
  uint32_t AsUnsigned() const { return static_cast<uint32_t>(AsInteger()); }
  double AsFloat() const;
  bool AsBoolean() const { return AsInteger() != 0; }
  TDateTime AsDate() const;
  TDateTime AsTime() const;
  TDateTime AsDateTime() const;
  std::string AsUtf8() const { return std::string(Value()); }
  bool IsEmpty() const { return Value().empty(); }
  std::string_view Value() const;
  void SetValue(std::string value);
  // What a list shows in place of the value; empty until a list writes it.
  std::string_view Display() const;
  void SetDisplay(std::string display);
  // The display text when there is one, else the value text.
  std::string_view Shown() const {
    const std::string_view display = Display();
    return display.empty() ? Value() : display;
  }

  // The column of the field's index in its record.
  uint32_t Symbol() const;
  uint32_t ColumnType() const;
  std::string Alias() const;

private:
  // The texts a field holds itself: a value that replaced the answer's, the display text.
  struct TOwnTexts {
    std::string Value;
    std::string Display;
    bool HasValue = false;
  };
  TOwnTexts& Own();

  TSelectRecord* FOwner;
  uint32_t FOffset = 0;
  uint32_t FLength = 0;
  std::unique_ptr<TOwnTexts> FOwn;
};

// The fields of one row, in column order. A field's address stays while no field is added to or
// inserted into its record.
class TSelectRecord {
public:
  explicit TSelectRecord(TSelectResult* owner) : FOwner(owner) {}
  TSelectRecord(const TSelectRecord&) = delete;
  TSelectRecord& operator=(const TSelectRecord&) = delete;

  uint32_t Count() const { return static_cast<uint32_t>(FFields.size()); }
  // The field at an index below Count().
  TSelectField* At(uint32_t index) const {
    assert(index < FFields.size() && "TSelectRecord::At: index beyond the last field");
    return const_cast<TSelectField*>(&FFields[index]);
  }
  // Null when the index is not below the field count.
  TSelectField* FieldAt(uint32_t index) const { return index < FFields.size() ? At(index) : nullptr; }
  int32_t Index() const;
  // Letter case ignored.
  TSelectField* FieldByAlias(std::string_view alias) const;
  TSelectField* FieldBySymbol(uint32_t symbol) const;
  // -1 for a field of another record.
  int32_t IndexOfField(const TSelectField* field) const;
  int32_t IndexOf(const TSelectField* field) const { return IndexOfField(field); }
  TSelectField* AddField(std::string value);
  // Appends when the index is not below the count.
  TSelectField* InsertField(uint32_t index, std::string value);

  TSelectResult* Result() const { return FOwner; }
  // The text of the answer the fields of a fill view; empty for a record of no result.
  const char* AnswerText() const;

private:
  friend class TSelectResult;

  TSelectResult* FOwner;
  std::vector<TSelectField> FFields;
};

class TSelectResult : public CommonContainer<TSelectRecord> {
public:
  TSelectResult() { SetOwnsObjects(true); }

  // Deletes every record and empties the column lists.
  void Clear() override;

  virtual uint32_t RecordCount() const { return Count(); }
  virtual uint32_t ColumnCount() const { return static_cast<uint32_t>(FSymbols.size()); }
  virtual TSelectRecord* RecordAt(uint32_t index) const { return index < Count() ? At(index) : nullptr; }
  virtual uint32_t ColumnSymbol(uint32_t index) const { return index < FSymbols.size() ? FSymbols[index] : 0; }
  virtual uint32_t ColumnType(uint32_t index) const { return index < FTypes.size() ? FTypes[index] : 0; }
  virtual std::string ColumnAlias(uint32_t index) const {
    return index < FAliases.size() ? FAliases[index] : std::string();
  }
  virtual void SetColumnSymbol(uint32_t index, uint32_t symbol);
  virtual void SetColumnType(uint32_t index, uint32_t type);
  virtual void SetColumnAlias(uint32_t index, std::string alias);
  [[noreturn]] virtual void ThrowInvalidReply() const;
  virtual int32_t IndexOfColumn(uint32_t symbol) const;
  virtual int32_t IndexOfRecord(const TSelectRecord* record) const { return IndexOf(record); }
  // The first record whose field in the column equals the text exactly.
  virtual TSelectRecord* FindRecord(uint32_t symbol, std::string_view text) const;
  virtual TSelectRecord* AddRecord();
  virtual bool MoveRecord(uint32_t from, uint32_t to) { return Move(from, to); }

  // Select XML. ReadXML raises EDatabaseError on malformed input; ReadXMLText answers false.
  virtual void ReadXML(std::string_view document);
  virtual void WriteXML(std::vector<std::string>& lines) const;
  virtual bool ReadXMLText(std::string_view text);
  // Takes the executor's record; raises EDatabaseError when its lists do not fit together (and
  // keeps what it held). The fields view the record's values in place: the moving overload takes
  // the buffer over, the other copies it once.
  virtual void Fill(TSelectRequest&& request);
  void Fill(const TSelectRequest& request);
  // The answer's values the fields of the last fill or XML read view.
  const TSelectValues& Answer() const { return FAnswer; }

  virtual bool InsertColumn(uint32_t position, uint32_t symbol, uint32_t type, std::string alias);
  virtual bool InsertColumnAfter(uint32_t symbol, uint32_t newSymbol, uint32_t type, std::string alias);
  virtual bool InsertColumnBefore(uint32_t symbol, uint32_t newSymbol, uint32_t type, std::string alias);

private:
  TSelectValues FAnswer;
  std::vector<uint32_t> FSymbols;
  std::vector<std::string> FAliases;
  std::vector<uint32_t> FTypes;
};

inline const char* TSelectRecord::AnswerText() const { return FOwner ? FOwner->Answer().Text().data() : ""; }

// Largest select XML or object XML answer that the readers parse.
inline constexpr std::size_t kMaxAnswerXmlSize = std::size_t{256} << 20;

// The table a numbered select answers: columns (id, caption, type code) and records of value
// texts, filled from the select executor's record or read from and written as select XML.
#pragma once

#include "basics/date_time.h"
#include "objects/common_container.h"
#include "objects/select_request.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TSelectRecord;
class TSelectResult;

class TSelectField {
public:
  TSelectField(TSelectRecord* owner, std::string value) : FOwner(owner), FValue(std::move(value)) {}
  virtual ~TSelectField() = default;

  virtual int32_t AsInteger() const;
  virtual uint32_t AsUnsigned() const { return static_cast<uint32_t>(AsInteger()); }
  virtual double AsFloat() const;
  virtual bool AsBoolean() const { return AsInteger() != 0; }
  virtual TDateTime AsDate() const;
  virtual TDateTime AsTime() const;
  virtual TDateTime AsDateTime() const;
  virtual std::string AsUtf8() const { return FValue; }
  virtual bool IsEmpty() const { return FValue.empty(); }
  const std::string& Value() const { return FValue; }
  void SetValue(std::string value) { FValue = std::move(value); }
  // What a list shows in place of the value; empty until a list writes it.
  const std::string& Display() const { return FDisplay; }
  void SetDisplay(std::string display) { FDisplay = std::move(display); }
  // The display text when there is one, else the value text.
  const std::string& Shown() const { return FDisplay.empty() ? FValue : FDisplay; }

  // The column of the field's index in its record.
  uint32_t Symbol() const;
  uint32_t ColumnType() const;
  std::string Alias() const;

private:
  TSelectRecord* FOwner;
  std::string FValue;
  std::string FDisplay;
};

class TSelectRecord : public CommonContainer<TSelectField> {
public:
  explicit TSelectRecord(TSelectResult* owner) : FOwner(owner) { SetOwnsObjects(true); }

  // Null when the index is not below the field count.
  virtual TSelectField* FieldAt(uint32_t index) const;
  virtual int32_t Index() const;
  // Letter case ignored.
  virtual TSelectField* FieldByAlias(std::string_view alias) const;
  virtual TSelectField* FieldBySymbol(uint32_t symbol) const;
  virtual int32_t IndexOfField(const TSelectField* field) const { return IndexOf(field); }
  virtual TSelectField* AddField(std::string value);
  // Appends when the index is not below the count.
  virtual TSelectField* InsertField(uint32_t index, std::string value);

  TSelectResult* Result() const { return FOwner; }

private:
  TSelectResult* FOwner;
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
  // Takes the executor's record; raises EDatabaseError when its lists do not fit together.
  virtual void Fill(const TSelectRequest& request);

  virtual bool InsertColumn(uint32_t position, uint32_t symbol, uint32_t type, std::string alias);
  virtual bool InsertColumnAfter(uint32_t symbol, uint32_t newSymbol, uint32_t type, std::string alias);
  virtual bool InsertColumnBefore(uint32_t symbol, uint32_t newSymbol, uint32_t type, std::string alias);

private:
  std::vector<uint32_t> FSymbols;
  std::vector<std::string> FAliases;
  std::vector<uint32_t> FTypes;
};

// Largest select XML or object XML answer that the readers parse.
inline constexpr std::size_t kMaxAnswerXmlSize = std::size_t{256} << 20;

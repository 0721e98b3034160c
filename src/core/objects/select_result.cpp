// Select results: fields, records, select XML and the filling from the executor's record.
#include "core/objects/select_result.h"

#include "core/base/line_breaks.h"
#include "core/base/locale_conv.h"
#include "core/base/string_conversion.h"
#include "core/base/xml_values.h"
#include "core/objects/object_exceptions.h"
#include "core/objects/property_index.h"
#include "core/objects/server_errors.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <climits>

namespace {

// Holds a select's answer as one buffer of value texts, with records whose fields are offsets and
// lengths into it. Fill takes the executor's lists and ReadXML parses select XML; both put the
// complete buffer in place before they make fields, because the offsets count from its start. A
// field gets a text of its own once it is given a non-empty value or a display text. Columns are
// parallel lists of symbol, alias and type, and a field belongs to the column at its own position,
// so inserting a column also inserts a field into the records.
bool IsTextColumn(uint32_t type) { return type == ctVarchar || type == ctText; }

// Lower-cased for a comparison without regard to case: ASCII and the Polish letters.
std::string FoldCase(std::string_view text) {
  // Each letter here takes two bytes in UTF-8, so the pairs are compared as byte sequences and not
  // as single characters.
  static const std::pair<std::string_view, std::string_view> kPolish[] = {
      {"Ą", "ą"}, {"Ć", "ć"}, {"Ę", "ę"}, {"Ł", "ł"}, {"Ń", "ń"}, {"Ó", "ó"}, {"Ś", "ś"}, {"Ź", "ź"}, {"Ż", "ż"}};
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    bool mapped = false;
    for (const auto& [upper, lower] : kPolish) {
      if (text.substr(i).starts_with(upper)) {
        out += lower;
        i += upper.size();
        mapped = true;
        break;
      }
    }
    if (mapped) continue;
    // Bytes of other non-ASCII letters lie outside A to Z and pass through unchanged, so "ŁÓDŹ Ü"
    // becomes "łódź Ü".
    const char c = text[i++];
    out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return out;
}

// Makes every line break of the answer's texts (the values of the columns marked) CR LF.
void RepairLineBreaks(TSelectValues& answer, const std::vector<uint8_t>& textColumn) {
  const std::size_t n = textColumn.size();
  // Values lie row after row, so the remainder gives the column: with 3 columns, value 7 is in
  // column 1. The column count must not be 0, which Fill has checked beforehand.
  const auto needsRepair = [&](std::size_t v) { return textColumn[v % n] && HasLoneLineBreak(answer[v]); };
  std::size_t first = 0;
  while (first < answer.size() && !needsRepair(first)) ++first;
  // With nothing to repair, the buffer is left as it is and no copy is made.
  if (first == answer.size()) return;
  // The answer written again once, every text's line breaks made CR LF, rather than a text of
  // its own for each field that has one.
  TSelectValues repaired;
  // An eighth more text is reserved for the added characters, 9000 bytes for a text of 8000.
  repaired.reserve(answer.size(), answer.Text().size() + answer.Text().size() / 8);
  std::string scratch;
  for (std::size_t v = 0; v < answer.size(); ++v) {
    // Values before the first hit were already examined by the search above, so they are copied
    // without a second scan.
    if (v < first || !needsRepair(v)) {
      repaired.push_back(answer[v]);
      continue;
    }
    scratch.clear();
    AppendWithLineBreaks(scratch, answer[v], "\r\n");
    repaired.push_back(scratch);
  }
  answer = std::move(repaired);
}

} // namespace

// Offset and length start at 0, so an empty value leaves a view of no bytes and allocates nothing.
TSelectField::TSelectField(TSelectRecord* owner, std::string value) : FOwner(owner) { SetValue(std::move(value)); }

TSelectField::~TSelectField() = default;

int32_t TSelectField::AsInteger() const { return StrToIntSafe(Value()); }
double TSelectField::AsFloat() const { return ParseFloatDot(Value()); }
TDateTime TSelectField::AsDate() const { return IsoStrToDate(Value()); }
TDateTime TSelectField::AsTime() const { return IsoStrToTime(Value()); }
TDateTime TSelectField::AsDateTime() const { return IsoStrToDateTime(Value()); }

// The address is worked out at each call from the owner's current answer. A field without a value
// of its own therefore needs a non-null owner, and an offset that belongs to the answer now held.
std::string_view TSelectField::Value() const {
  if (FOwn && FOwn->HasValue) return FOwn->Value;
  return {FOwner->AnswerText() + FOffset, FLength};
}

// Created on first need, so an untouched cell of a large answer costs one null pointer.
TSelectField::TOwnTexts& TSelectField::Own() {
  if (!FOwn) FOwn = std::make_unique<TOwnTexts>();
  return *FOwn;
}

void TSelectField::SetValue(std::string value) {
  // An empty value needs no text of its own: the view of no bytes.
  if (value.empty()) {
    // Setting the length to 0 also cuts off the answer's text; otherwise clearing HasValue would
    // bring the original value back. The display text is kept.
    FLength = 0;
    if (FOwn) {
      FOwn->HasValue = false;
      FOwn->Value.clear();
    }
    return;
  }
  TOwnTexts& own = Own();
  own.Value = std::move(value);
  own.HasValue = true;
}

std::string_view TSelectField::Display() const { return FOwn ? std::string_view(FOwn->Display) : std::string_view(); }

void TSelectField::SetDisplay(std::string display) {
  // Clearing a display text that was never set must not allocate the block for it.
  if (display.empty() && !FOwn) return;
  Own().Display = std::move(display);
}

// The field stores no column number but finds its position in the record, so the answer stays
// right after columns are inserted. 0 means no such column or no result.
uint32_t TSelectField::Symbol() const {
  const int32_t i = FOwner->IndexOfField(this);
  return i < 0 || !FOwner->Result() ? 0 : FOwner->Result()->ColumnSymbol(static_cast<uint32_t>(i));
}
uint32_t TSelectField::ColumnType() const {
  const int32_t i = FOwner->IndexOfField(this);
  return i < 0 || !FOwner->Result() ? 0 : FOwner->Result()->ColumnType(static_cast<uint32_t>(i));
}
std::string TSelectField::Alias() const {
  const int32_t i = FOwner->IndexOfField(this);
  return i < 0 || !FOwner->Result() ? std::string() : FOwner->Result()->ColumnAlias(static_cast<uint32_t>(i));
}

int32_t TSelectRecord::Index() const { return FOwner ? FOwner->IndexOfRecord(this) : -1; }

TSelectField* TSelectRecord::FieldByAlias(std::string_view alias) const {
  if (!FOwner) return nullptr;
  const std::string wanted = FoldCase(alias);
  // Bounded by both counts, since a record can have fewer or more fields than there are columns.
  // With equal aliases the first one wins.
  for (uint32_t i = 0; i < Count() && i < FOwner->ColumnCount(); ++i)
    if (FoldCase(FOwner->ColumnAlias(i)) == wanted) return At(i);
  return nullptr;
}

TSelectField* TSelectRecord::FieldBySymbol(uint32_t symbol) const {
  if (!FOwner) return nullptr;
  for (uint32_t i = 0; i < Count() && i < FOwner->ColumnCount(); ++i)
    if (FOwner->ColumnSymbol(i) == symbol) return At(i);
  return nullptr;
}

int32_t TSelectRecord::IndexOfField(const TSelectField* field) const {
  if (FFields.empty() || !field) return -1;
  // Compared as addresses in the record's own array; a field elsewhere is none of its own.
  const auto first = reinterpret_cast<std::uintptr_t>(FFields.data());
  const auto at = reinterpret_cast<std::uintptr_t>(field);
  if (at < first) return -1;
  // The division rounds down, so an address inside a field would also give an index; the
  // comparison below rejects it. If a field took 24 bytes, distances 48 and 50 would both give 2,
  // but only 48 is the start of a field.
  const std::uintptr_t index = (at - first) / sizeof(TSelectField);
  return index < FFields.size() && &FFields[index] == field ? static_cast<int32_t>(index) : -1;
}

TSelectField* TSelectRecord::AddField(std::string value) { return &FFields.emplace_back(this, std::move(value)); }

TSelectField* TSelectRecord::InsertField(uint32_t index, std::string value) {
  if (index >= FFields.size()) return AddField(std::move(value));
  // Later fields move up by one and the array may be reallocated, so field pointers taken earlier
  // from this record must not be used again.
  return &*FFields.emplace(FFields.begin() + index, this, std::move(value));
}

void TSelectResult::Clear() {
  // The records go first, because their fields view the buffer emptied next.
  CommonContainer<TSelectRecord>::Clear();
  FAnswer.clear();
  FSymbols.clear();
  FAliases.clear();
  FTypes.clear();
}

void TSelectResult::SetColumnSymbol(uint32_t index, uint32_t symbol) {
  // An index beyond the last column is ignored; the setters never add a column.
  if (index < FSymbols.size()) FSymbols[index] = symbol;
}
void TSelectResult::SetColumnType(uint32_t index, uint32_t type) {
  if (index < FTypes.size()) FTypes[index] = type;
}
void TSelectResult::SetColumnAlias(uint32_t index, std::string alias) {
  if (index < FAliases.size()) FAliases[index] = std::move(alias);
}

void TSelectResult::ThrowInvalidReply() const { throw EDatabaseError(InvalidReplyText()); }

int32_t TSelectResult::IndexOfColumn(uint32_t symbol) const {
  for (std::size_t i = 0; i < FSymbols.size(); ++i)
    if (FSymbols[i] == symbol) return static_cast<int32_t>(i);
  return -1;
}

// Compares bytes, letter case included. Null means either that no column has the symbol or that no
// record matches.
TSelectRecord* TSelectResult::FindRecord(uint32_t symbol, std::string_view text) const {
  const int32_t column = IndexOfColumn(symbol);
  if (column < 0) return nullptr;
  for (uint32_t r = 0; r < Count(); ++r) {
    const TSelectField* field = At(r)->FieldAt(static_cast<uint32_t>(column));
    if (field && field->Value() == text) return At(r);
  }
  return nullptr;
}

TSelectRecord* TSelectResult::AddRecord() {
  auto* record = new TSelectRecord(this);
  // The container owns the record from here on and deletes it. The record starts without fields,
  // whatever the column count.
  Add(record);
  return record;
}

bool TSelectResult::InsertColumn(uint32_t position, uint32_t symbol, uint32_t type, std::string alias) {
  if (position < ColumnCount()) {
    FSymbols.insert(FSymbols.begin() + position, symbol);
    FTypes.insert(FTypes.begin() + position, type);
    FAliases.insert(FAliases.begin() + position, std::move(alias));
  } else {
    FSymbols.push_back(symbol);
    FTypes.push_back(type);
    FAliases.push_back(std::move(alias));
  }
  // Existing records get an empty field at the same position, which keeps fields and columns
  // aligned. Inserting at 1 into columns 5 and 7 gives 5, new, 7, and the old second value moves
  // to index 2.
  for (uint32_t r = 0; r < Count(); ++r) At(r)->InsertField(position, std::string());
  return true;
}

bool TSelectResult::InsertColumnAfter(uint32_t symbol, uint32_t newSymbol, uint32_t type, std::string alias) {
  const int32_t i = IndexOfColumn(symbol);
  // After the last column the position equals the column count, and InsertColumn appends. An
  // unknown symbol answers false and changes nothing.
  return i >= 0 && InsertColumn(static_cast<uint32_t>(i) + 1, newSymbol, type, std::move(alias));
}

bool TSelectResult::InsertColumnBefore(uint32_t symbol, uint32_t newSymbol, uint32_t type, std::string alias) {
  const int32_t i = IndexOfColumn(symbol);
  return i >= 0 && InsertColumn(static_cast<uint32_t>(i), newSymbol, type, std::move(alias));
}

void TSelectResult::Fill(const TSelectRequest& request) {
  // Checked before copying, so a large answer that doesn't fit is refused without duplicating it.
  // Just the four result lists are copied, since the moving overload reads nothing else.
  if (!request.AnswerFits()) ThrowInvalidReply();
  TSelectRequest copy;
  copy.ColumnIds = request.ColumnIds;
  copy.ColumnTypes = request.ColumnTypes;
  copy.Captions = request.Captions;
  copy.Values = request.Values;
  Fill(std::move(copy));
}

void TSelectResult::Fill(TSelectRequest&& request) {
  if (!request.AnswerFits()) ThrowInvalidReply();
  const std::size_t n = request.ColumnIds.size();
  Clear();
  for (std::size_t i = 0; i < n; ++i) {
    FSymbols.push_back(static_cast<uint32_t>(StrToIntSafe(request.ColumnIds[i])));
    FAliases.push_back(std::move(request.Captions[i]));
    FTypes.push_back(static_cast<uint32_t>(StrToIntSafe(request.ColumnTypes[i])));
  }
  FAnswer = std::move(request.Values);
  // A moved-from object has no guaranteed content, so the caller's values are emptied explicitly.
  request.Values.clear();
  std::vector<uint8_t> textColumn(n);
  for (std::size_t i = 0; i < n; ++i) textColumn[i] = IsTextColumn(FTypes[i]);
  // Has to come before the fields are made: a CR added to one value shifts all later ones, so a
  // value at offset 10 would then start at 11.
  RepairLineBreaks(FAnswer, textColumn);
  // Steps by whole rows: 6 values in 3 columns make records from values 0 and 3. An answer without
  // values leaves the columns and no records.
  for (std::size_t v = 0; v < FAnswer.size(); v += n) {
    TSelectRecord* record = AddRecord();
    record->FFields.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
      record->FFields.emplace_back(record, FAnswer.Offset(v + i), FAnswer.Length(v + i));
  }
}

void TSelectResult::WriteXML(std::vector<std::string>& lines) const {
  lines.clear();
  lines.emplace_back("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  lines.emplace_back("<select>");
  lines.emplace_back("<columns>");
  for (uint32_t i = 0; i < ColumnCount(); ++i)
    lines.push_back("<column symbol=\"" + std::to_string(ColumnSymbol(i)) + "\" alias=\"" + XmlEscaped(ColumnAlias(i)) +
                    "\" type=\"" + std::to_string(ColumnType(i)) + "\" />");
  lines.emplace_back("</columns>");
  for (uint32_t r = 0; r < Count(); ++r) {
    lines.emplace_back("<record>");
    for (uint32_t i = 0; i < ColumnCount(); ++i) {
      const TSelectField* field = At(r)->FieldAt(i);
      // A record shorter than the column list is filled up with empty values, because ReadXML
      // refuses a record whose value count differs from the column count. Display texts are not
      // written.
      lines.push_back("<fld value=\"" + XmlEscaped(field ? field->Value() : std::string_view()) + "\" />");
    }
    lines.emplace_back("</record>");
  }
  lines.emplace_back("</select>");
}

void TSelectResult::ReadXML(std::string_view document) {
  // xmlReadMemory takes the length as an int, so a longer document could not be passed on
  // correctly.
  if (document.size() > kMaxAnswerXmlSize || document.size() > static_cast<std::size_t>(INT_MAX)) ThrowInvalidReply();
  xmlDocPtr doc = xmlReadMemory(document.data(), static_cast<int>(document.size()), nullptr, nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  // Select XML declares no document type; a document that does is refused, so that no entity
  // of its own expands inside a value.
  xmlNode* root = doc && !doc->intSubset && !doc->extSubset ? xmlDocGetRootElement(doc) : nullptr;
  // Frees the document on every way out, including the exceptions thrown below.
  struct TFree {
    xmlDocPtr d;
    ~TFree() {
      if (d) xmlFreeDoc(d);
    }
  } guard{doc};
  // Covers failed parsing, a declared document type and a missing root. Up to here the previous
  // content is intact; a failure after Clear leaves no records, and possibly some of the new
  // columns.
  if (!root) ThrowInvalidReply();
  Clear();
  // Every value read into one buffer, the records noted as their first value and count, and
  // made over the buffer once it is complete.
  TSelectValues values;
  std::vector<std::pair<std::size_t, uint32_t>> records;
  uint32_t columns = 0;
  bool sawColumns = false;
  for (xmlNode* node = root->children; node; node = node->next) {
    if (IsXmlElement(node, "columns")) {
      sawColumns = true;
      FSymbols.clear();
      FAliases.clear();
      FTypes.clear();
      columns = 0;
      for (xmlNode* column = node->children; column; column = column->next) {
        if (!IsXmlElement(column, "column")) continue;
        std::string symbol, alias, type;
        if (!GetXmlAttribute(column, "symbol", symbol) || !GetXmlAttribute(column, "alias", alias)) ThrowInvalidReply();
        FSymbols.push_back(static_cast<uint32_t>(StrToIntSafe(symbol)));
        FAliases.push_back(std::move(alias));
        // The type may be missing and is then 0, whereas symbol and alias are required.
        FTypes.push_back(GetXmlAttribute(column, "type", type) ? static_cast<uint32_t>(StrToIntSafe(type)) : 0);
        ++columns;
      }
    } else if (IsXmlElement(node, "record")) {
      const std::size_t first = values.size();
      for (xmlNode* fld = node->children; fld; fld = fld->next) {
        if (!IsXmlElement(fld, "fld")) continue;
        xmlChar* value = xmlGetProp(fld, reinterpret_cast<const xmlChar*>("value"));
        if (!value) ThrowInvalidReply();
        // Copied into the buffer before libxml2's string is released on the next line.
        values.push_back(reinterpret_cast<const char*>(value));
        xmlFree(value);
      }
      // With 3 columns, a record of 2 or 4 values is refused. The count is that of the columns
      // read so far, so the columns element has to precede the records.
      if (values.size() - first != columns) ThrowInvalidReply();
      records.emplace_back(first, columns);
    }
  }
  if (!sawColumns || columns == 0) ThrowInvalidReply();
  // Moved in before any field is made, since fields read through the result's own answer and not
  // through the local buffer.
  FAnswer = std::move(values);
  for (const auto& [first, count] : records) {
    TSelectRecord* record = AddRecord();
    record->FFields.reserve(count);
    for (std::size_t v = first; v < first + count; ++v)
      record->FFields.emplace_back(record, FAnswer.Offset(v), FAnswer.Length(v));
  }
}

bool TSelectResult::ReadXMLText(std::string_view text) {
  try {
    ReadXML(text);
  } catch (...) {
    return false;
  }
  return true;
}

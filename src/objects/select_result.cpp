// Select results: fields, records, select XML and the filling from the executor's record.
#include "objects/select_result.h"

#include "base/line_breaks.h"
#include "base/locale_conv.h"
#include "base/string_conversion.h"
#include "objects/object_exceptions.h"
#include "objects/property_index.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <climits>

namespace {

constexpr const char* kInvalidReply = "Nieprawidłowa odpowiedź serwera.";

bool IsTextColumn(uint32_t type) { return type == ctVarchar || type == ctText; }

bool IsElement(const xmlNode* node, const char* name) {
  return node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

// False means the attribute is absent, and value is then untouched; an empty attribute gives true
// and an empty string. xmlGetProp returns a copy that the caller has to release with xmlFree, once
// its text has been taken over.
bool GetAttribute(xmlNode* node, const char* name, std::string& value) {
  xmlChar* text = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  if (!text) return false;
  value = reinterpret_cast<const char*>(text);
  xmlFree(text);
  return true;
}

// Lower-cased for a comparison without regard to case: ASCII and the Polish letters.
std::string FoldCase(std::string_view text) {
  static const std::pair<std::string_view, std::string_view> kPolish[] = {
      {"Ą", "ą"}, {"Ć", "ć"}, {"Ę", "ę"}, {"Ł", "ł"}, {"Ń", "ń"}, {"Ó", "ó"}, {"Ś", "ś"}, {"Ź", "ź"}, {"Ż", "ż"}};
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    bool mapped = false;
    // Each listed letter takes two bytes in UTF-8, so it is matched and skipped as a whole before
    // the byte-by-byte ASCII step: "ŁÓDŹ" becomes "łódź". The bytes of other non-ASCII letters
    // pass through unchanged.
    for (const auto& [upper, lower] : kPolish) {
      if (text.substr(i).starts_with(upper)) {
        out += lower;
        i += upper.size();
        mapped = true;
        break;
      }
    }
    if (mapped) continue;
    const char c = text[i++];
    out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return out;
}

std::string Escaped(std::string_view text) {
  std::string out;
  FilterEntitiesIn(text, out);
  return out;
}

} // namespace

// These accessors parse the field's text anew at each call and keep no result.
int32_t TSelectField::AsInteger() const { return StrToIntSafe(FValue); }
double TSelectField::AsFloat() const { return ParseFloatDot(FValue); }
TDateTime TSelectField::AsDate() const { return IsoStrToDate(FValue); }
TDateTime TSelectField::AsTime() const { return IsoStrToTime(FValue); }
TDateTime TSelectField::AsDateTime() const { return IsoStrToDateTime(FValue); }

// The column's data is found by position: the record gives the field's index, and the result is
// asked for the column at that index. A field not found in its record, or a record without a
// result, yields 0, or an empty string from Alias.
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

TSelectField* TSelectRecord::FieldAt(uint32_t index) const { return index < Count() ? At(index) : nullptr; }

int32_t TSelectRecord::Index() const { return FOwner ? FOwner->IndexOfRecord(this) : -1; }

TSelectField* TSelectRecord::FieldByAlias(std::string_view alias) const {
  if (!FOwner) return nullptr;
  const std::string wanted = FoldCase(alias);
  // The loop ends at the smaller of the two counts, so a record with fewer or more fields than
  // columns is handled. Of columns whose folded aliases are equal, the first wins.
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

TSelectField* TSelectRecord::AddField(std::string value) {
  auto* field = new TSelectField(this, std::move(value));
  Add(field);
  return field;
}

TSelectField* TSelectRecord::InsertField(uint32_t index, std::string value) {
  auto* field = new TSelectField(this, std::move(value));
  Insert(field, index);
  return field;
}

// The three column lists run parallel, one entry per column, so they are emptied together, along
// with the records whose fields are matched to them by position.
void TSelectResult::Clear() {
  CommonContainer<TSelectRecord>::Clear();
  FSymbols.clear();
  FAliases.clear();
  FTypes.clear();
}

void TSelectResult::SetColumnSymbol(uint32_t index, uint32_t symbol) {
  // An index past the end is ignored; the three setters change existing columns and do not add
  // any.
  if (index < FSymbols.size()) FSymbols[index] = symbol;
}
void TSelectResult::SetColumnType(uint32_t index, uint32_t type) {
  if (index < FTypes.size()) FTypes[index] = type;
}
void TSelectResult::SetColumnAlias(uint32_t index, std::string alias) {
  if (index < FAliases.size()) FAliases[index] = std::move(alias);
}

void TSelectResult::ThrowInvalidReply() const { throw EDatabaseError(kInvalidReply); }

int32_t TSelectResult::IndexOfColumn(uint32_t symbol) const {
  for (std::size_t i = 0; i < FSymbols.size(); ++i)
    if (FSymbols[i] == symbol) return static_cast<int32_t>(i);
  return -1;
}

// Text is compared exactly, case included, unlike aliases in FieldByAlias. The first matching
// record is returned, and a record too short to have the column is passed over.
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
  Add(record);
  return record;
}

// Column lists and records have to grow together, as fields are matched to columns by position. A
// position at or past the end appends to the lists, and each record already present gets an empty
// field.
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
  for (uint32_t r = 0; r < Count(); ++r) At(r)->InsertField(position, std::string());
  return true;
}

bool TSelectResult::InsertColumnAfter(uint32_t symbol, uint32_t newSymbol, uint32_t type, std::string alias) {
  const int32_t i = IndexOfColumn(symbol);
  // The new column goes one past the found one: with symbols 10, 20 and 30, inserting after 20
  // finds index 1 and uses position 2. An unknown symbol returns false and changes nothing.
  return i >= 0 && InsertColumn(static_cast<uint32_t>(i) + 1, newSymbol, type, std::move(alias));
}

bool TSelectResult::InsertColumnBefore(uint32_t symbol, uint32_t newSymbol, uint32_t type, std::string alias) {
  const int32_t i = IndexOfColumn(symbol);
  return i >= 0 && InsertColumn(static_cast<uint32_t>(i), newSymbol, type, std::move(alias));
}

void TSelectResult::Fill(const TSelectRequest& request) {
  // Checked before Clear, so a refused answer leaves the earlier contents in place.
  if (!request.AnswerFits()) ThrowInvalidReply();
  const std::size_t n = request.ColumnIds.size();
  Clear();
  for (std::size_t i = 0; i < n; ++i) {
    FSymbols.push_back(static_cast<uint32_t>(StrToIntSafe(request.ColumnIds[i])));
    FAliases.push_back(request.Captions[i]);
    FTypes.push_back(static_cast<uint32_t>(StrToIntSafe(request.ColumnTypes[i])));
  }
  // Values holds the answer row after row, and v is the start of a row: with 3 columns and 6
  // values there are two records, and Values[3] opens the second. The step is n, so n must not be
  // 0 when there are values.
  for (std::size_t v = 0; v < request.Values.size(); v += n) {
    TSelectRecord* record = AddRecord();
    for (std::size_t i = 0; i < n; ++i) {
      // The request is const, so line breaks are adjusted on a copy, and only for varchar and text
      // columns.
      std::string value = request.Values[v + i];
      if (IsTextColumn(FTypes[i])) {
        AddCrBeforeLf(value);
        AddLfAfterCr(value);
      }
      record->AddField(std::move(value));
    }
  }
}

void TSelectResult::WriteXML(std::vector<std::string>& lines) const {
  lines.clear();
  lines.emplace_back("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  lines.emplace_back("<select>");
  lines.emplace_back("<columns>");
  for (uint32_t i = 0; i < ColumnCount(); ++i)
    lines.push_back("<column symbol=\"" + std::to_string(ColumnSymbol(i)) + "\" alias=\"" + Escaped(ColumnAlias(i)) +
                    "\" type=\"" + std::to_string(ColumnType(i)) + "\" />");
  lines.emplace_back("</columns>");
  for (uint32_t r = 0; r < Count(); ++r) {
    lines.emplace_back("<record>");
    for (uint32_t i = 0; i < ColumnCount(); ++i) {
      // A record shorter than the column list is filled up with empty values, because ReadXML
      // refuses a record whose fld count differs from the column count.
      const TSelectField* field = At(r)->FieldAt(i);
      lines.push_back("<fld value=\"" + Escaped(field ? field->Value() : std::string()) + "\" />");
    }
    lines.emplace_back("</record>");
  }
  lines.emplace_back("</select>");
}

void TSelectResult::ReadXML(std::string_view document) {
  // The INT_MAX test protects the cast below, as xmlReadMemory takes its length as an int.
  if (document.size() > kMaxAnswerXmlSize || document.size() > static_cast<std::size_t>(INT_MAX)) ThrowInvalidReply();
  xmlDocPtr doc = xmlReadMemory(document.data(), static_cast<int>(document.size()), nullptr, nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  // Select XML declares no document type; a document that does is refused, so that no entity
  // of its own expands inside a value.
  xmlNode* root = doc && !doc->intSubset && !doc->extSubset ? xmlDocGetRootElement(doc) : nullptr;
  // Frees the document on each way out, the throws below included, and also when a document was
  // parsed but refused for its document type.
  struct TFree {
    xmlDocPtr d;
    ~TFree() {
      if (d) xmlFreeDoc(d);
    }
  } guard{doc};
  if (!root) ThrowInvalidReply();
  // Cleared only once the document has been parsed and accepted, so malformed XML leaves the old
  // contents. An error found later leaves the part read so far.
  Clear();
  uint32_t columns = 0;
  bool sawColumns = false;
  for (xmlNode* node = root->children; node; node = node->next) {
    if (IsElement(node, "columns")) {
      // The columns have to come before the records, as each record's field count is checked
      // against the columns counted up to then.
      sawColumns = true;
      FSymbols.clear();
      FAliases.clear();
      FTypes.clear();
      columns = 0;
      for (xmlNode* column = node->children; column; column = column->next) {
        if (!IsElement(column, "column")) continue;
        std::string symbol, alias, type;
        if (!GetAttribute(column, "symbol", symbol) || !GetAttribute(column, "alias", alias)) ThrowInvalidReply();
        FSymbols.push_back(static_cast<uint32_t>(StrToIntSafe(symbol)));
        FAliases.push_back(std::move(alias));
        // The type is optional and becomes 0 when missing, while symbol and alias are required.
        FTypes.push_back(GetAttribute(column, "type", type) ? static_cast<uint32_t>(StrToIntSafe(type)) : 0);
        ++columns;
      }
    } else if (IsElement(node, "record")) {
      TSelectRecord* record = AddRecord();
      for (xmlNode* fld = node->children; fld; fld = fld->next) {
        if (!IsElement(fld, "fld")) continue;
        std::string value;
        if (!GetAttribute(fld, "value", value)) ThrowInvalidReply();
        record->AddField(std::move(value));
      }
      if (record->Count() != columns) ThrowInvalidReply();
    }
  }
  // A document without columns is refused even when it has no records.
  if (!sawColumns || columns == 0) ThrowInvalidReply();
}

bool TSelectResult::ReadXMLText(std::string_view text) {
  // Any exception becomes false, a failed allocation as much as refused XML, so the caller does
  // not learn the reason.
  try {
    ReadXML(text);
  } catch (...) {
    return false;
  }
  return true;
}

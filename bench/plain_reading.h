// The plain reading that the list benchmarks measure their selects against: a document's stored
// objects found through the store's id and key indexes, the texts of their properties copied.
#pragma once

#include "core/objects/object_types.h"
#include "core/objects/select_values.h"

#include <cstdint>
#include <string>
#include <vector>

class TBasicDataObject;
namespace Dbstorage {
class TDBStorage;
}

namespace tvx::bench {

// Appends the text of every property of the object; nothing for null.
void CopyTexts(const TBasicDataObject* object, std::vector<std::string>& texts);

// The stored object of the table that the owner's link property names; null without one.
const TBasicDataObject* Linked(const Dbstorage::TDBStorage& store, const TBasicDataObject* owner, uint16_t link,
                               TObjectType table);

// Where a document class keeps its lines: the link of its lines part, the part's table, the table
// of the lines with their key, and the lines' product link.
struct TLinesPlace {
  uint16_t PartLink;
  TObjectType PartType, LineType;
  uint16_t LineKey, ProductLink;
};

extern const TLinesPlace kRegularInvoiceLines;
extern const TLinesPlace kDailyReportLines;

// Copies the texts of the stored document, its data part with its recipient, its invoice part, and
// its lines part with each line and its product; the number of texts copied.
std::size_t ReadDocumentPlainly(const Dbstorage::TDBStorage& store, const TBasicDataObject& document,
                                const TLinesPlace& lines, std::vector<std::string>& texts);

// The plain pass a document list is measured against: the values of the list's row formatted as
// text straight from the stored document and its parts (the type and id, number, duplicate mark,
// issue date, purchaser, the net, VAT and gross sums of the lines, the currency code, the product
// names and the fiscal receipt mark), found through the id and key indexes, with no copy of any
// object; `lines` names where the document keeps its lines (null: none). Appends the values to
// `values`, the buffer a select writes its answer into; false when the document has no data part.
bool PlainListRow(const Dbstorage::TDBStorage& store, const TBasicDataObject& document, const TLinesPlace* lines,
                  TSelectValues& values);

// The same of every stored document of the table, of every date; the number of values appended.
std::size_t PlainListOfTable(const Dbstorage::TDBStorage& store, TObjectType table, const TLinesPlace* lines,
                             TSelectValues& values);

// The plain pass the customers list and picker are measured against: for every entry of the
// customers directory, the texts of its customer's id, name, address and NIP found through the id
// index, with no copy of any object; the number of values appended to `values` (the select's
// buffer).
std::size_t PlainCustomersList(const Dbstorage::TDBStorage& store, TSelectValues& values);

} // namespace tvx::bench

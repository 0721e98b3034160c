// The walk of the select blocks that list documents: a table's stored documents of a period in
// table order, cheap tests on the stored data part before a row reads one, and the line rows of
// the CSV lists.
#pragma once

#include "core/data/document_kinds.h"
#include "core/objects/select_ids.h"
#include "core/objects/select_values.h"
#include "core/queries/select_params.h"
#include "core/storage/storage_core.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

class TBasicDataObject;
class TBasicObjectList;

namespace Queries {

struct TSelectContext;

// Tests of a document's stored data part (table 20) that cost no copy.
struct TDataPartFilter {
  std::vector<Qmdataspace::TDocumentKind> Kinds; // the kinds (1792) let through; empty lets every kind through
  bool SkipBlankNumber = false;                  // pass over a document whose number (1793) is blank
  bool SkipDuplicates = false;                   // pass over a duplicate copy (1799)
  // A further test of the stored document and its data part, asked after the others; none when
  // empty.
  std::function<bool(const TBasicDataObject& document, const TBasicDataObject& data)> Also = {};
};

// The stored part of the stored object that its link property names, when it is in the table of
// `partType`; null when there is none.
const TBasicDataObject* StoredPart(const TSelectContext& context, const TBasicDataObject& owner, uint16_t link,
                                   TObjectType partType);

// Whether the stored document's data part passes the tests; a document without a data part
// passes only a filter that tests nothing.
bool DataPartPasses(const TSelectContext& context, const TBasicDataObject& document, const TDataPartFilter& filter);

// What one row of a walk over the stored documents gives: the values of the stored document, read
// in place, appended to `values`.
using TStoredRowValues = std::function<void(const TBasicDataObject& stored, TSelectValues& values)>;

// Gives `row` every stored document of `documentType`, in table order, that lies in the period and
// passes the filter. `row` and the filter's `Also` only read the store (which nothing changes
// while a select runs) and what they capture. An error of a row ends the walk with the values of
// the rows before it appended.
void ListStoredDocumentRows(TSelectContext& context, TObjectType documentType, const TDateRange& period,
                            const TDataPartFilter& filter, const TStoredRowValues& row);

// Where the documents of a period are found: the day property of one of their parts (its table
// keeping an index by that day) and the documents' link to the part (their table keeping an index
// by that link).
struct TPartDay {
  TObjectType PartType;
  uint16_t DayProperty;
  uint16_t PartLink;
};

// The walk of ListStoredDocumentRows over the documents whose part has its day in `days` (none
// bounds an empty one), where the indexes can find them cheaply, else over the whole table; the
// day itself is for the filter to test.
void ListStoredDocumentRowsByPartDay(TSelectContext& context, TObjectType documentType, const TPartDay& key,
                                     const TDateRange& days, const TDataPartFilter& filter,
                                     const TStoredRowValues& row);

// What a CSV list gives a document without lines.
enum class TNoLinesRow { None, EmptyLine };

// Whether the CSV list asks for one row per line: parameter 2 present and not 0.
bool EachLineRequested(const TSelectParams& params);

// The line rows of one document: every line in order (eachLine) or only the first; without
// lines no row, or one row with no line (null), as `noLines` says.
void ForLineRows(const TBasicObjectList* lines, bool eachLine, TNoLinesRow noLines,
                 const std::function<void(const TBasicDataObject* line)>& row);

// The rows of ForLineRows with a row of no line (null) for a document without lines, over lines
// read elsewhere (a stored document's, in list order).
template <typename Line, typename Row>
void ForLineRowsOf(std::span<const Line> lines, bool eachLine, Row&& row) {
  if (lines.empty()) {
    row(static_cast<const Line*>(nullptr));
    return;
  }
  for (std::size_t i = 0; i < (eachLine ? lines.size() : 1); ++i) row(&lines[i]);
}

// What a select over the tables of related document classes lists: the tables in walking order
// and the one kind it keeps (none: every kind).
struct TDocumentList {
  TSelectId SelectId;
  std::span<const TObjectType> Tables;
  std::optional<Qmdataspace::TDocumentKind> Kind;

  // Whether a document of this kind, as its class takes it, is listed.
  bool Keeps(Qmdataspace::TDocumentKind kind) const { return !Kind || *Kind == kind; }
};

// The list of the select id; the first of the table for an id it lacks.
const TDocumentList& DocumentListOf(std::span<const TDocumentList> lists, TSelectId selectId);

} // namespace Queries

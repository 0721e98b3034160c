// The document walk of the list selects.
#include "core/queries/document_walk.h"

#include "core/objects/data_object.h"
#include "core/objects/object_list.h"
#include "core/objects/object_property.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/queries/select_frame.h"
#include "core/storage/db_storage.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Queries {

namespace {

bool TestsNothing(const TDataPartFilter& filter) {
  return filter.Kinds.empty() && !filter.SkipBlankNumber && !filter.SkipDuplicates && !filter.Also;
}

bool IsBlankNumber(const TBasicDataObject& data) {
  const auto* number = PropertyCast<TStringProperty>(data.PropertyById(BASICDOCUMENTDATA_SERIAL_NO));
  return !number || number->IsBlank();
}

} // namespace

const TBasicDataObject* StoredPart(const TSelectContext& context, const TBasicDataObject& owner, uint16_t link,
                                   TObjectType partType) {
  const uint32_t id = Dbstorage::KeyValueOf(owner, link);
  const Dbstorage::TGlobalContainer* table = id ? context.Storage.ContainerByType(partType) : nullptr;
  return table ? table->FindById(id) : nullptr;
}

bool DataPartPasses(const TSelectContext& context, const TBasicDataObject& document, const TDataPartFilter& filter) {
  if (TestsNothing(filter)) return true;
  const TBasicDataObject* data = StoredPart(context, document, BASICDOCUMENT_DATA, otBasicDocumentData);
  if (!data) return false;
  if (!filter.Kinds.empty() &&
      std::find(filter.Kinds.begin(), filter.Kinds.end(),
                Qmdataspace::DocumentKindOf(Dbstorage::KeyValueOf(*data, BASICDOCUMENTDATA_DOCUMENT_TYPE))) ==
          filter.Kinds.end())
    return false;
  if (filter.SkipBlankNumber && IsBlankNumber(*data)) return false;
  if (filter.SkipDuplicates && Dbstorage::KeyValueOf(*data, BASICDOCUMENTDATA_DUPLICATE) != 0) return false;
  return !filter.Also || filter.Also(document, *data);
}

namespace {

using TObjects = std::vector<const TBasicDataObject*>;

// The documents of the table whose part (by the key's link) has its day in the bounded period, in
// table order, found through the parts' day index and the table's index of its link to the part;
// nothing (false) when an index is missing or the period spans more days than there are parts,
// where a walk of the table costs less.
bool DocumentsByPartDay(const TSelectContext& context, const Dbstorage::TGlobalContainer& table, const TPartDay& key,
                        const TDateRange& period, TObjects& documents) {
  const Dbstorage::TGlobalContainer* parts = context.Storage.ContainerByType(key.PartType);
  const auto* byDay = parts ? parts->FindMultiIndex(key.DayProperty) : nullptr;
  const auto* byPart = table.FindMultiIndex(key.PartLink);
  if (!byDay || !byPart) return false;
  const double first = std::max(0.0, std::floor(period.From));
  const double last = std::floor(period.To);
  if (last < first) return true;
  if (last - first + 1 > parts->Count()) return false;
  for (auto day = static_cast<uint32_t>(first); day <= static_cast<uint32_t>(last); ++day)
    for (std::size_t h = 0, nh = byDay->Count(day); h < nh; ++h) {
      const uint32_t part = byDay->ItemAt(day, h)->Id();
      for (std::size_t d = 0, nd = byPart->Count(part); d < nd; ++d) documents.push_back(byPart->ItemAt(part, d));
    }
  // Objects are appended to a table with ever larger ids, and loaded in the order saved, so the
  // order of ids is the table's order.
  std::sort(documents.begin(), documents.end(),
            [](const TBasicDataObject* a, const TBasicDataObject* b) { return a->Id() < b->Id(); });
  return true;
}

TObjects DocumentsOfPeriod(const TSelectContext& context, const Dbstorage::TGlobalContainer& table, const TPartDay& key,
                           const TDateRange& period) {
  TObjects documents;
  if (!period.Unbounded() && DocumentsByPartDay(context, table, key, period, documents)) return documents;
  documents.reserve(table.Count());
  for (uint32_t i = 0; i < table.Count(); ++i) documents.push_back(table.GetObject(i));
  return documents;
}

using TAccept = std::function<bool(const TBasicDataObject& stored)>;

// Gives `row` each candidate that `accept` and the filter let through, with the values appended
// to the request in candidate order.
void ListCandidateRows(TSelectContext& context, const TObjects& candidates, const TAccept& accept,
                       const TDataPartFilter& filter, const TStoredRowValues& row) {
  for (const TBasicDataObject* stored : candidates) {
    if (!accept(*stored) || !DataPartPasses(context, *stored, filter)) continue;
    row(*stored, context.Request.Values);
  }
}

const TPartDay kIssueDay{otBasicDocumentData, BASICDOCUMENTDATA_DATE_OF_ISSUE, BASICDOCUMENT_DATA};

} // namespace

void ListStoredDocumentRows(TSelectContext& context, TObjectType documentType, const TDateRange& period,
                            const TDataPartFilter& filter, const TStoredRowValues& row) {
  const Dbstorage::TGlobalContainer* table = context.Storage.ContainerByType(documentType);
  if (!table) return;
  ListCandidateRows(
      context, DocumentsOfPeriod(context, *table, kIssueDay, period),
      [&](const TBasicDataObject& stored) { return period.Contains(context.Storage, stored); }, filter, row);
}

void ListStoredDocumentRowsByPartDay(TSelectContext& context, TObjectType documentType, const TPartDay& key,
                                     const TDateRange& days, const TDataPartFilter& filter,
                                     const TStoredRowValues& row) {
  const Dbstorage::TGlobalContainer* table = context.Storage.ContainerByType(documentType);
  if (!table) return;
  ListCandidateRows(
      context, DocumentsOfPeriod(context, *table, key, days), [](const TBasicDataObject&) { return true; }, filter,
      row);
}

bool EachLineRequested(const TSelectParams& params) { return params.Flag(2, false); }

void ForLineRows(const TBasicObjectList* lines, bool eachLine, TNoLinesRow noLines,
                 const std::function<void(const TBasicDataObject* line)>& row) {
  const uint32_t count = lines ? lines->Count() : 0;
  if (count == 0) {
    if (noLines == TNoLinesRow::EmptyLine) row(nullptr);
    return;
  }
  for (uint32_t i = 0; i < (eachLine ? count : 1); ++i) row(lines->ItemAt(i));
}

const TDocumentList& DocumentListOf(std::span<const TDocumentList> lists, TSelectId selectId) {
  for (const TDocumentList& list : lists)
    if (list.SelectId == selectId) return list;
  return lists.front();
}

} // namespace Queries

// The document walk of the list selects.
#include "queries/document_walk.h"

#include "objects/data_object.h"
#include "objects/data_object_factory.h"
#include "objects/object_list.h"
#include "objects/object_property.h"
#include "objects/object_types.h"
#include "objects/property_ids.h"
#include "queries/select_frame.h"
#include "storage/db_storage.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>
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

class TItemPool;

void ResetToFresh(TBasicDataObject& copy, const TBasicDataObject& fresh, TItemPool& pool);

// The items taken out of the working copy's lists, kept to serve the lists of the next rows, so
// that a row's lines cost no building and freeing of their objects. An item given out is first
// put back into the state of a new item of its type (as ResetToFresh does for the copy).
class TItemPool {
public:
  // Takes every item out of the list into the pool.
  void Keep(TBasicObjectList& list) {
    std::vector<std::unique_ptr<TBasicDataObject>>& kept = FKinds[list.ObjectType()].Items;
    while (list.Count() != 0) {
      TBasicDataObject* item = list.ItemAt(list.Count() - 1);
      list.ExtractItem(item);
      item->SetParent(nullptr);
      kept.emplace_back(item);
    }
  }

  // Adds an item in the state of a new one to the list, a kept one when there is one.
  TBasicDataObject* Take(TBasicObjectList& list) {
    TKind& kind = FKinds[list.ObjectType()];
    if (kind.Items.empty()) return list.AddNew();
    if (!kind.Fresh) kind.Fresh = CreateDataObject(list.ObjectType(), /*withoutParts=*/false);
    if (!kind.Fresh) return list.AddNew();
    std::unique_ptr<TBasicDataObject> item = std::move(kind.Items.back());
    kind.Items.pop_back();
    ResetToFresh(*item, *kind.Fresh, *this);
    list.Add(item.get());
    return item.release();
  }

private:
  struct TKind {
    std::unique_ptr<TBasicDataObject> Fresh;
    std::vector<std::unique_ptr<TBasicDataObject>> Items;
  };
  std::map<TObjectType, TKind> FKinds;
};

// Puts the working copy back into the state of the fresh object of its type, which has the same
// tree: the ids and property values of every part, every list without items (kept in the pool).
// A fetch then fills it exactly as it fills a new object, also the parts the store does not hold
// (which it leaves as they are).
void ResetToFresh(TBasicDataObject& copy, const TBasicDataObject& fresh, TItemPool& pool) {
  copy.SetId(fresh.Id());
  for (uint32_t i = 0, n = std::min(copy.PropertyCount(), fresh.PropertyCount()); i < n; ++i)
    copy.PropertyAt(i)->Assign(*fresh.PropertyAt(i));
  for (uint32_t c = 0, n = std::min(copy.ChildCount(), fresh.ChildCount()); c < n; ++c) {
    TBasicDataObject& child = *copy.ChildAt(c);
    if (child.IsObjectList())
      pool.Keep(static_cast<TBasicObjectList&>(child));
    else
      ResetToFresh(child, *fresh.ChildAt(c), pool);
  }
}

} // namespace

// The walk's working object: made once with all its parts, put back into the fresh state and
// fetched anew for each row, so a row costs no building and freeing of a document tree.
class TWorkingCopy {
public:
  TWorkingCopy(TObjectType documentType, const Dbstorage::TFetchOptions& fetch) : FType(documentType), FOptions(fetch) {
    FOptions.NewItem = [this](TBasicObjectList& list) { return FPool.Take(list); };
  }
  TWorkingCopy(const TWorkingCopy&) = delete;
  TWorkingCopy& operator=(const TWorkingCopy&) = delete;

  // The copy of the stored document, valid until the next call; null when the type has no class.
  TBasicDataObject* Fetch(TSelectContext& context, const TBasicDataObject& stored) {
    if (!FFresh) {
      FFresh = CreateDataObject(FType, /*withoutParts=*/false);
      FCopy = CreateDataObject(FType, /*withoutParts=*/false);
      if (!FFresh || !FCopy) return nullptr;
    } else {
      ResetToFresh(*FCopy, *FFresh, FPool);
    }
    FCopy->SetId(stored.Id());
    context.Storage.Fetch(*FCopy, FOptions);
    return FCopy.get();
  }

private:
  TObjectType FType;
  Dbstorage::TFetchOptions FOptions;
  TItemPool FPool;
  std::unique_ptr<TBasicDataObject> FFresh, FCopy;
};

TDocumentCopies::TDocumentCopies(TObjectType documentType, const Dbstorage::TFetchOptions& fetch)
    : FType(documentType), FFetch(fetch) {}

TDocumentCopies::~TDocumentCopies() = default;

TBasicDataObject* TDocumentCopies::Copy(TSelectContext& context, const TBasicDataObject& stored) {
  if (FNoClass) return nullptr;
  if (!FCopy) FCopy = std::make_unique<TWorkingCopy>(FType, FFetch);
  TBasicDataObject* copy = FCopy->Fetch(context, stored);
  FNoClass = !copy;
  return copy;
}

namespace {

using TAccept = std::function<bool(const TBasicDataObject& stored)>;

// Gives `row` a copy of each candidate that `accept` and the filter let through.
void WalkCandidates(TSelectContext& context, TObjectType documentType, const TObjects& candidates,
                    const TAccept& accept, const TDataPartFilter& filter,
                    const std::function<void(TBasicDataObject& document)>& row, const Dbstorage::TFetchOptions& fetch) {
  TWorkingCopy working(documentType, fetch);
  for (const TBasicDataObject* stored : candidates) {
    if (!accept(*stored) || !DataPartPasses(context, *stored, filter)) continue;
    TBasicDataObject* copy = working.Fetch(context, *stored);
    if (!copy) return;
    row(*copy);
  }
}

// Gives `row` each candidate that `accept` and the filter let through, with the values appended
// to the request in candidate order; the rows share one set of copies. A type without a class
// ends the walk.
void ListCandidateRows(TSelectContext& context, TObjectType documentType, const TObjects& candidates,
                       const TAccept& accept, const TDataPartFilter& filter, const TStoredRowValues& row,
                       const Dbstorage::TFetchOptions& fetch) {
  TDocumentCopies copies(documentType, fetch);
  for (const TBasicDataObject* stored : candidates) {
    if (!accept(*stored) || !DataPartPasses(context, *stored, filter)) continue;
    row(*stored, copies, context.Request.Values);
    if (copies.NoClass()) return;
  }
}

const TPartDay kIssueDay{otBasicDocumentData, BASICDOCUMENTDATA_DATE_OF_ISSUE, BASICDOCUMENT_DATA};

} // namespace

void WalkDocuments(TSelectContext& context, TObjectType documentType, const TDateRange& period,
                   const TDataPartFilter& filter, const std::function<void(TBasicDataObject& document)>& row,
                   const Dbstorage::TFetchOptions& fetch) {
  const Dbstorage::TGlobalContainer* table = context.Storage.ContainerByType(documentType);
  if (!table) return;
  WalkCandidates(
      context, documentType, DocumentsOfPeriod(context, *table, kIssueDay, period),
      [&](const TBasicDataObject& stored) { return period.Contains(context.Storage, stored); }, filter, row, fetch);
}

void ListDocumentRows(TSelectContext& context, TObjectType documentType, const TDateRange& period,
                      const TDataPartFilter& filter, const TRowValues& row, const Dbstorage::TFetchOptions& fetch) {
  ListStoredDocumentRows(
      context, documentType, period, filter,
      [&](const TBasicDataObject& stored, TDocumentCopies& copies, TSelectValues& values) {
        if (TBasicDataObject* copy = copies.Copy(context, stored)) row(*copy, values);
      },
      fetch);
}

void ListStoredDocumentRows(TSelectContext& context, TObjectType documentType, const TDateRange& period,
                            const TDataPartFilter& filter, const TStoredRowValues& row,
                            const Dbstorage::TFetchOptions& fetch) {
  const Dbstorage::TGlobalContainer* table = context.Storage.ContainerByType(documentType);
  if (!table) return;
  ListCandidateRows(
      context, documentType, DocumentsOfPeriod(context, *table, kIssueDay, period),
      [&](const TBasicDataObject& stored) { return period.Contains(context.Storage, stored); }, filter, row, fetch);
}

void WalkDocumentsByPartDay(TSelectContext& context, TObjectType documentType, const TPartDay& key,
                            const TDateRange& days, const TDataPartFilter& filter,
                            const std::function<void(TBasicDataObject& document)>& row,
                            const Dbstorage::TFetchOptions& fetch) {
  const Dbstorage::TGlobalContainer* table = context.Storage.ContainerByType(documentType);
  if (!table) return;
  WalkCandidates(
      context, documentType, DocumentsOfPeriod(context, *table, key, days),
      [](const TBasicDataObject&) { return true; }, filter, row, fetch);
}

void ListStoredDocumentRowsByPartDay(TSelectContext& context, TObjectType documentType, const TPartDay& key,
                                     const TDateRange& days, const TDataPartFilter& filter, const TStoredRowValues& row,
                                     const Dbstorage::TFetchOptions& fetch) {
  const Dbstorage::TGlobalContainer* table = context.Storage.ContainerByType(documentType);
  if (!table) return;
  ListCandidateRows(
      context, documentType, DocumentsOfPeriod(context, *table, key, days),
      [](const TBasicDataObject&) { return true; }, filter, row, fetch);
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

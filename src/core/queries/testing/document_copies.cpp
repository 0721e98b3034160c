// The copying walk of the document lists.
#include "core/queries/testing/document_copies.h"

#include "core/objects/data_object.h"
#include "core/objects/data_object_factory.h"
#include "core/objects/object_list.h"
#include "core/objects/object_property.h"
#include "core/queries/select_frame.h"
#include "core/storage/db_storage.h"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace tvx::queries::testing {

using Queries::TDataPartFilter;
using Queries::TDateRange;
using Queries::TPartDay;
using Queries::TSelectContext;

namespace {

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

// The rows of the stored walk's documents, each through the walk's working copy; after a type
// without a class no row is given.
Queries::TStoredRowValues ThroughCopies(TSelectContext& context, TDocumentCopies& copies, const TRowValues& row) {
  return [&context, &copies, row](const TBasicDataObject& stored, TSelectValues& values) {
    if (copies.NoClass()) return;
    if (TBasicDataObject* copy = copies.Copy(context, stored)) row(*copy, values);
  };
}

} // namespace

void WalkDocuments(TSelectContext& context, TObjectType documentType, const TDateRange& period,
                   const TDataPartFilter& filter, const std::function<void(TBasicDataObject& document)>& row,
                   const Dbstorage::TFetchOptions& fetch) {
  ListDocumentRows(
      context, documentType, period, filter, [&](TBasicDataObject& copy, TSelectValues&) { row(copy); }, fetch);
}

void ListDocumentRows(TSelectContext& context, TObjectType documentType, const TDateRange& period,
                      const TDataPartFilter& filter, const TRowValues& row, const Dbstorage::TFetchOptions& fetch) {
  TDocumentCopies copies(documentType, fetch);
  Queries::ListStoredDocumentRows(context, documentType, period, filter, ThroughCopies(context, copies, row));
}

void WalkDocumentsByPartDay(TSelectContext& context, TObjectType documentType, const TPartDay& key,
                            const TDateRange& days, const TDataPartFilter& filter,
                            const std::function<void(TBasicDataObject& document)>& row,
                            const Dbstorage::TFetchOptions& fetch) {
  TDocumentCopies copies(documentType, fetch);
  Queries::ListStoredDocumentRowsByPartDay(
      context, documentType, key, days, filter,
      ThroughCopies(context, copies, [&](TBasicDataObject& copy, TSelectValues&) { row(copy); }));
}

} // namespace tvx::queries::testing

// The copying walk of the document lists, the reference the reading in place is compared with:
// a table's documents of a period as the product's walk finds them, each given to its row as a
// temporary working copy filled by the store's Fetch.
#pragma once

#include "core/objects/select_values.h"
#include "core/queries/document_walk.h"
#include "core/storage/storage_core.h"

#include <functional>
#include <memory>

class TBasicDataObject;

namespace tvx::queries::testing {

class TWorkingCopy;

// The working copy of a walk over stored documents, made when a row first asks for one.
class TDocumentCopies {
public:
  TDocumentCopies(TObjectType documentType, const Dbstorage::TFetchOptions& fetch);
  ~TDocumentCopies();
  TDocumentCopies(const TDocumentCopies&) = delete;
  TDocumentCopies& operator=(const TDocumentCopies&) = delete;

  // The copy of the stored document (as WalkDocuments gives it), valid until the next call; null
  // when the type has no class.
  TBasicDataObject* Copy(Queries::TSelectContext& context, const TBasicDataObject& stored);
  bool NoClass() const { return FNoClass; }

private:
  TObjectType FType;
  const Dbstorage::TFetchOptions& FFetch;
  std::unique_ptr<TWorkingCopy> FCopy;
  bool FNoClass = false;
};

// Calls `row` with a temporary copy of every stored document of `documentType`, in table order,
// that lies in the period and passes the filter. Each copy is in the state of a new object of the
// type (CreateDataObject), given the stored id and filled by the store's Fetch (without the lists
// `fetch` names); it is the walk's working object, valid only while its row runs. A type without
// a class gives no rows.
void WalkDocuments(Queries::TSelectContext& context, TObjectType documentType, const Queries::TDateRange& period,
                   const Queries::TDataPartFilter& filter, const std::function<void(TBasicDataObject& document)>& row,
                   const Dbstorage::TFetchOptions& fetch = {});

// What one row gives: its values appended to `values`, none when the document is not listed.
using TRowValues = std::function<void(TBasicDataObject& document, TSelectValues& values)>;

// The walk of WalkDocuments with each row's values appended to the request's values, in table
// order. An error of a row ends the walk with the values of the rows before it appended.
void ListDocumentRows(Queries::TSelectContext& context, TObjectType documentType, const Queries::TDateRange& period,
                      const Queries::TDataPartFilter& filter, const TRowValues& row,
                      const Dbstorage::TFetchOptions& fetch = {});

// The walk of WalkDocuments over the documents that ListStoredDocumentRowsByPartDay finds.
void WalkDocumentsByPartDay(Queries::TSelectContext& context, TObjectType documentType, const Queries::TPartDay& key,
                            const Queries::TDateRange& days, const Queries::TDataPartFilter& filter,
                            const std::function<void(TBasicDataObject& document)>& row,
                            const Dbstorage::TFetchOptions& fetch = {});

} // namespace tvx::queries::testing

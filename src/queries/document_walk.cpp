// The document walk of the list selects.
#include "queries/document_walk.h"

#include "objects/data_object.h"
#include "objects/data_object_factory.h"
#include "objects/object_list.h"
#include "objects/object_property.h"
#include "objects/property_ids.h"
#include "objects/object_types.h"
#include "queries/select_frame.h"
#include "storage/db_storage.h"

#include <algorithm>
#include <memory>

namespace Queries {

namespace {

const TBasicDataObject* StoredDataPart(const TSelectContext& context, const TBasicDataObject& document) {
  const uint32_t id = Dbstorage::KeyValueOf(document, BASICDOCUMENT_DATA);
  const Dbstorage::TGlobalContainer* table = id ? context.Storage.ContainerByType(otBasicDocumentData) : nullptr;
  return table ? table->FindById(id) : nullptr;
}

bool TestsNothing(const TDataPartFilter& filter) {
  return filter.Kinds.empty() && !filter.SkipBlankNumber && !filter.SkipDuplicates;
}

bool IsBlankNumber(const TBasicDataObject& data) {
  const auto* number = dynamic_cast<const TStringProperty*>(data.PropertyById(BASICDOCUMENTDATA_SERIAL_NO));
  return !number || number->IsBlank();
}

} // namespace

bool DataPartPasses(const TSelectContext& context, const TBasicDataObject& document, const TDataPartFilter& filter) {
  if (TestsNothing(filter)) return true;
  const TBasicDataObject* data = StoredDataPart(context, document);
  if (!data) return false;
  if (!filter.Kinds.empty() &&
      std::find(filter.Kinds.begin(), filter.Kinds.end(), Dbstorage::KeyValueOf(*data, BASICDOCUMENTDATA_DOCUMENT_TYPE)) ==
          filter.Kinds.end())
    return false;
  if (filter.SkipBlankNumber && IsBlankNumber(*data)) return false;
  return !(filter.SkipDuplicates && Dbstorage::KeyValueOf(*data, BASICDOCUMENTDATA_DUPLICATE) != 0);
}

void WalkDocuments(TSelectContext& context, uint16_t documentType, const TDateRange& period,
                   const TDataPartFilter& filter, const std::function<void(TBasicDataObject& document)>& row) {
  const Dbstorage::TGlobalContainer* table = context.Storage.ContainerByType(documentType);
  if (!table) return;
  for (uint32_t i = 0; i < table->Count(); ++i) {
    const TBasicDataObject& stored = *table->GetObject(i);
    if (!period.Contains(context.Storage, stored) || !DataPartPasses(context, stored, filter)) continue;
    std::unique_ptr<TBasicDataObject> copy = CreateDataObject(documentType, /*withoutParts=*/false);
    if (!copy) continue;
    copy->SetId(stored.Id());
    context.Storage.Fetch(*copy);
    row(*copy);
  }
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

} // namespace Queries

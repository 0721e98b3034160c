// The number clash of a save over the server's answer and the store's numbering index.
#include "docs/rules/number_clash.h"

#include "data/basic_document.h"
#include "network/client.h"
#include "objects/object_property.h"
#include "objects/property_ids.h"
#include "storage/db_storage.h"
#include "storage/global_container.h"
#include "storage/numbering_index.h"

using namespace Qmdataspace;

namespace tvx::rules {

TNumberClash NumberClashOf(const TBasicDocument& document) {
  if (!Network::Client().OtherDocumentWithNumberExists(document)) return TNumberClash::None;
  // The server answers for every kind; only a document of the same kind may be replaced.
  const TBasicDocumentData* data = document.Data();
  const Dbstorage::TNumberingIndex* index = Dbstorage::NumberingIndexOf(Dbstorage::DBStorage());
  if (!data || !index) return TNumberClash::SameKind;
  for (const TBasicDataObject* header : index->WithNumber(data->SerialNo.Value())) {
    if (header->Id() == data->Id()) continue;
    const auto* duplicate = PropertyCast<TBooleanProperty>(header->PropertyById(BASICDOCUMENTDATA_DUPLICATE));
    if (duplicate && duplicate->Value()) continue;
    if (Dbstorage::KeyValueOf(*header, BASICDOCUMENTDATA_DOCUMENT_TYPE) == data->DocumentType.Value())
      return TNumberClash::SameKind;
  }
  return TNumberClash::OtherKind;
}

} // namespace tvx::rules

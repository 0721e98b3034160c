// The number clash of a save over the server's answer and the store's numbering index.
#include "core/docrules/number_clash.h"

#include "core/data/basic_document.h"
#include "core/network/client.h"
#include "core/objects/object_property.h"
#include "core/objects/property_ids.h"
#include "core/storage/db_storage.h"
#include "core/storage/global_container.h"
#include "core/storage/numbering_index.h"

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

// The plain reading of stored documents for the list benchmarks.
#include "plain_reading.h"

#include "objects/data_object.h"
#include "objects/object_property.h"
#include "objects/object_types.h"
#include "objects/property_ids.h"
#include "storage/db_storage.h"

namespace tvx::bench {

using Dbstorage::KeyValueOf;

const TLinesPlace kRegularInvoiceLines{REGULARINVOICE_DATA, otRegularInvoiceData, otRegInvoiceRecord,
                                       REGINVOICERECORD_INVOICE_DATA, REGINVOICERECORD_PRODUCT};
const TLinesPlace kDailyReportLines{DAILYREPORT_DATA, otDailyReportData, otDailyRecord, DAILYRECORD_DATA,
                                    DAILYRECORD_PRODUCT};

void CopyTexts(const TBasicDataObject* object, std::vector<std::string>& texts) {
  if (!object) return;
  for (uint32_t p = 0; p < object->PropertyCount(); ++p) texts.push_back(object->PropertyAt(p)->AsUtf8());
}

const TBasicDataObject* Linked(const Dbstorage::TDBStorage& store, const TBasicDataObject* owner, uint16_t link,
                               uint16_t table) {
  return owner ? store.ContainerByType(table)->FindById(KeyValueOf(*owner, link)) : nullptr;
}

std::size_t ReadDocumentPlainly(const Dbstorage::TDBStorage& store, const TBasicDataObject& document,
                                const TLinesPlace& lines, std::vector<std::string>& texts) {
  const std::size_t before = texts.size();
  CopyTexts(&document, texts);
  const TBasicDataObject* data = Linked(store, &document, BASICDOCUMENT_DATA, otBasicDocumentData);
  CopyTexts(data, texts);
  CopyTexts(Linked(store, data, BASICDOCUMENTDATA_RECIPIENT, otCustomer), texts);
  CopyTexts(Linked(store, &document, BASICINVOICE_DATA, otBasicInvoiceData), texts);
  const TBasicDataObject* part = Linked(store, &document, lines.PartLink, lines.PartType);
  if (part) {
    const auto& byPart = *store.ContainerByType(lines.LineType)->FindMultiIndex(lines.LineKey);
    for (std::size_t l = 0, n = byPart.Count(part->Id()); l < n; ++l) {
      const TBasicDataObject* line = byPart.ItemAt(part->Id(), l);
      CopyTexts(line, texts);
      CopyTexts(Linked(store, line, lines.ProductLink, otProduct), texts);
    }
  }
  return texts.size() - before;
}

} // namespace tvx::bench

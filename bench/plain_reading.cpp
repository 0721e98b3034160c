// The plain reading of stored documents for the list benchmarks.
#include "plain_reading.h"

#include "core/objects/data_object.h"
#include "core/objects/object_property.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/queries/select_texts.h"
#include "core/storage/db_storage.h"

#include <algorithm>

namespace tvx::bench {

using Dbstorage::KeyValueOf;

// The values follow the member order of TLinesPlace: the document's link to its lines part, the
// part's table, the table of the lines, the key by which lines refer to their part, and the line's
// link to its product. Both tables have the same type, so swapping them would still compile.
const TLinesPlace kRegularInvoiceLines{REGULARINVOICE_DATA, otRegularInvoiceData, otRegInvoiceRecord,
                                       REGINVOICERECORD_INVOICE_DATA, REGINVOICERECORD_PRODUCT};
const TLinesPlace kDailyReportLines{DAILYREPORT_DATA, otDailyReportData, otDailyRecord, DAILYRECORD_DATA,
                                    DAILYRECORD_PRODUCT};

// Accepting null lets callers pass the result of Linked straight in. Texts go in property order
// with nothing to mark where one object ends and the next begins.
void CopyTexts(const TBasicDataObject* object, std::vector<std::string>& texts) {
  if (!object) return;
  for (uint32_t p = 0; p < object->PropertyCount(); ++p) texts.push_back(object->PropertyAt(p)->AsUtf8());
}

// A null owner passes through as null, so lookups can be chained, as from document to data part to
// recipient, with one check at the end. The table must have a container, because it is
// dereferenced unchecked.
const TBasicDataObject* Linked(const Dbstorage::TDBStorage& store, const TBasicDataObject* owner, uint16_t link,
                               TObjectType table) {
  return owner ? store.ContainerByType(table)->FindById(KeyValueOf(*owner, link)) : nullptr;
}

std::size_t ReadDocumentPlainly(const Dbstorage::TDBStorage& store, const TBasicDataObject& document,
                                const TLinesPlace& lines, std::vector<std::string>& texts) {
  // The buffer may already hold texts of other documents, so the result is a difference: entering
  // with 40 texts and leaving with 100 returns 60.
  const std::size_t before = texts.size();
  CopyTexts(&document, texts);
  const TBasicDataObject* data = Linked(store, &document, BASICDOCUMENT_DATA, otBasicDocumentData);
  CopyTexts(data, texts);
  CopyTexts(Linked(store, data, BASICDOCUMENTDATA_RECIPIENT, otCustomer), texts);
  CopyTexts(Linked(store, &document, BASICINVOICE_DATA, otBasicInvoiceData), texts);
  const TBasicDataObject* part = Linked(store, &document, lines.PartLink, lines.PartType);
  if (part) {
    // The index is looked up once for all lines and held by reference. It must exist for the line
    // table whenever a part is found.
    const auto& byPart = *store.ContainerByType(lines.LineType)->FindMultiIndex(lines.LineKey);
    for (std::size_t l = 0, n = byPart.Count(part->Id()); l < n; ++l) {
      const TBasicDataObject* line = byPart.ItemAt(part->Id(), l);
      CopyTexts(line, texts);
      CopyTexts(Linked(store, line, lines.ProductLink, otProduct), texts);
    }
  }
  return texts.size() - before;
}

namespace {

// A missing object or property gives an empty string, so the caller still pushes a value and later
// columns keep their positions.
std::string TextOf(const TBasicDataObject* object, uint16_t property) {
  const TObjectProperty* p = object ? object->PropertyById(property) : nullptr;
  return p ? p->AsUtf8() : std::string();
}

Currency CurrencyOf(const TBasicDataObject& object, uint16_t property) {
  const auto* p = PropertyCast<TCurrencyProperty>(object.PropertyById(property));
  return p ? p->Value() : Currency();
}

// The caller chooses what absence means, for a missing object as well as a missing property: here
// 1.0 for a quantity and 0 for a tax rate.
double DoubleOf(const TBasicDataObject* object, uint16_t property, double none) {
  const auto* p = object ? PropertyCast<TDoubleProperty>(object->PropertyById(property)) : nullptr;
  return p ? p->Value() : none;
}

} // namespace

// The order of the push_back calls is the column order. The only early exit comes before the first
// of them, so a document adds either all twelve values or none.
bool PlainListRow(const Dbstorage::TDBStorage& store, const TBasicDataObject& document, const TLinesPlace* lines,
                  TSelectValues& values) {
  const TBasicDataObject* data = Linked(store, &document, BASICDOCUMENT_DATA, otBasicDocumentData);
  if (!data) return false;
  values.push_back(Queries::UnsignedText(ToNumber(document.ObjectType())));
  values.push_back(Queries::UnsignedText(document.Id()));
  values.push_back(TextOf(data, BASICDOCUMENTDATA_SERIAL_NO));
  values.push_back(Queries::FlagText(KeyValueOf(*data, BASICDOCUMENTDATA_DUPLICATE) != 0));
  const auto* issued = PropertyCast<TDateProperty>(data->PropertyById(BASICDOCUMENTDATA_DATE_OF_ISSUE));
  values.push_back(Queries::DateText(issued ? issued->Value() : 0));
  values.push_back(TextOf(Linked(store, data, BASICDOCUMENTDATA_RECIPIENT, otCustomer), CUSTOMER_NAME));
  Currency net, tax, gross;
  std::string products;
  // Without a lines place or a lines part the loop is skipped, but the sums and the product text
  // are still pushed, which keeps the row complete.
  const TBasicDataObject* part = lines ? Linked(store, &document, lines->PartLink, lines->PartType) : nullptr;
  if (part) {
    const auto& byPart = *store.ContainerByType(lines->LineType)->FindMultiIndex(lines->LineKey);
    for (std::size_t l = 0, n = byPart.Count(part->Id()); l < n; ++l) {
      const TBasicDataObject* line = byPart.ItemAt(part->Id(), l);
      const TBasicDataObject* product = Linked(store, line, lines->ProductLink, otProduct);
      // A line whose product is not found adds nothing to the sums or the names.
      if (!product) continue;
      const double quantity =
          DoubleOf(Linked(store, line, REGINVOICERECORD_QUANTITY, otProductQuantity), PRODUCTQUANTITY_VALUE, 1.0);
      const Currency lineNet =
          Currency(static_cast<long double>(quantity) * CurrencyOf(*product, PRODUCT_NET_PRICE).ToExtended());
      // The rate is a percentage and negative rates count as 0: a net of 200 at rate 23 gives tax
      // 46 and gross 246, while rate -1 gives tax 0. Tax is taken from the line's net already
      // converted to Currency, and the totals add up these line amounts.
      const Currency lineTax = Currency(
          lineNet.ToExtended() * static_cast<long double>(std::max(0.0, DoubleOf(product, PRODUCT_TAX_RATE, 0))) / 100);
      net += lineNet;
      tax += lineTax;
      gross += lineNet + lineTax;
      // The line break follows every name, the last included: products A and B give "A\r\nB\r\n".
      products += TextOf(product, PRODUCT_NAME);
      products += "\r\n";
    }
  }
  values.push_back(Queries::AmountText(net));
  values.push_back(Queries::AmountText(tax));
  values.push_back(Queries::AmountText(gross));
  // A zero key means no currency, so the lookup is skipped and the code is left empty.
  const uint32_t currency = KeyValueOf(*data, BASICDOCUMENTDATA_BASE_CURRENCY);
  values.push_back(TextOf(currency ? store.ContainerByType(otCurrency)->FindById(currency) : nullptr, CURRENCY_ISO));
  values.push_back(products);
  const auto* receipts = store.ContainerByType(otFiscalReceiptData)->FindMultiIndex(FISCALRECEIPTDATA_DOCUMENT_ID);
  values.push_back(Queries::FlagText(receipts && receipts->Count(document.Id()) != 0));
  return true;
}

// The result counts values, not rows. Documents without a data part add nothing, so three
// documents of which one lacks it give 24.
std::size_t PlainListOfTable(const Dbstorage::TDBStorage& store, TObjectType table, const TLinesPlace* lines,
                             TSelectValues& values) {
  const std::size_t before = values.size();
  const Dbstorage::TGlobalContainer& documents = *store.ContainerByType(table);
  for (uint32_t i = 0; i < documents.Count(); ++i) PlainListRow(store, *documents.GetObject(i), lines, values);
  return values.size() - before;
}

// The directory decides which customers appear and in what order. An entry whose customer is not
// found is skipped, and each of the others adds four values.
std::size_t PlainCustomersList(const Dbstorage::TDBStorage& store, TSelectValues& values) {
  const std::size_t before = values.size();
  const Dbstorage::TGlobalContainer& customers = *store.ContainerByType(otCustomer);
  const Dbstorage::TGlobalContainer& directory = *store.ContainerByType(otCustomersDirItem);
  for (uint32_t i = 0; i < directory.Count(); ++i) {
    const uint32_t id = KeyValueOf(*directory.GetObject(i), CUSTOMERSDIRITEM_CUSTOMER);
    const TBasicDataObject* customer = customers.FindById(id);
    if (!customer) continue;
    values.push_back(Queries::UnsignedText(id));
    values.push_back(TextOf(customer, CUSTOMER_NAME));
    values.push_back(TextOf(customer, CUSTOMER_ADDRESS));
    values.push_back(TextOf(customer, CUSTOMER_NIP));
  }
  return values.size() - before;
}

} // namespace tvx::bench

// The list of all payment documents (select 61) for one month over the generated companies of
// 25 000 and 100 000 invoices, beside the plain reading of the same documents and of the stored
// parts of the invoices they pay. The month's list should stay within three times the plain
// reading, and take about as long in the larger company as in the smaller.
#include "company_generator.h"
#include "core/data/cached_tables.h"
#include "core/network/object_services.h"
#include "core/objects/data_object.h"
#include "core/objects/object_property.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_request.h"
#include "core/queries/select_executor.h"
#include "core/storage/db_storage.h"

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

using Dbstorage::KeyValueOf;
using Dbstorage::TGlobalContainer;

constexpr uint32_t kAllPaymentDocumentsSelect = 61;
const std::vector<std::string> kMonth = {"2022-06-01", "2022-06-30"};

// The store holding the generated company of that many invoices; made again only for another size.
Dbstorage::TDBStorage& CompanyOf(std::size_t invoices) {
  static std::size_t made = 0;
  if (made != invoices) {
    tvx::bench::InstallBusinessClasses();
    // The currency codes come from the program's cached currency table, filled through the server.
    static const bool served = (Network::InstallObjectServices(), true);
    (void)served;
    Queries::InstallSelectExecutor();
    Dbstorage::ResetDBStorage();
    Qmdataspace::ResetCachedTables();
    tvx::bench::GenerateCompany(Dbstorage::DBStorage(), tvx::bench::CompanySizeOf(invoices));
    made = invoices;
  }
  return Dbstorage::DBStorage();
}

void CopyTexts(const TBasicDataObject* object, std::vector<std::string>& texts) {
  if (!object) return;
  for (uint32_t p = 0; p < object->PropertyCount(); ++p) texts.push_back(object->PropertyAt(p)->AsUtf8());
}

const TBasicDataObject* Linked(Dbstorage::TDBStorage& store, const TBasicDataObject* owner, uint16_t link,
                               TObjectType table) {
  return owner ? store.ContainerByType(table)->FindById(KeyValueOf(*owner, link)) : nullptr;
}

// One payment document of the month and the stored invoice it pays (null for none).
struct TPaid {
  const TBasicDataObject* Document;
  const TBasicDataObject* Invoice;
};

// The month's payment documents in table order, each with the invoice that holds its invoice
// part, looked up once before timing.
std::vector<TPaid> PaymentDocumentsOfTheMonth(Dbstorage::TDBStorage& store) {
  const TObjectType invoiceTables[] = {otRegularInvoice, otRRInvoice, otMarginInvoice, otReceipt, otCrtInvoice};
  std::vector<TPaid> documents;
  using TLink = std::pair<TObjectType, uint16_t>; // a payment document table and its invoice-part link
  for (const auto& [table, link] :
       {TLink{otPaymentReceipt, PAYMENTRECEIPT_INVOICE_DATA}, TLink{otRemittanceForm, REMITTANCEFORM_INVOICE_DATA}}) {
    const TGlobalContainer& container = *store.ContainerByType(table);
    for (uint32_t i = 0; i < container.Count(); ++i) {
      const TBasicDataObject* document = container.GetObject(i);
      if (!store.IsDocumentInDateRange(*document, EncodeDate(2022, 6, 1), EncodeDate(2022, 6, 30))) continue;
      const uint32_t part = KeyValueOf(*document, link);
      const TBasicDataObject* invoice = nullptr;
      for (TObjectType type : invoiceTables) {
        const auto* byPart = part ? store.ContainerByType(type)->FindMultiIndex(BASICINVOICE_DATA) : nullptr;
        if (byPart && byPart->Count(part)) invoice = byPart->ItemAt(part, 0);
      }
      documents.push_back({document, invoice});
    }
  }
  return documents;
}

// The stored parts a copy of the document is made from: its header with both parties, and the
// parts with the given links.
void CopyDocumentTexts(Dbstorage::TDBStorage& store, const TBasicDataObject* document,
                       std::initializer_list<std::pair<uint16_t, TObjectType>> parts, std::vector<std::string>& texts) {
  CopyTexts(document, texts);
  const TBasicDataObject* data = Linked(store, document, BASICDOCUMENT_DATA, otBasicDocumentData);
  CopyTexts(data, texts);
  CopyTexts(Linked(store, data, BASICDOCUMENTDATA_ISSUER, otCustomer), texts);
  CopyTexts(Linked(store, data, BASICDOCUMENTDATA_RECIPIENT, otCustomer), texts);
  for (const auto& [link, table] : parts) CopyTexts(Linked(store, document, link, table), texts);
}

// What the copies of a row are made from, read straight from the tables with the texts of their
// properties copied: each payment document with its header, parties and parts, and its invoice
// with its header, parties, invoice and sale parts, terms and (for a regular invoice) lines with
// their products and quantities.
std::size_t ReadPlainly(Dbstorage::TDBStorage& store, const std::vector<TPaid>& documents) {
  const auto& linesByPart = *store.ContainerByType(otRegInvoiceRecord)->FindMultiIndex(REGINVOICERECORD_INVOICE_DATA);
  std::size_t copied = 0;
  for (const TPaid& paid : documents) {
    std::vector<std::string> texts;
    CopyDocumentTexts(store, paid.Document,
                      {{PAYMENTDOCUMENT_DATA, otPaymentDocumentData}, {REMITTANCEFORM_DATA, otRemittanceFormData}},
                      texts);
    if (const TBasicDataObject* invoice = paid.Invoice) {
      CopyDocumentTexts(store, invoice,
                        {{BASICINVOICE_DATA, otBasicInvoiceData}, {SALEDOCUMENT_DATA, otSaleDocumentData}}, texts);
      CopyTexts(Linked(store, Linked(store, invoice, SALEDOCUMENT_DATA, otSaleDocumentData),
                       SALEDOCUMENTDATA_PAYMENT_TERMS, otPaymentTerms),
                texts);
      if (const TBasicDataObject* regular = Linked(store, invoice, REGULARINVOICE_DATA, otRegularInvoiceData)) {
        CopyTexts(regular, texts);
        for (std::size_t l = 0, n = linesByPart.Count(regular->Id()); l < n; ++l) {
          const TBasicDataObject* line = linesByPart.ItemAt(regular->Id(), l);
          CopyTexts(line, texts);
          CopyTexts(Linked(store, line, REGINVOICERECORD_PRODUCT, otProduct), texts);
          CopyTexts(Linked(store, line, REGINVOICERECORD_QUANTITY, otProductQuantity), texts);
        }
      }
    }
    copied += texts.size();
  }
  return copied;
}

enum TWay { wSelect = 0, wPlainReading = 1 };

void BM_PaymentDocumentsOfAMonth(benchmark::State& state) {
  Dbstorage::TDBStorage& store = CompanyOf(static_cast<std::size_t>(state.range(0)));
  const std::vector<TPaid> documents = PaymentDocumentsOfTheMonth(store);
  std::size_t values = 0;
  for (auto _ : state) {
    if (state.range(1) == wSelect) {
      TSelectRequest request;
      request.SelectId = kAllPaymentDocumentsSelect;
      request.Params = kMonth;
      store.ExecuteSelect(request);
      values = request.Values.size();
    } else {
      values = ReadPlainly(store, documents);
    }
    benchmark::DoNotOptimize(values);
  }
  state.counters["documents"] = static_cast<double>(documents.size());
  state.counters["values"] = static_cast<double>(values);
}
// Both ways over one company before the next is made.
BENCHMARK(BM_PaymentDocumentsOfAMonth)
    ->ArgNames({"invoices", "plain"})
    ->Args({25000, wSelect})
    ->Args({25000, wPlainReading})
    ->Args({100000, wSelect})
    ->Args({100000, wPlainReading})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// The VAT invoice list (select 25) over the generated company: one month with the payment columns
// off and on, every VAT invoice, and the plain reading of one month's rows it should stay close to.
#include "company_generator.h"
#include "plain_reading.h"

#include "data/document_kinds.h"
#include "objects/data_object.h"
#include "objects/object_property.h"
#include "objects/object_types.h"
#include "objects/property_ids.h"
#include "storage/db_storage.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using Dbstorage::KeyValueOf;
using Dbstorage::TGlobalContainer;
using benchdata::CopyTexts;

constexpr uint32_t kVatInvoicesSelect = 25;
const std::vector<std::string> kMonth = {"2022-06-01", "2022-06-30"};

Dbstorage::TDBStorage& Company() { return benchdata::GeneratedCompanyWithSelects(); }

std::size_t RunSelect(std::vector<std::string> params) {
  return benchdata::RunSelectOnGeneratedCompany(kVatInvoicesSelect, std::move(params));
}

void BM_VatInvoicesOfAMonth(benchmark::State& state) {
  Company();
  std::vector<std::string> params = kMonth;
  params.push_back(state.range(0) ? "1" : "0");
  std::size_t values = 0;
  for (auto _ : state) benchmark::DoNotOptimize(values = RunSelect(params));
  state.counters["values"] = static_cast<double>(values);
}
BENCHMARK(BM_VatInvoicesOfAMonth)->ArgName("payments")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_EveryVatInvoice(benchmark::State& state) {
  Company();
  std::size_t values = 0;
  for (auto _ : state) benchmark::DoNotOptimize(values = RunSelect({}));
  state.counters["values"] = static_cast<double>(values);
}
BENCHMARK(BM_EveryVatInvoice)->Unit(benchmark::kMillisecond);

// The ids of the stored VAT invoices of the month (or of every date), in table order.
std::vector<uint32_t> VatInvoices(bool everyDate) {
  Dbstorage::TDBStorage& store = Company();
  const TGlobalContainer& invoices = *store.ContainerByType(otRegularInvoice);
  std::vector<uint32_t> ids;
  for (uint32_t i = 0; i < invoices.Count(); ++i) {
    const TBasicDataObject* invoice = invoices.GetObject(i);
    if ((everyDate || store.IsDocumentInDateRange(*invoice, EncodeDate(2022, 6, 1), EncodeDate(2022, 6, 30))) &&
        KeyValueOf(*store.ContainerByType(otBasicDocumentData)->FindById(KeyValueOf(*invoice, BASICDOCUMENT_DATA)),
                   BASICDOCUMENTDATA_DOCUMENT_TYPE) == Qmdataspace::dkVatInvoice)
      ids.push_back(invoice->Id());
  }
  return ids;
}

// The rows of the month (or of every date) read straight from the tables: each invoice's data part, purchaser,
// invoice part, lines with their products and payments through the id and key indexes, with the
// texts of their properties copied.
void BM_PlainReadingOfVatInvoices(benchmark::State& state) {
  const std::vector<uint32_t> ids = VatInvoices(/*everyDate=*/state.range(0) != 0);
  Dbstorage::TDBStorage& store = Company();
  const TGlobalContainer& invoices = *store.ContainerByType(otRegularInvoice);
  const auto& paymentsByPart = *store.ContainerByType(otPayment)->FindMultiIndex(PAYMENT_DOCUMENT_ID);
  for (auto _ : state) {
    std::size_t copied = 0;
    for (uint32_t id : ids) {
      std::vector<std::string> texts;
      const TBasicDataObject* invoice = invoices.FindById(id);
      benchdata::ReadDocumentPlainly(store, *invoice, benchdata::kRegularInvoiceLines, texts);
      const TBasicDataObject* part = benchdata::Linked(store, invoice, BASICINVOICE_DATA, otBasicInvoiceData);
      if (part)
        for (std::size_t p = 0, n = paymentsByPart.Count(part->Id()); p < n; ++p)
          CopyTexts(paymentsByPart.ItemAt(part->Id(), p), texts);
      copied += texts.size();
    }
    benchmark::DoNotOptimize(copied);
  }
  state.counters["invoices"] = static_cast<double>(ids.size());
}
BENCHMARK(BM_PlainReadingOfVatInvoices)->ArgName("every_date")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

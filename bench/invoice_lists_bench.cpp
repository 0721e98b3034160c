// The VAT invoice list (select 25) and CSV list (select 46) over the generated company: one month
// with the payment columns off and on, every VAT invoice, one month's CSV rows of every line (and
// the month's and every invoice's read in place beside through copies), and the plain readings
// of one month's rows they should stay close to.
#include "company_generator.h"
#include "core/data/document_kinds.h"
#include "core/objects/data_object.h"
#include "core/objects/object_property.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_values.h"
#include "core/storage/db_storage.h"
#include "plain_reading.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using Dbstorage::KeyValueOf;
using Dbstorage::TGlobalContainer;

constexpr uint32_t kVatInvoicesSelect = 25;
const std::vector<std::string> kMonth = {"2022-06-01", "2022-06-30"};

Dbstorage::TDBStorage& Company() { return tvx::bench::GeneratedCompanyWithSelects(); }

std::size_t RunSelect(std::vector<std::string> params) {
  return tvx::bench::RunSelectOnGeneratedCompany(kVatInvoicesSelect, std::move(params));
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
        Qmdataspace::DocumentKindOf(
            KeyValueOf(*store.ContainerByType(otBasicDocumentData)->FindById(KeyValueOf(*invoice, BASICDOCUMENT_DATA)),
                       BASICDOCUMENTDATA_DOCUMENT_TYPE)) == Qmdataspace::dkVatInvoice)
      ids.push_back(invoice->Id());
  }
  return ids;
}

using tvx::bench::CopyTexts;

const TBasicDataObject* Linked(const TBasicDataObject* owner, uint16_t link, TObjectType table) {
  return tvx::bench::Linked(Company(), owner, link, table);
}

// Times copying, for each invoice, the texts of the invoice, its data part and what `copyRest`
// adds of its stored objects.
template <typename F>
void TimePlainReading(benchmark::State& state, const std::vector<uint32_t>& ids, F copyRest) {
  const TGlobalContainer& invoices = *Company().ContainerByType(otRegularInvoice);
  for (auto _ : state) {
    std::size_t copied = 0;
    for (uint32_t id : ids) {
      std::vector<std::string> texts;
      const TBasicDataObject* invoice = invoices.FindById(id);
      CopyTexts(invoice, texts);
      const TBasicDataObject* data = Linked(invoice, BASICDOCUMENT_DATA, otBasicDocumentData);
      CopyTexts(data, texts);
      copyRest(invoice, data, texts);
      copied += texts.size();
    }
    benchmark::DoNotOptimize(copied);
  }
  state.counters["invoices"] = static_cast<double>(ids.size());
}

// The invoice's lines with their products (and quantities) through the lines' key index.
void CopyLines(const TBasicDataObject* invoice, std::vector<std::string>& texts, bool withQuantities) {
  static const auto& linesByPart =
      *Company().ContainerByType(otRegInvoiceRecord)->FindMultiIndex(REGINVOICERECORD_INVOICE_DATA);
  const TBasicDataObject* regular = Linked(invoice, REGULARINVOICE_DATA, otRegularInvoiceData);
  if (!regular) return;
  for (std::size_t l = 0, n = linesByPart.Count(regular->Id()); l < n; ++l) {
    const TBasicDataObject* line = linesByPart.ItemAt(regular->Id(), l);
    CopyTexts(line, texts);
    CopyTexts(Linked(line, REGINVOICERECORD_PRODUCT, otProduct), texts);
    if (withQuantities) CopyTexts(Linked(line, REGINVOICERECORD_QUANTITY, otProductQuantity), texts);
  }
}

// The rows of the month (or of every date) read straight from the tables: each invoice's data part, purchaser,
// invoice part, lines with their products and payments through the id and key indexes, with the
// texts of their properties copied.
void BM_PlainReadingOfVatInvoices(benchmark::State& state) {
  const auto& paymentsByPart = *Company().ContainerByType(otPayment)->FindMultiIndex(PAYMENT_DOCUMENT_ID);
  TimePlainReading(state, VatInvoices(/*everyDate=*/state.range(0) != 0),
                   [&](const TBasicDataObject* invoice, const TBasicDataObject* data, std::vector<std::string>& texts) {
                     CopyTexts(Linked(data, BASICDOCUMENTDATA_RECIPIENT, otCustomer), texts);
                     const TBasicDataObject* part = Linked(invoice, BASICINVOICE_DATA, otBasicInvoiceData);
                     CopyTexts(part, texts);
                     CopyLines(invoice, texts, /*withQuantities=*/false);
                     if (part)
                       for (std::size_t p = 0, n = paymentsByPart.Count(part->Id()); p < n; ++p)
                         CopyTexts(paymentsByPart.ItemAt(part->Id(), p), texts);
                   });
}
BENCHMARK(BM_PlainReadingOfVatInvoices)->ArgName("every_date")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The plain pass select 25 over every VAT invoice is measured against: the same columns formatted
// straight from the stored objects, nothing copied but the values.
void BM_PlainListOfEveryVatInvoice(benchmark::State& state) {
  const std::vector<uint32_t> ids = VatInvoices(/*everyDate=*/true);
  const TGlobalContainer& invoices = *Company().ContainerByType(otRegularInvoice);
  std::size_t values = 0;
  for (auto _ : state) {
    TSelectValues row;
    for (uint32_t id : ids)
      tvx::bench::PlainListRow(Company(), *invoices.FindById(id), &tvx::bench::kRegularInvoiceLines, row);
    benchmark::DoNotOptimize(values = row.size());
  }
  state.counters["values"] = static_cast<double>(values);
}
BENCHMARK(BM_PlainListOfEveryVatInvoice)->Unit(benchmark::kMillisecond);

constexpr uint32_t kVatInvoicesCsvSelect = 46;

void BM_VatInvoicesCsvOfAMonth(benchmark::State& state) {
  Company();
  std::vector<std::string> params = kMonth;
  params.push_back(state.range(0) ? "1" : "0");
  std::size_t values = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(values = tvx::bench::RunSelectOnGeneratedCompany(kVatInvoicesCsvSelect, params));
  state.counters["values"] = static_cast<double>(values);
}
BENCHMARK(BM_VatInvoicesCsvOfAMonth)->ArgName("lines")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The CSV rows of every line of a month's or every VAT invoice (argument 0: 0 the month, 1 every
// date), read in place or through a working copy of each invoice (argument 1: 0 in place, 1 the
// copies, the reading before), in one run.
void BM_VatInvoicesCsvByReading(benchmark::State& state) {
  Company();
  std::vector<std::string> params = state.range(0) ? std::vector<std::string>{"", ""} : kMonth;
  params.push_back("1");
  const tvx::bench::TListReadingScope reading(state.range(1) != 0);
  std::size_t values = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(values = tvx::bench::RunSelectOnGeneratedCompany(kVatInvoicesCsvSelect, params));
  state.counters["values"] = static_cast<double>(values);
}
BENCHMARK(BM_VatInvoicesCsvByReading)
    ->ArgNames({"every_date", "copies"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// What the CSV rows of the month's VAT invoices are made of, read straight from the tables: each
// invoice's data part with both parties, its invoice and sale parts with the payment terms, and
// its lines with their products and quantities, with the texts of their properties copied.
void BM_PlainReadingOfVatInvoiceLines(benchmark::State& state) {
  TimePlainReading(state, VatInvoices(/*everyDate=*/false),
                   [](const TBasicDataObject* invoice, const TBasicDataObject* data, std::vector<std::string>& texts) {
                     CopyTexts(Linked(data, BASICDOCUMENTDATA_ISSUER, otCustomer), texts);
                     CopyTexts(Linked(data, BASICDOCUMENTDATA_RECIPIENT, otCustomer), texts);
                     CopyTexts(Linked(invoice, BASICINVOICE_DATA, otBasicInvoiceData), texts);
                     const TBasicDataObject* sale = Linked(invoice, SALEDOCUMENT_DATA, otSaleDocumentData);
                     CopyTexts(sale, texts);
                     CopyTexts(Linked(sale, SALEDOCUMENTDATA_PAYMENT_TERMS, otPaymentTerms), texts);
                     CopyLines(invoice, texts, /*withQuantities=*/true);
                   });
}
BENCHMARK(BM_PlainReadingOfVatInvoiceLines)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

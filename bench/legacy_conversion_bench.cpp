// Converting an old "invoices.dat" of 20 000 documents (10 000 VAT invoices of three lines, each
// with its cash slip) into an empty store, beside inserting the same current objects into an
// empty store directly: the conversion (reading, mapping, inserting) is to take at most twice
// the direct inserting, measured in the same run.
#include "core/basics/whole_file.h"
#include "core/data/basic_invoice.h"
#include "core/data/data_object_factory.h"
#include "core/data/payment_documents.h"
#include "core/data/regular_invoice.h"
#include "core/objects/data_object_factory.h"
#include "core/objects/object_types.h"
#include "core/storage/db_storage.h"
#include "features/legacy/rules/legacy_converter.h"
#include "features/legacy/rules/legacy_files.h"
#include "features/legacy/rules/testing/legacy_fixture_writer.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace tvx::legacy::testing;

namespace {

constexpr int kInvoices = 10000;
// Passed to both record writers as well as to the container, so that the records and the file
// around them agree on one format.
constexpr std::string_view kSign = "QM182XAR09";

// The static's initialiser writes the file on the first call and later calls return the same path,
// so both benchmarks read identical input. The process id in the name keeps runs going on at the
// same time apart.
std::string Folder() {
  static const std::string folder = [] {
    const auto path = std::filesystem::temp_directory_path() / ("tvx_bench_legacy_" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    std::vector<std::string> records;
    for (int i = 0; i < kInvoices; ++i) {
      FRegular invoice;
      invoice.SerialNo = "FV " + std::to_string(i + 1) + "/2008";
      // The zero-based position of this invoice's slip among the records: each pass pushes the
      // invoice at 2 * i and its slip right after it. For i = 3 the invoice is record 6 and the
      // slip record 7, so the order of the two push_back calls below must stay.
      invoice.KP = 2 * i + 1;
      invoice.Lines.assign(3, FRegLine{});
      for (int n = 0; n < 3; ++n) invoice.Lines[n].Product.Name = "Product " + std::to_string(n);
      records.push_back(Typed(1, RegularInvoiceRecord(invoice, kSign)));
      records.push_back(Typed(11, PaymentReceiptRecord(FPayment{}, kSign)));
    }
    WriteWholeFile((path / "invoices.dat").string(), ContainerFile(kSign, records), 0600);
    return path.string();
  }();
  return folder;
}

// The default tables have to be filled after the reset. Both benchmarks call this with the timer
// paused before each iteration, so documents from one iteration do not pile up in the next.
void FreshStore() {
  Dbstorage::ResetDBStorage();
  Dbstorage::FillDefaultTables();
}

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Carry the times from one benchmark to the other for the ratio. Each iteration assigns rather
// than adds, so they hold the last iteration's time, not a mean.
double gConvertMs = 0, gInsertMs = 0;

void BM_ConvertInvoicesFile(benchmark::State& state) {
  Qmdataspace::RegisterQmDataObjectFactory();
  // Called ahead of the loop so that generating the file stays out of the measured time.
  const std::string folder = Folder();
  TLegacyConverter converter;
  converter.DataFolder = folder;
  for (auto _ : state) {
    state.PauseTiming();
    FreshStore();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    if (!converter.ConvertOldDataFiles()) state.SkipWithError("not converted");
    gConvertMs = Ms(std::chrono::steady_clock::now() - start);
  }
  state.counters["documents"] = converter.FDone;
}

// The same current documents, made by the same mappings beforehand (not timed), inserted as the
// conversion inserts them.
std::vector<std::unique_ptr<TBasicDataObject>> MappedDocuments(TLegacyConverter& converter,
                                                               const TLegacy_InvoiceContainer& old) {
  std::vector<std::unique_ptr<TBasicDataObject>> documents;
  for (int i = 0; i < old.Count(); ++i) {
    const auto* record = dynamic_cast<const TLegacy_RegularInvoice*>(old.getPointer(i));
    // Slips standing as records of their own are passed over here; each is reached through its
    // invoice by GetExtras below and becomes a child of it. The result therefore has one entry per
    // invoice, not per record.
    if (!record) continue;
    auto document = CreateDataObject(otRegularInvoice, /*withoutParts=*/false);
    auto& invoice = dynamic_cast<Qmdataspace::TRegularInvoice&>(*document);
    converter.MapRegularInvoice(invoice, *record);
    if (const auto* slip = dynamic_cast<const TLegacy_PaymentReceipt*>(record->GetExtras(dtCashIn))) {
      auto* added = dynamic_cast<Qmdataspace::TPaymentReceipt*>(invoice.CashSlips()->AddNew());
      added->Data()->DocumentType.SetValue(11);
      converter.MapPaymentReceipt(*added, *slip);
    }
    documents.push_back(std::move(document));
  }
  return documents;
}

void BM_InsertSameObjects(benchmark::State& state) {
  Qmdataspace::RegisterQmDataObjectFactory();
  TLegacy_CurrencyContainer currencies;
  TLegacy_InvoiceContainer old;
  TLegacy_GlobalContainersScope scope(&old, &currencies, nullptr, nullptr);
  // The default currencies go in before the load, since reading an invoice whose code no currency
  // has makes a substitute.
  currencies.SetDefault();
  old.LoadFromFile(Folder() + "/invoices.dat");
  TLegacyConverter converter;
  std::size_t count = 0;
  for (auto _ : state) {
    state.PauseTiming();
    FreshStore();
    converter.IndexCurrencies();
    std::vector<std::unique_ptr<TBasicDataObject>> documents = MappedDocuments(converter, old);
    count = documents.size();
    state.ResumeTiming();
    // This clock stops before the documents are destroyed at the end of the iteration, so the
    // ratio leaves their release out.
    const auto start = std::chrono::steady_clock::now();
    for (auto& document : documents) Dbstorage::DBStorage().InsertTree(*document);
    gInsertMs = Ms(std::chrono::steady_clock::now() - start);
  }
  state.counters["documents"] = static_cast<double>(count);
  // Guards the division. With 900 ms for converting and 500 ms for inserting, the line reports
  // 1.80x, at most 2x.
  if (gInsertMs > 0) {
    const double ratio = gConvertMs / gInsertMs;
    std::printf("  conversion %.0f ms, direct inserts %.0f ms: %.2fx, %s\n", gConvertMs, gInsertMs, ratio,
                ratio <= 2 ? "at most 2x" : "NOT at most 2x");
  }
}

} // namespace

// Benchmarks run in the order they are registered, and the conversion must come first because the
// second one reads gConvertMs for its ratio.
BENCHMARK(BM_ConvertInvoicesFile)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_InsertSameObjects)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();

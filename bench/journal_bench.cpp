// The pause of a stored change: one new VAT invoice with five lines stored in the generated
// company and saved through the storage file's journal, 50 times, at 10 000 and 100 000 invoices,
// beside a whole-file save of the same store in the same run. The summary after the benchmarks
// says whether a change's save stays under 50 ms, under a tenth of a whole save, and within 2x
// between the two sizes.
#include "company_generator.h"
#include "core/data/document_kinds.h"
#include "core/queries/testing/company_builder.h"
#include "core/storage/db_storage.h"
#include "core/storage/storage_journal.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int kChanges = 50;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct TResult {
  double SaveMs = 0;         // mean time in the journal's save per change
  double StoreAndSaveMs = 0; // the same with storing the invoice
  double WholeMs = 0;        // one whole-file save, mean of three
  double FileMb = 0;
};

std::map<int64_t, TResult>& Results() {
  static std::map<int64_t, TResult> results;
  return results;
}

// A company of `invoices` documents in a store of its own, with its storage file written.
struct TCompany {
  fs::path Folder;
  std::string DataFile;
  std::unique_ptr<Dbstorage::TDBStorage> Store;
  Dbstorage::TStorageJournal Journal;

  explicit TCompany(std::size_t invoices) {
    tvx::bench::InstallBusinessClasses();
    Folder = fs::temp_directory_path() / ("tvx_journal_bench_" + std::to_string(::getpid()));
    fs::create_directories(Folder);
    DataFile = (Folder / "zk.dat").string();
    Store = std::make_unique<Dbstorage::TDBStorage>();
    tvx::bench::GenerateCompany(*Store, tvx::bench::CompanySizeOf(invoices));
    Journal.SaveWhole(*Store, DataFile);
  }
  ~TCompany() {
    Journal.Detach();
    fs::remove_all(Folder);
  }
};

void BM_StoredInvoiceSaved(benchmark::State& state) {
  const auto invoices = static_cast<std::size_t>(state.range(0));
  TCompany company(invoices);
  tvx::queries::testing::TCompanyBuilder builder(*company.Store);
  const std::size_t customer = builder.AddCustomer({"Nabywca", "ul. Krótka 1\r\n00-001 Warszawa", "5250009999"});
  std::size_t products[5];
  for (std::size_t i = 0; i < 5; ++i) {
    tvx::queries::testing::TProductPlan product;
    product.Name = "Artykuł " + std::to_string(i);
    product.NetPrice = Currency::FromCents(static_cast<int64_t>(1999 + 100 * i));
    products[i] = builder.AddProduct(product);
  }
  company.Journal.Save(*company.Store, company.DataFile);

  TResult result;
  for (int i = 0; i < 3; ++i) {
    const Clock::time_point start = Clock::now();
    company.Journal.SaveWhole(*company.Store, company.DataFile);
    result.WholeMs += MsSince(start) / 3;
  }
  result.FileMb = static_cast<double>(fs::file_size(company.DataFile)) / 1e6;

  int number = 0;
  double saveMs = 0, storeAndSaveMs = 0;
  for (auto _ : state) {
    for (int change = 0; change < kChanges; ++change) {
      tvx::queries::testing::TDocumentPlan plan;
      plan.Kind = Qmdataspace::dkVatInvoice;
      plan.Number = "FV/B/" + std::to_string(++number);
      plan.Issued = EncodeDate(2024, 5, 10);
      plan.Customer = customer;
      for (std::size_t product : products) plan.Lines.push_back({product, 2});
      const Clock::time_point start = Clock::now();
      builder.AddDocument(plan);
      const Clock::time_point saving = Clock::now();
      company.Journal.Save(*company.Store, company.DataFile);
      saveMs += MsSince(saving);
      storeAndSaveMs += MsSince(start);
    }
  }
  const auto changes = static_cast<double>(state.iterations() * kChanges);
  result.SaveMs = saveMs / changes;
  result.StoreAndSaveMs = storeAndSaveMs / changes;
  Results()[state.range(0)] = result;
  state.counters["save_ms"] = result.SaveMs;
  state.counters["store_save_ms"] = result.StoreAndSaveMs;
  state.counters["whole_ms"] = result.WholeMs;
  state.counters["file_MB"] = result.FileMb;
  state.counters["appends"] = static_cast<double>(company.Journal.Appends());
}

void PrintSummary() {
  const auto& results = Results();
  if (results.empty()) return;
  std::printf("\nSave of one stored invoice (5 lines) through the journal:\n");
  for (const auto& [invoices, r] : results)
    std::printf("  %7lld invoices: %6.2f ms per change (%.2f ms with storing), whole file %.0f ms (%.0f MB): %s%s\n",
                static_cast<long long>(invoices), r.SaveMs, r.StoreAndSaveMs, r.WholeMs, r.FileMb,
                r.SaveMs < 50 ? "under 50 ms" : "OVER 50 ms",
                r.SaveMs < r.WholeMs / 10 ? ", under a tenth of a whole save" : ", NOT under a tenth of a whole save");
  if (results.size() >= 2) {
    const double small = results.begin()->second.SaveMs;
    const double large = results.rbegin()->second.SaveMs;
    const double ratio = large > small ? large / small : small / large;
    std::printf("  the two sizes differ by %.2fx: %s\n", ratio, ratio < 2 ? "under 2x" : "NOT under 2x");
  }
}

} // namespace

BENCHMARK(BM_StoredInvoiceSaved)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintSummary();
  return 0;
}

// 1 000 documents generated from one recurring definition (each numbered by the server and
// stored through the request client) in the generated company of 100 000 invoices, beside the
// plain store of the same document without the numbering and the copying; the counter
// per_document_ratio is the generation's time per document over the plain store's.
#include "company_generator.h"
#include "core/base/prompter.h"
#include "core/base/settings.h"
#include "core/data/customer.h"
#include "core/data/document_kinds.h"
#include "core/data/invoice_cycle.h"
#include "core/data/product.h"
#include "core/data/regular_invoice.h"
#include "core/data/stock_managing_record.h"
#include "core/network/object_services.h"
#include "core/objects/data_object_factory.h"
#include "core/objects/object_requests.h"
#include "core/objects/object_types.h"
#include "core/storage/db_storage.h"
#include "core/storage/global_container.h"
#include "features/recurring/rules/cycle_generation.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
// One count drives the assignments, the plain stores, the check of the result and both averages,
// so a change here keeps the two times per document comparable.
constexpr int kDocuments = 1000;

// Answers Yes to every question.
class TYesPrompter : public tvx::IPrompter {
public:
  bool Show(tvx::TPromptKind, const std::string&, const std::string&, const std::vector<std::string>&, bool) override {
    return true;
  }
};

// The empty bodies keep progress drawing out of the measured time, and Aborted answers false so
// that nothing here cuts a run short.
class TNoProgress : public tvx::recurring::ICycleProgress {
public:
  void Start() override {}
  void ProcessMessages() override {}
  bool Aborted() const override { return false; }
  void SetText(const std::string&) override {}
  void SetPosition(int) override {}
  void Finish() override {}
};

// The steps of the constructor depend on their order: the company is generated and the object
// services installed before customers are looked up and loaded. Cycle then serves both
// measurements, as the generator's definition and as the source of the template that
// PlainStoreSeconds copies.
struct TFixture {
  TFixture() {
    tvx::bench::GeneratedCompanyWithSelects();
    Network::InstallObjectServices();
    Settings().SetSeqNoMode(2);
    Cycle.DocumentType.SetValue(ToNumber(Qmdataspace::dkVatInvoice));
    Qmdataspace::TBasicInvoice& t = *Cycle.TemplateDocument();
    t.Data()->DateOfIssue.SetAsText("2024-05-10");
    t.Data()->Seller()->Name.SetValue("Sprzedawca");
    t.Data()->Seller()->Address.SetValue("ul. Krótka 1");
    auto* line = dynamic_cast<Qmdataspace::TStockManagingRecordBase*>(t.Lines()->AddNew());
    line->Product()->Name.SetValue("Abonament");
    const Dbstorage::TGlobalContainer& customers = *Dbstorage::DBStorage().ContainerByType(otCustomer);
    // The remainder reuses customers when the store holds fewer than kDocuments: with 300 of them,
    // assignment 300 takes customer 0 again. The store must hold at least one.
    for (uint32_t i = 0; i < kDocuments; ++i) {
      Qmdataspace::TCustomerToCycleAssignment* a = Cycle.Assignments()->NewItem();
      const TBasicDataObject* stored = customers.GetObject(i % customers.Count());
      a->CustomerLink.SetValue(stored->Id());
      // The id goes in before LoadObject, which is handed nothing but this object to tell it which
      // customer to read.
      a->Customer()->SetId(stored->Id());
      LoadObject(*a->Customer());
    }
  }
  Qmdataspace::TInvoiceCycle Cycle;
};

TFixture& Fixture() {
  static TFixture fixture;
  return fixture;
}

// One plain store of a copy of the template with its number and purchaser set.
double PlainStoreSeconds(int n) {
  const Qmdataspace::TBasicInvoice& t = *Fixture().Cycle.TemplateDocument();
  double total = 0;
  for (int i = 0; i < n; ++i) {
    Qmdataspace::TRegularInvoice copy;
    copy.AssignAsNew(t, false);
    copy.Data()->SerialNo.SetValue("PL/" + std::to_string(i));
    // The clock starts after the copying and numbering, so the total holds the time of
    // InsertObject alone.
    const Clock::time_point start = Clock::now();
    InsertObject(copy);
    total += std::chrono::duration<double>(Clock::now() - start).count();
  }
  return total / n;
}

void BM_GenerateFromCycle(benchmark::State& state) {
  TFixture& fixture = Fixture();
  // The plain stores come first, so the generation runs on a company that already holds these
  // documents too.
  const double plain = PlainStoreSeconds(kDocuments);
  TYesPrompter prompter;
  TNoProgress progress;
  double perDocument = 0;
  for (auto _ : state) {
    tvx::recurring::TCycleGenerator generator(fixture.Cycle, prompter, progress);
    const Clock::time_point start = Clock::now();
    const tvx::recurring::TGenerationResult result = generator.Generate(false, {}, [] { return true; });
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(seconds);
    // The time is divided by kDocuments and not by Made, so a shorter run would look faster than
    // it was; it is reported as an error instead.
    if (result.Made != kDocuments) state.SkipWithError("not every document was made");
    perDocument = seconds / kDocuments;
  }
  // Seconds become microseconds here; 0.003 s generated against 0.002 s stored gives 3000, 2000
  // and a ratio of 1.5.
  state.counters["plain_store_us"] = plain * 1e6;
  state.counters["per_document_us"] = perDocument * 1e6;
  state.counters["per_document_ratio"] = perDocument / plain;
}

} // namespace

// Manual time makes the library report what SetIterationTime was given. The single iteration
// already makes kDocuments documents, and another would add as many to the store.
BENCHMARK(BM_GenerateFromCycle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();

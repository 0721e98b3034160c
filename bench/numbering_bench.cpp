// The next number of one numbering series asked of the request server 1 000 times with 100 000
// invoices stored, a new invoice with that number stored between the calls (not timed), beside
// one plain pass over the stored header numbers that matches each against the series.
#include "core/base/seqno_expansion.h"
#include "core/data/basic_document.h"
#include "core/data/data_object_factory.h"
#include "core/data/document_kinds.h"
#include "core/data/regular_invoice.h"
#include "core/network/db_server.h"
#include "core/network/request.h"
#include "core/objects/data_object_factory.h"
#include "core/objects/property_ids.h"
#include "core/queries/select_executor.h"
#include "core/storage/db_storage.h"
#include "core/storage/global_container.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// TVX_BENCH_INVOICES sets another invoice count.
int InvoiceCount() {
  const char* text = std::getenv("TVX_BENCH_INVOICES");
  const int count = text ? std::atoi(text) : 0;
  return count > 0 ? count : 100000;
}

constexpr int kCalls = 1000;
constexpr const char* kPrefix = "FV/";
constexpr const char* kSuffix = "/2024";

// Invoices of three series and some other kinds, as a company's store holds them.
std::string NumberOf(int i) {
  switch (i % 4) {
  case 0: return "FV/" + std::to_string(i) + "/2023";
  case 1: return "PF/" + std::to_string(i) + "/2024";
  default: return "FV/" + std::to_string(i) + "/2024";
  }
}

void StoreInvoice(Qmdataspace::TDocumentKind kind, const std::string& number) {
  Qmdataspace::TRegularInvoice invoice;
  invoice.Data()->DocumentType.SetValue(ToNumber(kind));
  invoice.Data()->SerialNo.SetValue(number);
  invoice.Data()->DateOfIssue.SetAsText("2024-05-10");
  Dbstorage::DBStorage().InsertTree(invoice);
}

std::vector<std::string> NextNumberRequest() {
  Network::TRequest request;
  request.AddItem("action", "51");
  request.AddItem("exaction", std::to_string(eaNextSerialNumber));
  request.AddItem("documenttype", "1");
  request.AddItem("documentdate", "2024-05-10");
  request.AddItem("seqnoprefix", kPrefix);
  request.AddItem("seqnosuffix", kSuffix);
  request.AddItem("seqnopadding", "0");
  std::vector<std::string> lines;
  request.WriteLines(lines, -1);
  return lines;
}

// The answer's first line.
std::string Body(const std::string& reply) { return reply.substr(0, reply.find("\r\n")); }

struct TFixture {
  TFixture() {
    RegisterDataObjectFactory(&Qmdataspace::DataObjectFactory());
    Network::DBServer();
    Queries::InstallSelectExecutor();
    for (int i = 0, n = InvoiceCount(); i < n; ++i)
      StoreInvoice(i % 4 == 1 ? Qmdataspace::dkProFormaInvoice : Qmdataspace::dkVatInvoice, NumberOf(i));
  }
};

TFixture& Fixture() {
  static TFixture fixture;
  return fixture;
}

// One request of another action first: what the first request of the process sets up once (the
// text conversions, the answer's digest) is not a cost of the numbering.
void WarmUp() {
  Network::TRequest request;
  request.AddItem("action", "51");
  request.AddItem("exaction", std::to_string(eaLastSerialNumber));
  request.AddItem("documenttype", "1");
  std::vector<std::string> lines;
  request.WriteLines(lines, -1);
  std::string reply;
  Network::DBServer().HandleRequest(lines, reply);
}

// One pass over every stored header number, matching it against the series and keeping the
// largest counter: what answering without an index costs.
double PlainPassSeconds() {
  const Dbstorage::TGlobalContainer& headers = *Dbstorage::DBStorage().ContainerByType(otBasicDocumentData);
  const Clock::time_point start = Clock::now();
  int32_t largest = 0;
  for (uint32_t i = 0; i < headers.Count(); ++i) {
    const std::string number = headers.GetObject(i)->PropertyById(BASICDOCUMENTDATA_SERIAL_NO)->AsText();
    if (tvx::SeqNoMatches(number, kPrefix, kSuffix))
      largest = std::max(largest, tvx::SeqNoCounter(number, kPrefix, kSuffix));
  }
  benchmark::DoNotOptimize(largest);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_PlainPassOverNumbers(benchmark::State& state) {
  Fixture();
  for (auto _ : state) state.SetIterationTime(PlainPassSeconds());
}

void BM_NextNumberOfASeries(benchmark::State& state) {
  Fixture();
  std::vector<double> passes;
  for (int i = 0; i < 5; ++i) passes.push_back(PlainPassSeconds());
  std::sort(passes.begin(), passes.end());
  const double pass = passes[passes.size() / 2];
  const std::vector<std::string> lines = NextNumberRequest();
  WarmUp();
  double slowest = 0;
  int calls = 0;
  for (auto _ : state) {
    std::string reply;
    const Clock::time_point start = Clock::now();
    Network::DBServer().HandleRequest(lines, reply);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(seconds);
    slowest = std::max(slowest, seconds);
    // TVX_BENCH_TRACE lists the calls slower than 1 % of the pass.
    if (std::getenv("TVX_BENCH_TRACE") && seconds > pass / 100)
      std::fprintf(stderr, "call %d: %.0f us\n", calls, seconds * 1e6);
    ++calls;
    // The new invoice takes the number: the next call must see it.
    const std::string number = Body(reply);
    if (number.rfind(kPrefix, 0) != 0) {
      state.SkipWithError(("unexpected answer " + number).c_str());
      break;
    }
    StoreInvoice(Qmdataspace::dkVatInvoice, number);
  }
  state.counters["pass_ms"] = pass * 1e3;
  state.counters["slowest_us"] = slowest * 1e6;
  state.counters["slowest_pct_of_pass"] = 100.0 * slowest / pass;
}

} // namespace

BENCHMARK(BM_PlainPassOverNumbers)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_NextNumberOfASeries)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(kCalls);
BENCHMARK_MAIN();

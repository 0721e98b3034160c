// The printout of a VAT invoice of 2 000 lines over five VAT rates: the generator's Make alone,
// the layout of its markup, and Make, layout and vector PDF together. BM_MakeAgainstLayout
// reports "make_vs_layout", the time of Make over the time of laying its markup out, in one run.
#include "core/base/languages.h"
#include "core/base/layout_templates.h"
#include "core/base/settings.h"
#include "core/basics/date_time.h"
#include "core/data/cached_tables.h"
#include "core/data/payment_terms.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/data/regular_invoice.h"
#include "core/data/testing/data_test_services.h"
#include "core/markup/invoice_script.h"
#include "core/storage/db_storage.h"
#include "ui/render/doc_renderer.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

using namespace Qmdataspace;

constexpr int kLines = 2000;
constexpr double kRates[] = {23, 8, 5, 0, -1};

struct TFixture {
  TFixture() {
    tvx::data::testing::InstallDataTestServices();
    tvx::data::testing::ResetStore();
    Dbstorage::FillDefaultTables();
    LoadEmbeddedGUILang(0, std::vector<std::int32_t>{10102, 10002, 10202});
    LoadEmbeddedDocLang(0, 10111);
    Settings().SetGUILanguage(0);
    ActivateGUILang(0);
    tvx::Ports().Provide<TPrinterSheetSource>(kPrinterSheetSourcePort, [] {
      return TPrinterSheet{4960, 7016, 600, 600};
    });
    TBasicDocumentData& data = *invoice.Data();
    data.SerialNo.SetValue("FV/1/2026");
    data.DateOfIssue.SetValue(EncodeDate(2026, 12, 15));
    data.BaseCurrency.SetValue(kHomeCurrencyId);
    invoice.InvoiceData()->CalcMode.SetValue(ToNumber(icmFromNet));
    invoice.InvoiceData()->DiscountType.SetValue(3);
    invoice.PaymentTerms()->Mode.SetValue(pmTransfer);
    invoice.Seller()->Name.SetValue("Biuro Rachunkowe Nowak Sp. z o.o.");
    invoice.Seller()->Address.SetValue("ul. Długa 5\r\n00-950 Warszawa");
    invoice.Purchaser()->Name.SetValue("Hurtownia Zielińscy");
    invoice.Purchaser()->Address.SetValue("ul. Piotrkowska 100\r\n90-004 Łódź");
    for (int i = 0; i < kLines; ++i) {
      auto* line = static_cast<TRegInvoiceRecord*>(invoice.Records()->AddNew());
      TProduct& product = *line->Product();
      product.Name.SetValue("Towar numer " + std::to_string(i + 1) + " — opis pozycji faktury");
      product.UnitType.SetValue("szt.");
      product.TaxRate.SetValue(kRates[i % 5]);
      product.CalcBy.SetValue(pcbNet);
      product.NetPrice.SetValue(Currency::FromCents(101 + 37 * i));
      product.Discount.SetValue(i % 3 ? 0 : 0.05);
      product.RecalcPrices();
      line->QuantityPart()->Value.SetValue(1 + i % 7 * 0.25);
    }
  }

  TMarkupLines Make() {
    TInvoiceScript script;
    script.Document = &invoice;
    script.CopiesMode = cmOriginal;
    script.SetTemplate(&Settings().InvoiceTemplate());
    TMarkupLines lines;
    script.Make(lines);
    return lines;
  }

  TRegularInvoice invoice;
};

TFixture& Fixture() {
  static TFixture fixture;
  return fixture;
}

std::string Joined(const TMarkupLines& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

bool LayOut(const std::string& markup, unsigned& pages) {
  tvx::TDocRenderer renderer;
  tvx::DOCRENDER params;
  if (!renderer.LoadXML(markup) || !renderer.Paginate(params)) return false;
  pages = renderer.GetPageCount();
  return true;
}

void BM_Make(benchmark::State& state) {
  TFixture& f = Fixture();
  std::size_t lines = 0;
  for (auto _ : state) lines = f.Make().size();
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_Make)->Unit(benchmark::kMillisecond);

void BM_LayOutMarkup(benchmark::State& state) {
  const std::string markup = Joined(Fixture().Make());
  unsigned pages = 0;
  for (auto _ : state)
    if (!LayOut(markup, pages)) state.SkipWithError("layout failed");
  state.counters["pages"] = pages;
}
BENCHMARK(BM_LayOutMarkup)->Unit(benchmark::kMillisecond);

void BM_MakeLayOutAndPdf(benchmark::State& state) {
  TFixture& f = Fixture();
  QTemporaryDir folder;
  const std::string path = folder.filePath(QStringLiteral("invoice.pdf")).toStdString();
  for (auto _ : state) {
    std::string error;
    if (!tvx::SaveMarkupAsPDF(Joined(f.Make()), path, &error)) state.SkipWithError(error.c_str());
  }
}
BENCHMARK(BM_MakeLayOutAndPdf)->Unit(benchmark::kMillisecond);

void BM_MakeAgainstLayout(benchmark::State& state) {
  TFixture& f = Fixture();
  using Clock = std::chrono::steady_clock;
  Clock::duration makeTime{}, layoutTime{};
  unsigned pages = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    const TMarkupLines lines = f.Make();
    const auto made = Clock::now();
    if (!LayOut(Joined(lines), pages)) state.SkipWithError("layout failed");
    makeTime += made - start;
    layoutTime += Clock::now() - made;
  }
  state.counters["make_vs_layout"] =
      std::chrono::duration<double>(makeTime).count() / std::chrono::duration<double>(layoutTime).count();
}
BENCHMARK(BM_MakeAgainstLayout)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

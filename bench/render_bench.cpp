// Benchmarks of the document renderer: a 2 000-line invoice laid out and written as a PDF,
// and the same table drawn by QTextDocument for comparison.
#include "invoice_markup.h"
#include "ui/render/doc_renderer.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Sizes both the markup and the HTML table, so the renderers are compared on equal row counts.
constexpr int kLines = 2000;

// The same table as HTML for QTextDocument.
const QString& InvoiceHtml() {
  static const QString html = [] {
    QString h = QStringLiteral("<html><body style=\"font-family:Arial;font-size:10pt\">"
                               "<p><b>Faktura VAT 1/2024</b></p><table width=\"100%\" border=\"1\" "
                               "cellspacing=\"0\" cellpadding=\"2\" style=\"font-size:8pt\">");
    h += QStringLiteral("<tr><th>Lp.</th><th>Nazwa towaru<br>lub usługi</th><th>Ilość</th>"
                        "<th>J.m.</th><th>Cena netto</th><th>VAT</th><th>Wartość netto</th>"
                        "<th>Wartość brutto</th></tr>");
    for (int i = 1; i <= kLines; ++i) {
      // Each arg call fills the lowest marker left, in both places for %1, while the % of 23% has
      // no digit after it and stays. Row 2000 gets quantity 12, price 6.99, net 26000.50 and gross
      // 32000.20: filler figures that do not multiply out.
      h += QStringLiteral("<tr><td align=\"center\">%1</td><td>Towar numer %1 — opis pozycji "
                          "faktury</td><td align=\"right\">%2</td><td>szt.</td>"
                          "<td align=\"right\">%3.99</td><td>23%</td><td align=\"right\">%4.50</td>"
                          "<td align=\"right\">%5.20</td></tr>")
               .arg(i)
               .arg(i % 17 + 1)
               .arg(i % 997)
               .arg(i * 13 % 99991)
               .arg(i * 16 % 99991);
    }
    h += QStringLiteral("</table><p>Do zapłaty: 123 456.78 PLN</p></body></html>");
    return h;
  }();
  return html;
}

// The static folder outlives every benchmark and is removed with its PDFs at normal exit.
QTemporaryDir& Folder() {
  static QTemporaryDir dir;
  return dir;
}

void BM_RenderLayout(benchmark::State& state) {
  static const std::string markup = InvoiceMarkup(kLines);
  unsigned pages = 0;
  for (auto _ : state) {
    // A new renderer for each iteration keeps an earlier layout from being reused; Paginate runs
    // only if LoadXML succeeded.
    tvx::TDocRenderer r;
    tvx::DOCRENDER params;
    if (!r.LoadXML(markup) || !r.Paginate(params)) state.SkipWithError("layout failed");
    pages = r.GetPageCount();
  }
  state.counters["pages"] = pages;
}
BENCHMARK(BM_RenderLayout)->Unit(benchmark::kMillisecond);

void BM_RenderLayoutAndPdf(benchmark::State& state) {
  static const std::string markup = InvoiceMarkup(kLines);
  const std::string path = Folder().filePath(QStringLiteral("invoice.pdf")).toStdString();
  for (auto _ : state) {
    std::string error;
    // The call starts from the markup text, so parsing and layout are timed along with the
    // writing.
    if (!tvx::SaveMarkupAsPDF(markup, path, &error)) state.SkipWithError(error.c_str());
  }
}
BENCHMARK(BM_RenderLayoutAndPdf)->Unit(benchmark::kMillisecond);

void BM_QTextDocumentPdf(benchmark::State& state) {
  const QString& html = InvoiceHtml();
  const QString path = Folder().filePath(QStringLiteral("qtextdocument.pdf"));
  for (auto _ : state) {
    QTextDocument doc;
    // Parsing the HTML stays inside the loop to match the renderer, which also starts from text.
    doc.setHtml(html);
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // Margins run left, top, right, bottom, leaving 180 by 262 mm of the A4 page; they must be set
    // before print, which lays the text out for the writer's page.
    writer.setPageMargins(QMarginsF(15, 15, 15, 20), QPageLayout::Millimeter);
    doc.print(&writer);
  }
}
BENCHMARK(BM_QTextDocumentPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
  // Qt reads the platform name when the application is constructed, so the default is set first,
  // and a value already in the environment wins.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

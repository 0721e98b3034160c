// Benchmarks of the document renderer: a 2 000-line invoice laid out and written as a PDF,
// and the same table drawn by QTextDocument for comparison.
#include <cstdio>
#include <string>

#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <benchmark/benchmark.h>

#include "platform/render/doc_renderer.h"

namespace {

constexpr int kLines = 2000;

std::string Number(int i, const char* format) {
  char buf[32];
  std::snprintf(buf, sizeof buf, format, i);
  return buf;
}

// An invoice as the generators write it: header blocks, the items table, totals, footer.
const std::string& InvoiceMarkup() {
  static const std::string markup = [] {
    std::string m =
        "<document><head><title>Faktura VAT 1/2024</title>\r\n</head><page autodimensions=\"on\" "
        "adjustpadding=\"on\" width=\"210mm\" height=\"297mm\" padding-left=\"15mm\" "
        "padding-top=\"15mm\" padding-right=\"15mm\" padding-bottom=\"20mm\" interln=\"100%\" "
        "fontface=\"Arial\" fontsize=\"10\" fontcolor=\"#000000\" fontbold=\"off\" "
        "fontitalic=\"off\" fontunderline=\"off\"/><body>\r\n"
        "<textfield position=\"absolute\" left=\"0mm\" top=\"-10mm\" textalign=\"center\" "
        "filltype=\"pagenum\" />\r\n"
        "<table transparent=\"on\"><columns><col width=\"50%\" /><col width=\"50%\" /></columns>"
        "<trow><tcell padding-right=\"0.5cm\"><p fontsize=\"14pt\" fontbold=\"on\">Faktura VAT "
        "1/2024</p>ORYGINAŁ</tcell><tcell textalign=\"right\">Miejsce wystawienia: Łódź\r\n"
        "Data: 2024-01-31</tcell></trow><trow><tcell padding-right=\"0.5cm\">"
        "<p fontbold=\"on\">Sprzedawca</p>Firma Żółw Sp. z o.o.\r\nul. Kwiatowa 1\r\n00-001 "
        "Warszawa</tcell><tcell padding-left=\"0.5cm\"><p fontbold=\"on\">Nabywca</p>Jan "
        "Kowalski\r\nul. Polna 2</tcell></trow></table>\r\n"
        "<table border-top=\"0.1mm\" border-right=\"0.1mm\" cellborder-left=\"0.1mm\" "
        "cellborder-bottom=\"0.1mm\" bordercolor=\"#000000\" cellbordercolor=\"#000000\" "
        "cellpadding=\"0.15ln\" margin-top=\"1ln\" margin-bottom=\"1.0ln\" fontsize=\"8pt\">\r\n"
        "<columns>\r\n<col width=\"4%\" textalign=\"center\" />\r\n<col width=\"40%\" "
        "textalign=\"left\" />\r\n<col width=\"8%\" textalign=\"right\" />\r\n<col width=\"6%\" "
        "textalign=\"center\" />\r\n<col width=\"12%\" textalign=\"right\" />\r\n<col "
        "width=\"6%\" textalign=\"right\" />\r\n<col width=\"12%\" textalign=\"right\" />\r\n"
        "<col width=\"12%\" textalign=\"right\" />\r\n</columns>\r\n"
        "<trow transparent=\"off\" bcgcolor=\"#e0e0e0\" fontbold=\"on\"><tcell>Lp.</tcell>"
        "<tcell>Nazwa towaru\r\nlub usługi</tcell><tcell>Ilość</tcell><tcell>J.m.</tcell>"
        "<tcell>Cena netto</tcell><tcell>VAT</tcell><tcell>Wartość netto</tcell>"
        "<tcell>Wartość brutto</tcell></trow>\r\n";
    for (int i = 1; i <= kLines; ++i) {
      m += "<trow>\r\n<tcell>" + std::to_string(i) + "</tcell>\r\n<tcell>Towar numer " +
           std::to_string(i) + " — opis pozycji faktury</tcell>\r\n<tcell>" +
           std::to_string(i % 17 + 1) + "</tcell>\r\n<tcell>szt.</tcell>\r\n<tcell>" +
           Number(i % 997, "%d.99") + "</tcell>\r\n<tcell>23%</tcell>\r\n<tcell>" +
           Number(i * 13 % 99991, "%d.50") + "</tcell>\r\n<tcell>" +
           Number(i * 16 % 99991, "%d.20") + "</tcell>\r\n</trow>\r\n";
    }
    m += "</table>\r\n<p>Do zapłaty: 123 456.78 PLN</p>\r\n"
         "<div transparent=\"on\" position=\"absolute\" left=\"15mm\" top=\"277mm\" "
         "width=\"180mm\"><text fontsize=\"7pt\" textalign=\"center\">Wydrukowano programem "
         "Tarvenix</text></div>\r\n</body></document>";
    return m;
  }();
  return markup;
}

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

QTemporaryDir& Folder() {
  static QTemporaryDir dir;
  return dir;
}

void BM_RenderLayout(benchmark::State& state) {
  const std::string& markup = InvoiceMarkup();
  unsigned pages = 0;
  for (auto _ : state) {
    tvx::TDocRenderer r;
    tvx::DOCRENDER params;
    if (!r.LoadXML(markup) || !r.Paginate(params))
      state.SkipWithError("layout failed");
    pages = r.GetPageCount();
  }
  state.counters["pages"] = pages;
}
BENCHMARK(BM_RenderLayout)->Unit(benchmark::kMillisecond);

void BM_RenderLayoutAndPdf(benchmark::State& state) {
  const std::string& markup = InvoiceMarkup();
  const std::string path = Folder().filePath(QStringLiteral("invoice.pdf")).toStdString();
  for (auto _ : state) {
    std::string error;
    if (!tvx::SaveMarkupAsPDF(markup, path, &error))
      state.SkipWithError(error.c_str());
  }
}
BENCHMARK(BM_RenderLayoutAndPdf)->Unit(benchmark::kMillisecond);

void BM_QTextDocumentPdf(benchmark::State& state) {
  const QString& html = InvoiceHtml();
  const QString path = Folder().filePath(QStringLiteral("qtextdocument.pdf"));
  for (auto _ : state) {
    QTextDocument doc;
    doc.setHtml(html);
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(15, 15, 15, 20), QPageLayout::Millimeter);
    doc.print(&writer);
  }
}
BENCHMARK(BM_QTextDocumentPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// Benchmarks of the print preview: turning a page of a long invoice in the window (the page
// drawn anew at the scale shown) against painting the same page onto a screen-size image.
#include "invoice_markup.h"
#include "ui/print/windows/print_preview_wnd.h"
#include "ui/render/doc_renderer.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

namespace {

// Lines of the invoice: 44 pages of A4.
constexpr int kLines = 2000;
constexpr int kScreenDpi = 96;

// The invoice laid out for a preview at screen resolution, shown in the window.
struct TShownPreview {
  TShownPreview() {
    markup = InvoiceMarkup(kLines);
    obj = tvx::DocRend_CreateObject();
    params.lpXMLBuffer = markup.data();
    params.nXMLBufferSize = markup.size();
    params.uResolution = kScreenDpi;
    params.uPhysicalWidth = static_cast<unsigned>(std::floor(210 / 25.4 * kScreenDpi));
    params.uPhysicalHeight = static_cast<unsigned>(std::floor(297 / 25.4 * kScreenDpi));
    ok = tvx::DocRend_LoadXML(obj, params) && tvx::DocRend_BuildTree(obj, params) && tvx::DocRend_Paginate(obj, params);
    wnd.SetPage(static_cast<int>(params.uPhysicalWidth), static_cast<int>(params.uPhysicalHeight));
    wnd.SetRenderParams(&params);
    wnd.SetRendObj(obj);
    wnd.show();
    QApplication::processEvents();
  }
  ~TShownPreview() {
    wnd.hide();
    wnd.SetRendObj(0);
    tvx::DocRend_FreeObject(obj);
  }
  std::string markup;
  tvx::DOCRENDER params;
  unsigned obj = 0;
  bool ok = false;
  TPrintPreviewWnd wnd;
};

// Made on first use, freed before the application object goes.
TShownPreview* GPreview = nullptr;

TShownPreview& Preview() {
  if (!GPreview) GPreview = new TShownPreview();
  return *GPreview;
}

// Next page (back to the first after the last), drawn before the step ends.
void BM_PreviewTurnPage(benchmark::State& state) {
  TShownPreview& p = Preview();
  if (!p.ok) state.SkipWithError("the invoice could not be laid out");
  for (auto _ : state) {
    if (p.wnd.CurrentPage() + 1 >= p.wnd.PageCount())
      p.wnd.BFirst->click();
    else
      p.wnd.BNext->click();
    p.wnd.Image->repaint();
  }
  state.counters["pages"] = p.wnd.PageCount();
}
BENCHMARK(BM_PreviewTurnPage)->Unit(benchmark::kMillisecond);

// The same pages painted onto an image of the page's screen size.
void BM_PaintPageOnScreenImage(benchmark::State& state) {
  TShownPreview& p = Preview();
  const tvx::TDocRenderer* document = tvx::DocRend_Object(p.obj);
  if (!document) state.SkipWithError("the invoice could not be laid out");
  QImage image(p.wnd.PageWidth(), p.wnd.PageHeight(), QImage::Format_ARGB32_Premultiplied);
  unsigned page = 0;
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    document->PaintPage(painter, page + 1, kScreenDpi);
    page = (page + 1) % p.wnd.PageCount();
  }
}
BENCHMARK(BM_PaintPageOnScreenImage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  delete GPreview;
  return 0;
}

// The document renderer: loads document markup, lays it out once in device-independent units,
// paginates it and draws its pages on a printer, a PDF file or an image.
#include "ui/render/doc_renderer.h"

#include "core/basics/whole_file.h"
#include "ui/render/markup_parser.h"
#include "ui/render/page_layout.h"
#include "ui/render/page_painter.h"

#include <QBuffer>
#include <QDir>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace tvx {

using render::DotsToMm;
using render::kLayoutDpi;

TDocRenderer::TDocRenderer() : FFonts(std::make_unique<render::TFontCatalog>()) {}
TDocRenderer::~TDocRenderer() = default;

bool TDocRenderer::LoadXML(std::string_view markup) {
  FRoot.reset();
  FDoc.reset();
  FSavedPages.clear();
  FError.clear();
  render::TParseResult parsed = render::ParseMarkup(markup);
  if (!parsed.Root) {
    FError = "The document markup cannot be read: " + parsed.Error;
    return false;
  }
  if (parsed.Root->Name != "document") {
    FError = "The document markup has the root <" + parsed.Root->Name + "> instead of <document>";
    return false;
  }
  if (std::string limits = render::MarkupLimitsError(*parsed.Root); !limits.empty()) {
    FError = "The document markup cannot be read: " + limits;
    return false;
  }
  FRoot = std::move(parsed.Root);
  return true;
}

bool TDocRenderer::BuildTree() {
  if (FRoot) return true;
  if (FError.empty()) FError = "No document markup is loaded";
  return false;
}

std::string TDocRenderer::GetDocTitle() const { return FRoot ? render::DocumentTitle(*FRoot) : std::string(); }

bool TDocRenderer::Paginate(const DOCRENDER& params) {
  if (!BuildTree()) return false;
  render::TPageSetup setup;
  if (params.hDevice) {
    if (auto* paged = dynamic_cast<QPagedPaintDevice*>(params.hDevice)) {
      const QRectF full = paged->pageLayout().fullRect(QPageLayout::Millimeter);
      setup.WidthMm = full.width();
      setup.HeightMm = full.height();
    } else {
      setup.WidthMm = params.hDevice->widthMM();
      setup.HeightMm = params.hDevice->heightMM();
    }
  } else if (params.uResolution > 0) {
    setup.WidthMm = params.uPhysicalWidth * 25.4 / params.uResolution;
    setup.HeightMm = params.uPhysicalHeight * 25.4 / params.uResolution;
  }
  FDoc = std::make_unique<render::TLaidOutDocument>(render::LayoutDocument(*FRoot, setup, *FFonts));
  FNow = QDateTime::currentDateTime();
  return true;
}

unsigned TDocRenderer::GetPageCount() const { return FDoc ? static_cast<unsigned>(FDoc->Pages.size()) : 0; }

TDocRenderer::TPagePlace TDocRenderer::PagePlace(unsigned page) const {
  const unsigned count = GetPageCount();
  if (page == 0 || page > count) return {page, count};
  const render::TLaidOutPage& laid = FDoc->Pages[page - 1];
  const auto countsItsRun = [](const std::vector<render::TDrawItem>& items) {
    return std::any_of(items.begin(), items.end(), [](const render::TDrawItem& it) {
      return it.Kind == render::TDrawItem::TKind::Field && it.Field == render::TFieldType::SectionPages;
    });
  };
  const auto section = static_cast<std::size_t>(laid.Section);
  if (countsItsRun(laid.Items) || (section < FDoc->SectionItems.size() && countsItsRun(FDoc->SectionItems[section])))
    return {static_cast<unsigned>(laid.InSection + 1), static_cast<unsigned>(laid.SectionPages)};
  return {page, count};
}

bool TDocRenderer::IsLandscape() const { return FDoc && FDoc->Width > FDoc->Height; }

void TDocRenderer::PaintPage(QPainter& painter, unsigned page, double dpi) const {
  if (!FDoc || page == 0 || page > FDoc->Pages.size()) return;
  const render::TLaidOutPage& laid = FDoc->Pages[page - 1];
  render::TFieldValues values{static_cast<int>(page), static_cast<int>(FDoc->Pages.size()), FNow, laid.InSection + 1,
                              laid.SectionPages};
  render::PaintPage(painter, *FDoc, page - 1, dpi, values);
}

QImage TDocRenderer::PageImage(unsigned page, double dpi) const {
  if (!FDoc || page == 0 || page > FDoc->Pages.size() || dpi <= 0) return {};
  const int w = std::max(1, static_cast<int>(std::floor(FDoc->Width * dpi / kLayoutDpi)));
  const int h = std::max(1, static_cast<int>(std::floor(FDoc->Height * dpi / kLayoutDpi)));
  QImage image(w, h, QImage::Format_RGB32);
  if (image.isNull()) return {};
  image.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
  image.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
  image.fill(Qt::white);
  QPainter painter(&image);
  PaintPage(painter, page, dpi);
  return image;
}

bool TDocRenderer::SavePageFile(unsigned page, const DOCRENDER& params) {
  const double dpi = params.uResolution ? params.uResolution : 300;
  const QImage image = PageImage(page, dpi);
  const QString name = QDir(QString::fromStdString(params.lpPageSaveDir))
                           .filePath(QStringLiteral("page_%1_%2.png").arg(FIndex).arg(page));
  if (image.isNull() || !image.save(name, "PNG")) {
    FError = "Cannot write the page image " + name.toStdString();
    return false;
  }
  FSavedPages.push_back(name.toStdString());
  return true;
}

bool TDocRenderer::RenderRange(DOCRENDER& params) {
  if (!FDoc) {
    FError = "The document is not paginated";
    return false;
  }
  const unsigned count = GetPageCount();
  unsigned first = params.uFirstPage, last = params.uLastPage;
  if (first == 0 && last == 0) {
    first = 1;
    last = count;
  }
  first = std::max(first, 1u);
  last = std::min(last == 0 ? count : last, count);
  if (first > last || !params.hCanvas) {
    FError = "Nothing to draw";
    return false;
  }
  for (unsigned page = first; page <= last; ++page) {
    if (page > first) {
      if (params.lpPageBreakProc) {
        PAGEBREAKPARAMS pb{params.hCanvas, params.bSavePagesToFiles, params.bPageFileFormat, params.lpPageSaveDir,
                           FIndex};
        if (!params.lpPageBreakProc(pb)) return false;
        params.hCanvas = pb.hCanvas;
        if (!params.hCanvas) return false;
      } else if (auto* paged = dynamic_cast<QPagedPaintDevice*>(params.hCanvas->device())) {
        if (!paged->newPage()) {
          FError = "The device refused a new page";
          return false;
        }
      }
    }
    double dpi = params.uResolution;
    if (dpi <= 0 && params.hCanvas->device()) dpi = params.hCanvas->device()->logicalDpiX();
    PaintPage(*params.hCanvas, page, dpi);
    if (params.bSavePagesToFiles && !SavePageFile(page, params)) return false;
  }
  return true;
}

bool TDocRenderer::Render(DOCRENDER& params) {
  const unsigned first = params.uFirstPage, last = params.uLastPage;
  params.uFirstPage = params.uLastPage = 0;
  const bool ok = RenderRange(params);
  params.uFirstPage = first;
  params.uLastPage = last;
  return ok;
}

bool TDocRenderer::GetSavedPagesFiles(unsigned index, std::string& name) const {
  if (index >= FSavedPages.size()) return false;
  name = FSavedPages[index];
  return true;
}

bool TDocRenderer::SaveToPDF(const std::string& path, unsigned resolution) {
  if (!FDoc) {
    FError = "The document is not paginated";
    return false;
  }
  if (resolution == 0) resolution = 1200;
  // The PDF is made in memory and written whole: a failure leaves any earlier file as it was.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setResolution(static_cast<int>(resolution));
    writer.setTitle(QString::fromStdString(GetDocTitle()));
    writer.setCreator(QStringLiteral("Tarvenix"));
    writer.setPageLayout(
        QPageLayout(QPageSize(QSizeF(DotsToMm(FDoc->Width), DotsToMm(FDoc->Height)), QPageSize::Millimeter),
                    QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&writer)) {
      FError = "Cannot start the PDF file " + path;
      return false;
    }
    for (unsigned page = 1; page <= GetPageCount(); ++page) {
      if (page > 1 && !writer.newPage()) {
        painter.end();
        FError = "Cannot add a page to " + path;
        return false;
      }
      PaintPage(painter, page, resolution);
    }
    painter.end();
  }
  // A file the user saves: readable by others as the files of other programs are.
  return TryWriteWholeFile(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), 0644,
                           &FError);
}

bool SaveMarkupAsPDF(std::string_view markup, const std::string& path, std::string* error) {
  TDocRenderer r;
  DOCRENDER params;
  const bool ok = r.LoadXML(markup) && r.BuildTree() && r.Paginate(params) && r.SaveToPDF(path);
  if (!ok && error) *error = r.LastError();
  return ok;
}

namespace {

struct TObjects {
  std::mutex Lock;
  std::map<unsigned, std::unique_ptr<TDocRenderer>> Map;
  unsigned Next = 1;
};

TObjects& Objects() {
  static TObjects objects;
  return objects;
}

} // namespace

unsigned DocRend_CreateObject() {
  TObjects& o = Objects();
  std::lock_guard lock(o.Lock);
  const unsigned index = o.Next++;
  auto r = std::make_unique<TDocRenderer>();
  r->FIndex = index;
  o.Map.emplace(index, std::move(r));
  return index;
}

void DocRend_FreeObject(unsigned obj) {
  TObjects& o = Objects();
  std::lock_guard lock(o.Lock);
  o.Map.erase(obj);
}

TDocRenderer* DocRend_Object(unsigned obj) {
  TObjects& o = Objects();
  std::lock_guard lock(o.Lock);
  auto it = o.Map.find(obj);
  return it == o.Map.end() ? nullptr : it->second.get();
}

bool DocRend_LoadXML(unsigned obj, const DOCRENDER& params) {
  TDocRenderer* r = DocRend_Object(obj);
  if (!r || (!params.lpXMLBuffer && params.nXMLBufferSize)) return false;
  return r->LoadXML(std::string_view(params.lpXMLBuffer ? params.lpXMLBuffer : "", params.nXMLBufferSize));
}

bool DocRend_BuildTree(unsigned obj, const DOCRENDER&) {
  TDocRenderer* r = DocRend_Object(obj);
  return r && r->BuildTree();
}

std::string DocRend_GetDocTitle(unsigned obj) {
  TDocRenderer* r = DocRend_Object(obj);
  return r ? r->GetDocTitle() : std::string();
}

std::string DocRend_GetLastError(unsigned obj) {
  TDocRenderer* r = DocRend_Object(obj);
  return r ? r->LastError() : std::string("No such renderer object");
}

bool DocRend_Paginate(unsigned obj, DOCRENDER& params) {
  TDocRenderer* r = DocRend_Object(obj);
  return r && r->Paginate(params);
}

unsigned DocRend_GetPageCount(unsigned obj) {
  TDocRenderer* r = DocRend_Object(obj);
  return r ? r->GetPageCount() : 0;
}

bool DocRend_IsLandscape(unsigned obj) {
  TDocRenderer* r = DocRend_Object(obj);
  return r && r->IsLandscape();
}

bool DocRend_RenderRange(unsigned obj, DOCRENDER& params) {
  TDocRenderer* r = DocRend_Object(obj);
  return r && r->RenderRange(params);
}

bool DocRend_Render(unsigned obj, DOCRENDER& params) {
  TDocRenderer* r = DocRend_Object(obj);
  return r && r->Render(params);
}

unsigned DocRend_GetSavedPagesFileCount(unsigned obj) {
  TDocRenderer* r = DocRend_Object(obj);
  return r ? r->GetSavedPagesFileCount() : 0;
}

bool DocRend_GetSavedPagesFiles(unsigned obj, unsigned index, std::string& name) {
  TDocRenderer* r = DocRend_Object(obj);
  return r && r->GetSavedPagesFiles(index, name);
}

} // namespace tvx

// The document renderer: loads document markup, lays it out once in device-independent units,
// paginates it and draws its pages on a printer, a PDF file or an image.
#pragma once

#include <QDateTime>
#include <QImage>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QPainter;
class QPaintDevice;

namespace tvx {

namespace render {
struct TMarkupNode;
struct TLaidOutDocument;
class TFontCatalog;
} // namespace render

// What the page-break callback gets: it returns the painter of the next page in hCanvas.
struct PAGEBREAKPARAMS {
  QPainter* hCanvas = nullptr;
  bool bSavePagesToFiles = false;
  unsigned char bPageFileFormat = 2;
  std::string lpPageSaveDir;
  unsigned uRendObj = 0;
};
// Called before each further page; false ends the run.
using PAGEBREAKPROC = std::function<bool(PAGEBREAKPARAMS&)>;

// The parameters of one run.
struct DOCRENDER {
  const char* lpXMLBuffer = nullptr; // the UTF-8 markup
  size_t nXMLBufferSize = 0;
  QPaintDevice* hDevice = nullptr; // paginate for this device (its resolution and sheet)
  QPainter* hCanvas = nullptr;     // drawn on; its origin must be the sheet's top-left corner
  unsigned uResolution = 0;        // dots per inch when hDevice is null (0: the canvas device's)
  unsigned uPhysicalWidth = 0;     // the sheet in device pixels when hDevice is null
  unsigned uPhysicalHeight = 0;
  bool bCountPages = false;
  unsigned uFirstPage = 0; // 1-based; 0 and 0 draw every page
  unsigned uLastPage = 0;
  PAGEBREAKPROC lpPageBreakProc;
  bool bSavePagesToFiles = false; // also write each page as an image file into lpPageSaveDir
  std::string lpPageSaveDir;
  unsigned char bPageFileFormat = 2; // 2: PNG (the only format written)
};

// One loaded document. The layout does not depend on the device: page breaks are the same
// on the preview, the printer and in a PDF file.
class TDocRenderer {
public:
  TDocRenderer();
  ~TDocRenderer();
  TDocRenderer(const TDocRenderer&) = delete;
  TDocRenderer& operator=(const TDocRenderer&) = delete;

  // Parses the markup; false with LastError() set when it is not well formed or has no
  // "document" root. A failed load leaves nothing loaded.
  bool LoadXML(std::string_view markup);
  // Checks that a document is loaded; false otherwise.
  bool BuildTree();
  // The head's title (UTF-8), empty when none.
  std::string GetDocTitle() const;
  // Lays the document out and breaks it into pages. The sheet is the markup's page size; only
  // when the markup gives none does it come from hDevice or from uPhysicalWidth/Height at
  // uResolution.
  bool Paginate(const DOCRENDER& params);
  unsigned GetPageCount() const;
  // A page's (1-based) number and the pages, counted as the page counts them: within its run of
  // pages between forced page breaks (one copy of a document) when it shows its place in that run,
  // else within the document.
  struct TPagePlace {
    unsigned Page = 0, Pages = 0;
  };
  TPagePlace PagePlace(unsigned page) const;
  // Whether the paginated document's sheet is wider than it is high.
  bool IsLandscape() const;
  // Draws pages uFirstPage..uLastPage on hCanvas, calling lpPageBreakProc before each further
  // page (without a callback a paged device gets a new page itself). False when nothing is
  // paginated, the range is empty or the callback ends the run.
  bool RenderRange(DOCRENDER& params);
  bool Render(DOCRENDER& params);
  unsigned GetSavedPagesFileCount() const { return static_cast<unsigned>(FSavedPages.size()); }
  bool GetSavedPagesFiles(unsigned index, std::string& name) const;

  // Draws one page (1-based) with its origin at the painter's origin, `dpi` device pixels per
  // inch.
  void PaintPage(QPainter& painter, unsigned page, double dpi) const;
  // One page as an image of the sheet at `dpi`, white background.
  QImage PageImage(unsigned page, double dpi) const;
  // Writes every page into a vector PDF with embedded fonts and the document title. The file
  // is written to a temporary file in the target folder and renamed over the target only when
  // complete; false with LastError() when it could not be written (the target stays as it was).
  bool SaveToPDF(const std::string& path, unsigned resolution = 1200);

  const std::string& LastError() const { return FError; }
  unsigned Index() const { return FIndex; }

private:
  friend unsigned DocRend_CreateObject();
  std::unique_ptr<render::TMarkupNode> FRoot;
  std::unique_ptr<render::TFontCatalog> FFonts;
  std::unique_ptr<render::TLaidOutDocument> FDoc;
  std::vector<std::string> FSavedPages;
  std::string FError;
  QDateTime FNow;
  unsigned FIndex = 0;

  bool SavePageFile(unsigned page, const DOCRENDER& params);
};

// Loads, paginates and writes markup as a PDF file in one call; false with the reason in
// `error` (a markup that does not parse writes no file).
bool SaveMarkupAsPDF(std::string_view markup, const std::string& path, std::string* error);

// The renderer objects by index, as the print pipeline uses them (index 0 is never valid).
unsigned DocRend_CreateObject();
void DocRend_FreeObject(unsigned obj);
TDocRenderer* DocRend_Object(unsigned obj);
bool DocRend_LoadXML(unsigned obj, const DOCRENDER& params);
bool DocRend_BuildTree(unsigned obj, const DOCRENDER& params);
std::string DocRend_GetDocTitle(unsigned obj);
std::string DocRend_GetLastError(unsigned obj);
bool DocRend_Paginate(unsigned obj, DOCRENDER& params);
unsigned DocRend_GetPageCount(unsigned obj);
bool DocRend_IsLandscape(unsigned obj);
bool DocRend_RenderRange(unsigned obj, DOCRENDER& params);
bool DocRend_Render(unsigned obj, DOCRENDER& params);
unsigned DocRend_GetSavedPagesFileCount(unsigned obj);
bool DocRend_GetSavedPagesFiles(unsigned obj, unsigned index, std::string& name);

} // namespace tvx

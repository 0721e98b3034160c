// The base of every document markup generator (page geometry, default font, the opening and closing
// of the markup), the escaping of texts for markup, colours as markup text, the current printer's
// sheet and its paper tests, and the one-image generator.
#pragma once

#include "core/base/document_template.h"
#include "core/basics/port_registry.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The physical sheet of the current printer in device pixels and its resolution.
struct TPrinterSheet {
  uint32_t PhysicalWidth = 0;
  uint32_t PhysicalHeight = 0;
  uint32_t DpiX = 0;
  uint32_t DpiY = 0;
};

// Where the generators learn the current printer's sheet, the port under kPrinterSheetSourcePort:
// the print pipeline provides it at start-up, tests a fixed sheet. Without a source the sheet is
// empty (0 x 0 mm).
using TPrinterSheetSource = std::function<TPrinterSheet()>;
inline constexpr tvx::TPortKey<TPrinterSheetSource> kPrinterSheetSourcePort{"PrinterSheetSource"};
TPrinterSheet CurrentPrinterSheet();

// The current printer's physical sheet (not its printable area) in whole millimetres.
void GetPrintablePageDimensionsMm(double& width, double& height);
// A sheet of these whole millimetres, in either orientation, holds an A4 page (long side at least
// 295, short side at least 208) or an A5 page (208 and 146).
bool SheetHoldsA4(double width, double height);
bool SheetHoldsA5(double width, double height);
// The same tests on the current printer's sheet.
bool IsPaperA4();
bool IsPaperA5();

// The text (UTF-8) with the characters that the markup reserves written as entities.
std::string StrForRender(std::string_view text);
inline std::string StrForRenderW(std::string_view text) { return StrForRender(text); }
inline std::string StrForRenderA(std::string_view text) { return StrForRender(text); }

// "#" and the red, green and blue bytes (the low three) as lower-case hexadecimal digits.
std::string VCLColorToHTMLColorStr(TColor color);

// The markup of one document is written into a list of lines.
using TMarkupLines = std::vector<std::string>;

class TDocRendererScriptBase {
public:
  TDocRendererScriptBase() = default;
  virtual ~TDocRendererScriptBase() = default;
  TDocRendererScriptBase(const TDocRendererScriptBase&) = delete;
  TDocRendererScriptBase& operator=(const TDocRendererScriptBase&) = delete;

  // Font sizes and line factors from the base size and the line spacing; the page size from the
  // current printer's sheet.
  virtual void SetMetrics();
  // "<document><head><title>" with the title, the style lines when there are any, the page
  // element with the geometry and the default font, "<body>".
  virtual void GenerateHeader();
  // "</body></document>".
  virtual void GenerateFooter();
  // fontcolor, fontbold, fontitalic and fontunderline attributes (strike-out is not written).
  virtual std::string MakeFontStr(TColor color, TFontStyles styles) const;
  // Writes the whole document into the list, which it clears first; false when nothing was
  // written.
  virtual bool Make(TMarkupLines& output) = 0;

  const std::string& Title() const { return FTitle; }
  uint32_t PageWidth() const { return FPageWidth; }
  uint32_t PageHeight() const { return FPageHeight; }
  std::vector<std::string>& Styles() { return FStyles; }

protected:
  void Append(std::string line) { FOutput->push_back(std::move(line)); }

  uint32_t FPageWidth = 210; // mm
  uint32_t FPageHeight = 297;
  uint32_t FMarginLeft = 25;
  uint32_t FMarginTop = 25;
  uint32_t FMarginBottom = 25;
  uint32_t FMarginRight = 25;
  std::string FFontName = "Times New Roman";
  uint32_t FBaseFontSize = 12; // points
  uint32_t FBigFontSize = 0;
  uint32_t FSmallFontSize = 0;
  TFontStyles FFontStyles = 0;
  TColor FFontColor = clBlack;
  uint32_t FInterline = 100; // per cent of single spacing
  double FLineOverflow = 0.0;
  double FCellPadding = 0.0;
  double FFullLineHeight = 1.0;
  std::string FTitle;
  TMarkupLines* FOutput = nullptr; // the caller's list while Make runs
  bool FPageAutoDimensions = false;
  bool FPageAdjustPadding = false;
  std::vector<std::string> FStyles;
};

// One page showing one image file.
class TPrintImageScript : public TDocRendererScriptBase {
public:
  TPrintImageScript();

  bool Make(TMarkupLines& output) override;
  // The img element of the image, placed by the alignments.
  virtual void GenerateBody();

  std::string Path;
  uint32_t VertAlign = 0; // 0 top, 4 middle, 8 bottom
  uint32_t HorzAlign = 1; // 0 left, 1 centre, 2 right
};

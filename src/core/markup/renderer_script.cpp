// The markup generator base, text escaping, colours and the current printer's sheet.
#include "core/markup/renderer_script.h"

#include "core/textconv/entities.h"

#include <algorithm>
#include <cmath>

namespace {

double WholeMillimetres(uint32_t pixels, uint32_t dpi) {
  if (dpi == 0) return 0;
  return std::floor(static_cast<double>(pixels) / dpi * 25.4);
}

bool SheetHolds(double width, double height, double longSide, double shortSide) {
  return std::max(width, height) >= longSide && std::min(width, height) >= shortSide;
}

const char* OnOff(bool on) { return on ? "on" : "off"; }

std::string Mm(uint32_t value) { return std::to_string(value) + "mm"; }

} // namespace

TPrinterSheet CurrentPrinterSheet() {
  const TPrinterSheetSource* source = tvx::Ports().Find(kPrinterSheetSourcePort);
  return source && *source ? (*source)() : TPrinterSheet{};
}

void GetPrintablePageDimensionsMm(double& width, double& height) {
  const TPrinterSheet sheet = CurrentPrinterSheet();
  width = WholeMillimetres(sheet.PhysicalWidth, sheet.DpiX);
  height = WholeMillimetres(sheet.PhysicalHeight, sheet.DpiY);
}

bool SheetHoldsA4(double width, double height) { return SheetHolds(width, height, 295, 208); }
bool SheetHoldsA5(double width, double height) { return SheetHolds(width, height, 208, 146); }

bool IsPaperA4() {
  double width = 0, height = 0;
  GetPrintablePageDimensionsMm(width, height);
  return SheetHoldsA4(width, height);
}

bool IsPaperA5() {
  double width = 0, height = 0;
  GetPrintablePageDimensionsMm(width, height);
  return SheetHoldsA5(width, height);
}

std::string StrForRender(std::string_view text) { return tvx::textconv::EncodeEntities(text); }

std::string VCLColorToHTMLColorStr(TColor color) {
  static const char digits[] = "0123456789abcdef";
  const auto value = static_cast<uint32_t>(color);
  std::string text = "#";
  for (int shift = 0; shift <= 16; shift += 8) {
    const uint32_t byte = (value >> shift) & 0xFF;
    text += digits[byte >> 4];
    text += digits[byte & 0xF];
  }
  return text;
}

void TDocRendererScriptBase::SetMetrics() {
  FBigFontSize = FBaseFontSize + static_cast<uint32_t>(std::floor(FBaseFontSize * 0.3 + 0.5));
  FSmallFontSize = FBaseFontSize - static_cast<uint32_t>(std::floor(FBaseFontSize * 0.2 + 0.5));
  FInterline = std::max<uint32_t>(FInterline, 100);
  FLineOverflow = (static_cast<double>(FInterline) - 100) / 100;
  FCellPadding = std::clamp(FLineOverflow, 0.1, 0.25);
  FFullLineHeight = static_cast<double>(FInterline) / 100;
  double width = 0, height = 0;
  GetPrintablePageDimensionsMm(width, height);
  FPageWidth = static_cast<uint32_t>(width);
  FPageHeight = static_cast<uint32_t>(height);
}

void TDocRendererScriptBase::GenerateHeader() {
  Append("<document><head><title>" + StrForRender(FTitle) + "</title>");
  if (!FStyles.empty()) {
    Append("<style>");
    for (const std::string& line : FStyles) Append(line);
    Append("</style>");
  }
  Append(std::string("</head><page autodimensions=\"") + OnOff(FPageAutoDimensions) + "\" adjustpadding=\"" +
         OnOff(FPageAdjustPadding) + "\" width=\"" + Mm(FPageWidth) + "\" height=\"" + Mm(FPageHeight) +
         "\" padding-left=\"" + Mm(FMarginLeft) + "\" padding-top=\"" + Mm(FMarginTop) + "\" padding-right=\"" +
         Mm(FMarginRight) + "\" padding-bottom=\"" + Mm(FMarginBottom) + "\" interln=\"" + std::to_string(FInterline) +
         "%\" fontface=\"" + FFontName + "\" fontsize=\"" + std::to_string(FBaseFontSize) + "\" " +
         MakeFontStr(FFontColor, FFontStyles) + "/><body>");
}

void TDocRendererScriptBase::GenerateFooter() { Append("</body></document>"); }

std::string TDocRendererScriptBase::MakeFontStr(TColor color, TFontStyles styles) const {
  return "fontcolor=\"" + VCLColorToHTMLColorStr(color) + "\" fontbold=\"" + OnOff(styles & fsBold) +
         "\" fontitalic=\"" + OnOff(styles & fsItalic) + "\" fontunderline=\"" + OnOff(styles & fsUnderline) + "\"";
}

TPrintImageScript::TPrintImageScript() {
  FMarginLeft = FMarginTop = FMarginBottom = FMarginRight = 10;
  FFontName = "Arial";
}

bool TPrintImageScript::Make(TMarkupLines& output) {
  output.clear();
  FOutput = &output;
  SetMetrics();
  GenerateHeader();
  GenerateBody();
  GenerateFooter();
  return true;
}

void TPrintImageScript::GenerateBody() {
  const char* horizontal = HorzAlign == 0 ? "left" : HorzAlign == 1 ? "center" : HorzAlign == 2 ? "right" : "";
  const char* vertical = VertAlign == 0 ? "top" : VertAlign == 4 ? "middle" : VertAlign == 8 ? "bottom" : "";
  Append(std::string("<img scaling=\"quality\" proportions=\"fittoparent\" align=\"") + horizontal + "\" valign=\"" +
         vertical + "\" src=\"" + StrForRender(Path) + "\" />");
}

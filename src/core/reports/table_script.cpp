// The list reports in their three forms: XHTML page, document markup, XML spreadsheet.
#include "core/reports/table_script.h"

#include "core/base/locale_conv.h"
#include "core/markup/renderer_script.h"

#include <cmath>
#include <cstdio>
#include <string_view>

namespace {

// The number of bytes of the UTF-8 character that starts with this byte (1 for a stray byte).
std::size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

const char* AlignWord(uint32_t align) {
  switch (align) {
  case tsaCenter: return "center";
  case tsaRight: return "right";
  default: return "left";
  }
}

// The report's columns completed: a width for each (not positive counts as 1) and an alignment.
struct TColumns {
  std::vector<double> Widths;
  std::vector<uint32_t> Aligns;
  std::vector<uint32_t> Types;
};

TColumns CompleteColumns(const TTableScriptParams& p) {
  TColumns c;
  c.Widths = p.ColWidths.size() < p.ColCount ? std::vector<double>(p.ColCount, 1.0) : p.ColWidths;
  c.Widths.resize(p.ColCount);
  for (double& w : c.Widths)
    if (!(w > 0)) w = 1.0;
  c.Aligns = p.ColAligns.size() < p.ColCount ? std::vector<uint32_t>(p.ColCount, tsaLeft) : p.ColAligns;
  c.Aligns.resize(p.ColCount);
  c.Types = p.ColTypes;
  c.Types.resize(p.ColCount, 0); // a column without a type is text
  return c;
}

// floor(width x 100) and "%".
std::string PercentOf(double width) {
  return std::to_string(static_cast<int64_t>(std::floor(width * 100 + 1e-9))) + "%";
}

struct TReport {
  const TTableScriptParams& P;
  TColumns Columns;
  std::size_t Rows;
  std::vector<std::string>& Out;

  const std::string& Field(std::size_t row, std::size_t column) const { return P.Fields[row * P.ColCount + column]; }
  bool Bold(std::size_t row) const { return (row == 0 && P.HasHeadingRow) || (row + 1 == Rows && P.HasSummary); }
};

void WriteHtml(TReport& r) {
  const TTableScriptParams& p = r.P;
  double sum = 0;
  for (double w : r.Columns.Widths) sum += w;
  for (double& w : r.Columns.Widths) w /= sum;
  const std::string title = StrForRender(p.Title);
  r.Out.push_back("<?xml version=\"1.0\" encoding=\"utf-8\"?>");
  r.Out.push_back("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" \"DTD/xhtml1-transitional.dtd\">");
  r.Out.push_back("<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"pl\" lang=\"pl\">");
  r.Out.push_back("<head>");
  r.Out.push_back("<meta http-equiv=\"Content-type\" content=\"text/html; charset=utf-8\" />");
  r.Out.push_back("<title>" + title + "</title>");
  r.Out.push_back("</head>");
  r.Out.push_back("<body>");
  r.Out.push_back("<span style=\"font-family:" + StrForRender(p.FontName) + ";font-size:" + std::to_string(p.FontSize) +
                  "pt\">");
  if (!title.empty()) r.Out.push_back("<p style=\"font-weight:bold;text-align:center\">" + title + "</p>");
  r.Out.push_back("<table width=\"100%\" border=\"1\" cellspacing=\"1\" cellpadding=\"1\">");
  for (std::size_t row = 0; row < r.Rows; ++row) {
    r.Out.push_back("<tr style=\"vertical-align:top\">");
    for (std::size_t c = 0; c < p.ColCount; ++c) {
      std::string style = r.Bold(row) ? "font-weight:bold;" : "";
      style += std::string("text-align:") + AlignWord(r.Columns.Aligns[c]);
      if (row == 0) style += ";width:" + PercentOf(r.Columns.Widths[c]);
      r.Out.push_back("<td style=\"" + style + "\" >" + StrForRender(r.Field(row, c)) + "</td>");
    }
    r.Out.push_back("</tr>");
  }
  r.Out.push_back("</table>");
  r.Out.push_back("</span></body></html>");
}

// The type and style of a data cell of a column of this type code.
const char* CellStart(uint32_t type) {
  switch (type) {
  case tctBoolean: return "<Cell><Data ss:Type=\"Boolean\">";
  case tctInteger:
  case tctUnsigned:
  case tctDouble:
  case tctCurrency: return "<Cell><Data ss:Type=\"Number\">";
  case tctDateTime: return "<Cell ss:StyleID=\"GeneralDateStr\"><Data ss:Type=\"DateTime\">";
  case tctDate: return "<Cell ss:StyleID=\"LongDateStr\"><Data ss:Type=\"DateTime\">";
  case tctTime: return "<Cell ss:StyleID=\"LongTimeStr\"><Data ss:Type=\"DateTime\">";
  default: return "<Cell><Data ss:Type=\"String\">";
  }
}

void WriteSpreadsheet(TReport& r) {
  const TTableScriptParams& p = r.P;
  for (const char* line :
       {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
        "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"",
        " xmlns:x=\"urn:schemas-microsoft-com:office:excel\"",
        " xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"",
        " xmlns:html=\"http://www.w3.org/TR/REC-html40\">", "<Styles>", "<Style ss:ID=\"hdr\" ss:Name=\"Header\">",
        "<Font ss:Bold=\"1\"/>", "</Style>", "<Style ss:ID=\"LongDateStr\">", "<NumberFormat ss:Format=\"Long Date\"/>",
        "</Style>", "<Style ss:ID=\"LongTimeStr\">", "<NumberFormat ss:Format=\"Long Time\"/>", "</Style>",
        "<Style ss:ID=\"GeneralDateStr\">", "<NumberFormat ss:Format=\"General Date\"/>", "</Style>", "</Styles>"})
    r.Out.push_back(line);
  r.Out.push_back("<Worksheet ss:Name=\"" + StrForRender(WorksheetName(p.Title)) + "\">");
  r.Out.push_back("<Table>");
  for (std::size_t c = 0; c < p.ColCount; ++c)
    r.Out.push_back("<Column ss:Index=\"" + std::to_string(c + 1) + "\" ss:AutoFitWidth=\"0\" ss:Width=\"110\"/>");
  for (std::size_t row = 0; row < r.Rows; ++row) {
    const bool heading = row == 0 && p.HasHeadingRow;
    r.Out.push_back(heading ? "<Row ss:StyleID=\"hdr\">" : "<Row>");
    for (std::size_t c = 0; c < p.ColCount; ++c) {
      const uint32_t type = heading ? 0 : r.Columns.Types[c];
      // A number, truth or date without a value is an empty cell: typed data may not be empty.
      if (r.Field(row, c).empty() && std::string_view(CellStart(type)) != CellStart(0)) {
        r.Out.push_back("<Cell/>");
        continue;
      }
      r.Out.push_back(std::string(CellStart(type)) + StrForRender(r.Field(row, c)) + "</Data></Cell>");
    }
    r.Out.push_back("</Row>");
  }
  r.Out.push_back("</Table></Worksheet></Workbook>");
}

const char* FieldCode(const std::string& text) {
  struct TCode {
    const char* Code;
    const char* FillType;
  };
  static constexpr TCode kCodes[] = {{"#pagenum#", "pagenum"},
                                     {"#pagecount#", "pagecount"},
                                     {"#date#", "date"},
                                     {"#time#", "time"},
                                     {"#datetime#", "datetime"}};
  for (const TCode& c : kCodes)
    if (text == c.Code) return c.FillType;
  return nullptr;
}

std::string MmText(int32_t value) { return std::to_string(value) + "mm"; }

// The header or footer line: a field the renderer fills, or the text.
void WritePageLine(TReport& r, const std::string& text, int32_t left, int32_t top, uint32_t align) {
  if (text.empty()) return;
  const std::string place =
      " left=\"" + MmText(left) + "\" top=\"" + MmText(top) + "\" textalign=\"" + AlignWord(align) + "\"";
  if (const char* fill = FieldCode(text)) {
    r.Out.push_back(std::string("<textfield position=\"absolute\" filltype=\"") + fill + "\"" + place + " />");
    return;
  }
  r.Out.push_back("<text position=\"absolute\"" + place + ">" + StrForRender(text) + "</text>");
}

void WriteMarkup(TReport& r) {
  const TTableScriptParams& p = r.P;
  const std::string title = StrForRender(p.Title);
  r.Out.push_back("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  r.Out.push_back("<document>");
  r.Out.push_back("<head><title>" + title + "</title></head>");
  r.Out.push_back("<page autodimensions=\"off\" adjustpadding=\"on\" fontface=\"" + StrForRender(p.FontName) +
                  "\" fontsize=\"" + std::to_string(p.FontSize) + "pt\" width=\"" + MmText(p.PageWidth) +
                  "\" height=\"" + MmText(p.PageHeight) + "\" padding-left=\"" + MmText(p.PageMargins.Left) +
                  "\" padding-top=\"" + MmText(p.PageMargins.Top) + "\" padding-right=\"" +
                  MmText(p.PageMargins.Right) + "\" padding-bottom=\"" + MmText(p.PageMargins.Bottom) + "\"/>");
  r.Out.push_back("<body>");
  WritePageLine(r, p.Header, p.HeaderLeft, p.HeaderTop, p.HeaderAlign);
  WritePageLine(r, p.Footer, p.FooterLeft, p.FooterTop, p.FooterAlign);
  if (!title.empty()) r.Out.push_back("<p fontbold=\"on\" textalign=\"center\">" + title + "</p>");
  const std::string border = FloatToStrDot(p.BorderWidth, 2) + "mm";
  r.Out.push_back("<table transparent=\"on\" cellpadding=\"2pt\" border-right=\"" + border + "\" border-top=\"" +
                  border + "\" cellborder-bottom=\"" + border + "\" cellborder-left=\"" + border + "\">");
  r.Out.push_back("<columns>");
  for (std::size_t c = 0; c < p.ColCount; ++c)
    r.Out.push_back("<col width=\"" + PercentOf(r.Columns.Widths[c]) + "\" textalign=\"" +
                    AlignWord(r.Columns.Aligns[c]) + "\" />");
  r.Out.push_back("</columns>");
  for (std::size_t row = 0; row < r.Rows; ++row) {
    r.Out.push_back("<trow>");
    const char* start = r.Bold(row) ? "<tcell fontbold=\"on\">" : "<tcell>";
    for (std::size_t c = 0; c < p.ColCount; ++c) r.Out.push_back(start + StrForRender(r.Field(row, c)) + "</tcell>");
    r.Out.push_back("</trow>");
  }
  r.Out.push_back("</table>");
  r.Out.push_back("</body></document>");
}

} // namespace

void InitTableScriptParams(TTableScriptParams& params) {
  params.HasHeadingRow = true;
  params.HasSummary = false;
  params.FontName = "Arial";
  params.FontSize = 10;
  params.BorderWidth = 0.1;
  double width = 0, height = 0;
  GetPrintablePageDimensionsMm(width, height);
  params.PageWidth = static_cast<int32_t>(width);
  params.PageHeight = static_cast<int32_t>(height);
  params.FooterLeft = 0;
  params.FooterTop = -10;
  params.FooterAlign = tsaCenter;
  params.HeaderLeft = 0;
  params.HeaderTop = 10;
  params.HeaderAlign = tsaCenter;
  params.PageMargins = {20, 20, 20, 20};
}

std::string WorksheetName(const std::string& title) {
  constexpr std::size_t kMaxCharacters = 31;
  std::string name;
  std::size_t characters = 0;
  for (std::size_t at = 0; at < title.size() && characters < kMaxCharacters; ++characters) {
    const std::size_t length = Utf8Length(static_cast<unsigned char>(title[at]));
    if (at + length > title.size()) break; // a character cut at the end of the text
    const std::string_view character(title.data() + at, length);
    at += length;
    if (character.size() == 1 && std::string_view("*/:?[\\]").find(character[0]) != std::string_view::npos)
      name += '_';
    else
      name += character;
  }
  return name.empty() ? "Sheet1" : name;
}

bool MakeTableScript(const TTableScriptParams& params) {
  if (!params.Output || params.ColCount == 0 || params.Fields.size() % params.ColCount != 0) return false;
  TReport report{params, CompleteColumns(params), params.Fields.size() / params.ColCount, *params.Output};
  switch (params.OutputForm) {
  case tsHTML: WriteHtml(report); break;
  case tsXLS: WriteSpreadsheet(report); break;
  case tsDocRender:
  case tsPDF: WriteMarkup(report); break;
  }
  return true;
}

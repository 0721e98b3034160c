// The reports of the list windows: their rows as a table with a title, a heading row and a
// summary row, written as an XHTML page, as document markup (print, preview, PDF) or as an
// XML spreadsheet.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum TTableScriptType : uint32_t {
  tsHTML = 0,
  tsDocRender = 1,
  tsXLS = 2,
  tsPDF = 3, // the same markup as tsDocRender
};

// Column alignments and the column type codes that the spreadsheet form gives a meaning.
enum TTableScriptAlign : uint32_t { tsaLeft = 0, tsaCenter = 1, tsaRight = 2 };
enum TTableScriptColType : uint32_t {
  tctBoolean = 1,
  tctInteger = 2,
  tctUnsigned = 3,
  tctDouble = 4,
  tctCurrency = 5,
  tctDateTime = 7,
  tctDate = 8,
  tctTime = 9, // any other code: text
};

using TTableScriptColWidths = std::vector<double>;
using TTableScriptColAligns = std::vector<uint32_t>;
using TTableScriptColTypes = std::vector<uint32_t>;

struct TTableScriptMargins {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0; // mm
};

struct TTableScriptParams {
  // The cell texts row by row: cell (row, column) is item row x ColCount + column.
  std::vector<std::string> Fields;
  uint32_t ColCount = 0;
  TTableScriptColWidths ColWidths; // relative
  TTableScriptColAligns ColAligns;
  TTableScriptColTypes ColTypes;
  bool HasHeadingRow = false; // the first row is the heading
  bool HasSummary = false;    // the last row is a summary
  std::string Title;
  std::string FontName;
  int32_t FontSize = 0;                  // points
  double BorderWidth = 0;                // mm
  int32_t PageWidth = 0, PageHeight = 0; // mm
  // A text, or one of the codes "#pagenum#", "#pagecount#", "#date#", "#time#", "#datetime#"
  // that the renderer fills.
  std::string Footer;
  int32_t FooterLeft = 0, FooterTop = 0; // mm; a negative top counts from the sheet's bottom
  uint32_t FooterAlign = tsaLeft;
  std::string Header;
  int32_t HeaderLeft = 0, HeaderTop = 0;
  uint32_t HeaderAlign = tsaLeft;
  TTableScriptMargins PageMargins;
  std::vector<std::string>* Output = nullptr; // the lines are appended (the list is not cleared)
  TTableScriptType OutputForm = tsHTML;
};

// The defaults: a heading row, no summary, Arial 10 pt, 0.1 mm lines, the current printer's sheet,
// header 10 mm below the top and footer 10 mm above the bottom, both centred, margins of 20 mm.
void InitTableScriptParams(TTableScriptParams& params);

// Appends the report in its form to params.Output. False, with nothing written, without an
// output list, without columns or when the fields do not fill whole rows. The caller's texts are
// escaped as they are written and stay as they were.
bool MakeTableScript(const TTableScriptParams& params);

// The worksheet name of a title: at most 31 characters, the characters a sheet name cannot hold
// replaced by "_", "Sheet1" for an empty name; not escaped.
std::string WorksheetName(const std::string& title);

// TObjectListBaseWnd's printing and exports: the table script of the rows for printing, preview,
// HTML, the spreadsheet and PDF, and the CSV file, through the shared option dialogs.
#include "core/base/failure_text.h"
#include "core/base/locale_conv.h"
#include "core/base/text_lookup.h"
#include "core/base/wait_cursor.h"
#include "core/basics/whole_file.h"
#include "core/objects/neutral_text.h"
#include "core/objects/property_index.h"
#include "core/objects/select_query.h"
#include "core/objects/select_result.h"
#include "ui/kit/document_output.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/services.h"
#include "ui/lists/base/object_list_base_wnd.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/export/csv_writer.h"
#include "ui/lists/export/export_report_wnd.h"
#include "ui/lists/export/list_print_format.h"
#include "ui/lists/export/pdf_preview_wnd.h"
#include "ui/lists/export/report_format_wnd.h"
#include "ui/print/pipeline/print_pipeline.h"
#include "ui/print/windows/print_preview_wnd.h"

#include <string>
#include <utility>

namespace {

// Files the lists write are the user's alone.
constexpr mode_t kExportFileMode = 0600;

// The list's alignment codes in the table's terms: left 0, right 2, centre 1.
uint32_t TableAlign(uint8_t alignment) {
  switch (alignment) {
  case caRight: return tsaRight;
  case caCenter: return tsaCenter;
  // A code other than right or centre also ends up as left, so an unknown alignment still gives a
  // valid table value.
  default: return tsaLeft;
  }
}

// The spreadsheet's form of a date, date-time or time cell ("yyyy-mm-ddThh:nn:ss.zzz"); empty
// for a cell without a readable value, which the spreadsheet shows as an empty cell.
std::string SpreadsheetDateTime(std::string_view value, uint32_t type) {
  if (value.empty()) return {};
  TDateTime v = 0;
  switch (type) {
  case ctDate: v = IsoStrToDate(value); break; // untyped: a stored date
  case ctTime: v = IsoStrToTime(value); break;
  default: v = IsoStrToDateTime(value); break; // untyped: a stored date
  }
  // Midnight is a time of 0; other zeros are no value.
  const bool midnight = type == ctTime && (value == "00:00:00" || value == "00:00");
  // A time cell of "00:00" is read as 0 but passes because midnight is true. A zero from a date,
  // or from a time text not listed above, becomes an empty cell.
  if (v == 0 && !midnight) return {};
  return tvx::neutral_text::FormatDateTime("yyyy-mm-dd", v) + "T" +
         tvx::neutral_text::FormatDateTime("hh:nn:ss.zzz", v);
}

// The ending follows the last line too: "a" and "b" with "\r\n" give "a\r\nb\r\n". No lines give
// an empty text.
std::string JoinLines(const std::vector<std::string>& lines, const char* end) {
  std::string text;
  for (const std::string& line : lines) text += line + end;
  return text;
}

} // namespace

// ---- the table

void TObjectListBaseWnd::PrepareExportWnd(TExportReportBaseWnd& dialog) {
  dialog.SetTitle(GetWindowCaption().toStdString());
  // The dialog gets a pointer to the query's own result, not a copy, so that result has to stay in
  // place for as long as the dialog reads it.
  dialog.FResult = &Query->FResult;
  TColumnSet hidden;
  const TSelectResult& result = Query->FResult;
  for (uint32_t c = 0; c < result.ColumnCount(); ++c)
    if (!SelectResultFrame->IsColumnShown(result.ColumnSymbol(c))) hidden.Include(result.ColumnSymbol(c));
  // The set is built anew and replaces the old one at each opening, so a column the user has shown
  // again since the last time is no longer excluded.
  dialog.FExcludedColumns = hidden;
}

// Adds one heading for each column that is both shown and ticked, in the result's order.
// AppendTableRow uses the same test and the same order, which is what keeps each cell under its
// heading, so the two must be changed together.
void TObjectListBaseWnd::AppendTableHeader(std::vector<std::string>& lines, const TColumnSet& chosen,
                                           TTableScriptType /*form*/) {
  const TSelectResult& result = Query->FResult;
  for (uint32_t c = 0; c < result.ColumnCount(); ++c) {
    const uint32_t id = result.ColumnSymbol(c);
    if (SelectResultFrame->IsColumnShown(id) && chosen.Contains(id)) lines.push_back(result.ColumnAlias(c));
  }
}

// Fields is one flat list without row marks: the headings first, then the cells row by row. Two
// columns and three rows give 2 + 6 = 8 entries, and only ColCount tells where a row ends.
void TObjectListBaseWnd::AppendTableRows(std::vector<std::string>& lines, bool selectedOnly, const TColumnSet& chosen,
                                         TTableScriptType form) {
  AppendTableHeader(lines, chosen, form);
  // Has to run before the loop, because AppendTableRow takes the Shown() texts of the fields.
  SelectResultFrame->FormatCellTexts();
  // Here r counts the rows as the list shows them, not the records of the query, and the selection
  // test and the record lookup both use that same number.
  for (int r = 0; r < SelectResultFrame->GetVisibleRowCount(); ++r)
    if (!selectedOnly || SelectResultFrame->IsRowSelected(r))
      AppendTableRow(lines, *SelectResultFrame->GetVisibleRecord(r), chosen, form);
}

void TObjectListBaseWnd::AppendTableRow(std::vector<std::string>& lines, const TSelectRecord& record,
                                        const TColumnSet& chosen, TTableScriptType form) {
  const TSelectResult& result = Query->FResult;
  for (uint32_t c = 0; c < result.ColumnCount(); ++c) {
    const uint32_t id = result.ColumnSymbol(c);
    if (!SelectResultFrame->IsColumnShown(id) || !chosen.Contains(id)) continue;
    const TSelectField* field = record.FieldAt(c);
    if (!field) {
      // A missing field still takes its place as an empty entry. Without it the later cells of the
      // row, and all rows after it, would slide one column to the left.
      lines.emplace_back();
      continue;
    }
    const uint32_t type = result.ColumnType(c);
    // The spreadsheet gets stored values instead of the list's display texts. Dates are tested
    // before the range below, so they take this path wherever their codes lie. The range itself
    // relies on the order of the type constants from ctBoolean to ctCurrency, so a type added
    // between them would be put out raw too.
    if (form == tsXLS && (type == ctDateTime || type == ctDate || type == ctTime)) {
      lines.push_back(SpreadsheetDateTime(field->Value(), type));
    } else if (form == tsXLS && type >= ctBoolean && type <= ctCurrency) {
      lines.emplace_back(field->Value());
    } else {
      // Printing, PDF and HTML reach this for every type, so their cells read as they do in the
      // list.
      lines.emplace_back(field->Shown());
    }
  }
}

// Used for printing and PDF, after the fields are filled and before BeforeMakeTableScript, so that
// hook sees these values and can still change them. The casts drop any fraction of a margin.
void TObjectListBaseWnd::ApplyPrintFormat(TTableScriptParams& params) {
  params.FontName = GetReportFontName();
  params.FontSize = GetReportFontSize();
  params.PageMargins = {static_cast<int32_t>(GetReportMarginLeft()), static_cast<int32_t>(GetReportMarginTop()),
                        static_cast<int32_t>(GetReportMarginRight()), static_cast<int32_t>(GetReportMarginBottom())};
}

// Turns the list and the dialog's choices into the table's contents. OutputForm must be set
// beforehand, since it decides how cells are written, and params must be fresh, since cells,
// widths, alignments and types are appended to what is there. A null dialog means all shown
// columns, all visible rows and the window caption as title.
void TObjectListBaseWnd::FillTableScriptParams(TTableScriptParams& params, TExportReportBaseWnd* dialog) {
  const TSelectResult& result = Query->FResult;
  TColumnSet chosen;
  if (dialog) {
    chosen = dialog->GetCheckedColumns();
  } else {
    for (uint32_t c = 0; c < result.ColumnCount(); ++c) chosen.Include(result.ColumnSymbol(c));
  }
  // Only shown columns are put out, whatever the dialog had ticked.
  uint32_t count = 0;
  for (uint32_t c = 0; c < result.ColumnCount(); ++c) {
    const uint32_t id = result.ColumnSymbol(c);
    if (chosen.Contains(id) && SelectResultFrame->IsColumnShown(id)) ++count;
  }
  // Must equal the number of headings AppendTableHeader adds. With six columns ticked, one of them
  // hidden in the list, the count is 5.
  params.ColCount = count;
  const bool selectedOnly = dialog && dialog->IsSelectedRowsOnly();
  AppendTableRows(params.Fields, selectedOnly, chosen, params.OutputForm);
  // Comes after the rows and gets the same Fields, so whatever it appends follows the last row.
  params.HasSummary = AppendTableSummary(params.Fields, selectedOnly, chosen, params.OutputForm);
  params.HasHeadingRow = true;
  params.Title = dialog ? dialog->GetTitle() : GetWindowCaption().toStdString();

  const std::vector<double> widths = SelectResultFrame->GetColumnWidths();
  // Without widths the column alignments and types are left out as well, so these three lists are
  // either filled together or not touched here.
  if (widths.empty()) return;
  const std::vector<uint8_t>& alignments = SelectResultFrame->FAlignments;
  std::size_t visible = 0;
  for (uint32_t c = 0; c < result.ColumnCount(); ++c) {
    const uint32_t id = result.ColumnSymbol(c);
    if (!SelectResultFrame->IsColumnShown(id)) continue;
    // Widths and alignments are indexed by position among the shown columns, so the counter moves
    // on before the ticked test. With columns A, B, C, D, where B is hidden and C is not ticked, A
    // is 0, C is 1 and D is 2: D takes widths[2] although it is only the second column put out.
    const std::size_t position = visible++;
    if (!chosen.Contains(id)) continue;
    // A position past the end of the widths gives 0.0, and past the end of the alignments gives
    // left, so the three lists keep one entry for each column put out.
    params.ColWidths.push_back(position < widths.size() ? widths[position] : 0.0);
    params.ColAligns.push_back(position < alignments.size() ? TableAlign(alignments[position]) : tsaLeft);
    params.ColTypes.push_back(result.ColumnType(c));
  }
}

void TObjectListBaseWnd::MakePrintScript(std::vector<std::string>& lines) {
  TTableScriptParams params;
  params.OutputForm = tsDocRender;
  InitTableScriptParams(params);
  // Points at the caller's lines, so the script outlives params, which ends with this method.
  params.Output = &lines;
  FillTableScriptParams(params, PrintDialog);
  ApplyPrintFormat(params);
  BeforeMakeTableScript(params);
  MakeTableScript(params);
  AfterMakeTableScript(params);
}

// ---- printing

namespace {

// The list's own preview window wins; the shared one is the fallback when none is set.
IPrintPreview* PreviewOf(IPrintPreview* preview) { return preview ? preview : &PrintPreviewWindow(); }

// The pipeline's reason for the last failed output in the error box of the key; nothing when the
// user cancelled (the pipeline then gives no reason).
void ShowOutputError(const char* key) {
  if (!LastPrintError().empty()) ErrorMsg(GTL_LngStrW(kObjectListSection, key, LastPrintError()));
}

// Prints the list's script, or tells why it could not.
void PrintScript(const std::vector<std::string>& script) {
  if (!PrintDocument(script, /*showProgress=*/true, 0, 0)) ShowOutputError("ErrorListNotPrinted");
}

// Shows the preview; true when the user chose to print from it. A preview that could not be made
// tells why.
bool PreviewScript(const std::vector<std::string>& script, IPrintPreview* window, bool precise) {
  if (PreviewDocument(script, /*showProgress=*/true, window, precise) == mrOk) return true;
  ShowOutputError("ErrorListNotPreviewed");
  return false;
}

} // namespace

void TObjectListBaseWnd::PrintList() {
  // Each round is dialog, script, action. Only a preview left without printing starts another
  // round, which brings the user back to the dialog. Without a dialog the first round prints and
  // returns.
  for (;;) {
    if (PrintDialog) {
      PrepareExportWnd(*PrintDialog);
      if (PrintDialog->ShowModal() != mrOk) return;
    }
    std::vector<std::string> script;
    // Made after the dialog is closed, as it reads the ticked columns, the title and the row
    // choice from it. The script is declared inside the loop, so a second round does not append to
    // the first one's lines.
    MakePrintScript(script);
    // The null test must stay first, since the action is read through the pointer.
    if (!PrintDialog || PrintDialog->FAction == raPrint) {
      PrintScript(script);
      return;
    }
    if (PrintDialog->FAction != raPreview) return;
    if (PreviewScript(script, PreviewOf(PreviewWnd), PrecisePreview)) {
      PrintScript(script);
      return;
    }
  }
}

// Opens no dialog, yet MakePrintScript still reads PrintDialog if there is one, so its present
// title, ticked columns and row choice shape this preview too.
void TObjectListBaseWnd::PreviewList() {
  std::vector<std::string> script;
  MakePrintScript(script);
  if (PreviewScript(script, PreviewOf(PreviewWnd), PrecisePreview)) PrintScript(script);
}

void TObjectListBaseWnd::PrinterSetup() { tvx::kit::SetUpPrinter(this, CurrentPrinter()); }

// Both methods need PrintFormatDialog to be set; EditPrintFormat returns before calling them when
// it is null.
void TObjectListBaseWnd::LoadPrintFormatWnd() { LoadListPrintFormat(*PrintFormatDialog); }
void TObjectListBaseWnd::StorePrintFormatWnd() { StoreListPrintFormat(*PrintFormatDialog); }

void TObjectListBaseWnd::EditPrintFormat() {
  if (!PrintFormatDialog) return;
  LoadPrintFormatWnd();
  if (PrintFormatDialog->ShowModal() == mrOk) StorePrintFormatWnd();
}

// ---- files

namespace {

// Opens the saved file with the desktop's program, or tells that it was saved.
void OpenOrInform(const TExportReportBaseWnd& dialog, const std::string& path) {
  if (dialog.GetShowAfterSave()) {
    tvx::kit::KitServices().Shell().Open(path);
    return;
  }
  NotifyMsg(GTL_LngStrW(kObjectListSection, "ExportedSuccessfully"));
}

// The bytes replace the file whole; otherwise the file stays as it was and the error box says why.
// True when written.
bool SaveExport(const std::string& path, const std::string& bytes) {
  std::string error;
  try {
    // The wait cursor lives only inside the try block, so it is gone before the error box opens
    // below. The reason is kept in a string declared outside for the same purpose.
    TWaitCursor wait;
    WriteWholeFile(path, bytes, kExportFileMode);
    return true;
  } catch (const std::exception& failure) {
    // The file and the reason in the user's words, the system's text in brackets.
    error = tvx::FailureText(failure);
  }
  ErrorMsg(GTL_LngStrW(kObjectListSection, "ErrorExportNotSaved", error));
  return false;
}

// Writes the PDF file; a failure (not a cancel) is shown with the pipeline's reason.
bool SavePdf(const std::vector<std::string>& lines, const std::string& path, TPDFParams& params) {
  if (SaveDocumentToPDF(lines, path, params, /*showProgress=*/true)) return true;
  ShowOutputError("ErrorExportNotSaved");
  return false;
}

} // namespace

void TObjectListBaseWnd::ExportHtml() {
  if (!HtmlDialog) return;
  PrepareExportWnd(*HtmlDialog);
  // The hook runs after the common preparation and before the dialog opens, so a list can adjust
  // what PrepareExportWnd has set.
  BeforeExportHtml(*HtmlDialog);
  if (HtmlDialog->ShowModal() != mrOk) return;
  std::vector<std::string> lines;
  {
    // The block ends the wait cursor before the save, which may open a message box.
    TWaitCursor wait;
    TTableScriptParams params;
    params.OutputForm = tsHTML;
    InitTableScriptParams(params);
    params.Output = &lines;
    FillTableScriptParams(params, HtmlDialog);
    BeforeMakeTableScript(params);
    MakeTableScript(params);
    AfterMakeTableScript(params);
  }
  const std::string path = HtmlDialog->GetFileName();
  if (SaveExport(path, JoinLines(lines, "\r\n"))) OpenOrInform(*HtmlDialog, path);
}

void TObjectListBaseWnd::ExportXls() {
  if (!XlsDialog) return;
  PrepareExportWnd(*XlsDialog);
  BeforeExportXls(*XlsDialog);
  if (XlsDialog->ShowModal() != mrOk) return;
  std::vector<std::string> lines;
  {
    TWaitCursor wait;
    TTableScriptParams params;
    // This form makes AppendTableRow write plain numbers and fixed-form dates instead of the
    // list's display texts.
    params.OutputForm = tsXLS;
    InitTableScriptParams(params);
    params.Output = &lines;
    FillTableScriptParams(params, XlsDialog);
    MakeTableScript(params);
  }
  const std::string path = XlsDialog->GetFileName();
  // The three leading bytes are the UTF-8 byte order mark, which tells the reading program how the
  // text is encoded.
  if (SaveExport(path, "\xEF\xBB\xBF" + JoinLines(lines, "\r\n"))) OpenOrInform(*XlsDialog, path);
}

bool TObjectListBaseWnd::CheckPdfSupport() {
  if (tvx::kit::DocumentPrinting().CanMakePdf()) return true;
  ErrorMsg(GTL_LngStrW(kObjectListSection, "ErrorDoPDF"));
  return false;
}

void TObjectListBaseWnd::ExportPdf() {
  if (!CheckPdfSupport()) return;
  // As in PrintList, only a preview that is not confirmed leads to another round, with the dialog
  // shown again and a new script made from its choices.
  for (;;) {
    if (PdfDialog) {
      PrepareExportWnd(*PdfDialog);
      BeforeExportPdf(*PdfDialog);
      if (PdfDialog->ShowModal() != mrOk) return;
    }
    std::vector<std::string> lines;
    TTableScriptParams table;
    {
      TWaitCursor wait;
      table.OutputForm = tsPDF;
      InitTableScriptParams(table);
      table.Output = &lines;
      if (PdfDialog) {
        // The table needs the page as it will lie, so landscape swaps the sides: a page of 210 by
        // 297 becomes 297 wide and 210 high.
        const bool landscape = GetPdfOrientation() == 1;
        table.PageWidth = static_cast<int32_t>(landscape ? GetPdfPageHeight() : GetPdfPageWidth());
        table.PageHeight = static_cast<int32_t>(landscape ? GetPdfPageWidth() : GetPdfPageHeight());
      }
      FillTableScriptParams(table, PdfDialog);
      ApplyPrintFormat(table);
      BeforeMakeTableScript(table);
      MakeTableScript(table);
      AfterMakeTableScript(table);
    }
    TPDFParams pdf;
    if (PdfDialog) {
      InitPDFParams(pdf);
      // Here the sides stay unswapped because the orientation is passed along with them; swapping
      // them as for the table would turn the page twice.
      pdf.PageWidth = GetPdfPageWidth();
      pdf.PageHeight = GetPdfPageHeight();
      pdf.Orientation = GetPdfOrientation();
      pdf.Resolution = GetPdfResolution();
    } else {
      InitPDFParamsFromPrinter(pdf);
      // With no dialog there is no file name yet, so the path is asked for during the save.
      pdf.AskForPath = true;
    }
    pdf.AsGraphics = PdfAsGraphics;
    pdf.FileMode = 0600; // a list is the user's own, as its other exports are
    if (!PdfDialog) {
      // The empty path goes with AskForPath. The save takes pdf by reference, and the path the
      // user chose is read from it afterwards, so it is valid only after a successful save.
      if (SavePdf(lines, std::string(), pdf)) tvx::kit::KitServices().Shell().Open(pdf.UsersPath);
      return;
    }
    if (PdfDialog->FPreview) {
      TPdfPreviewWnd& preview = PdfPreviewWnd();
      // The preview takes the table's page size, with the sides already swapped for landscape, not
      // the one in pdf.
      preview.SetPageSize(table.PageWidth, table.PageHeight);
      if (!PreviewScript(lines, &preview, PrecisePreview)) continue;
    }
    const std::string path = PdfDialog->GetFileName();
    // A failed or cancelled save ends the export without a return to the dialog; SavePdf has
    // already shown any reason.
    if (!SavePdf(lines, path, pdf)) return;
    OpenOrInform(*PdfDialog, path);
    return;
  }
}

// Goes past the table script altogether: the result frame writes the lines itself from these
// settings, so the table hooks and AppendTableRow have no part in a CSV file.
void TObjectListBaseWnd::ExportCsv() {
  if (!CsvDialog) return;
  PrepareExportWnd(*CsvDialog);
  BeforeExportCsv(*CsvDialog);
  if (CsvDialog->ShowModal() != mrOk) return;
  std::vector<std::string> lines;
  {
    TWaitCursor wait;
    TSelectResultFrameCsvSettings settings;
    settings.SelectedRowsOnly = CsvDialog->IsSelectedRowsOnly();
    settings.Columns = CsvDialog->GetCheckedColumns();
    settings.Separator = CsvDialog->GetSeparator();
    settings.DecimalSeparator = CsvDialog->GetDecimalSeparator();
    settings.DateFormat = CsvDialog->GetDateFormat();
    settings.Charset = CsvDialog->GetCharset();
    settings.HeadingRow = CsvDialog->GetHeaderRow();
    SelectResultFrame->WriteCsv(lines, settings);
  }
  const std::string path = CsvDialog->GetFileName();
  if (SaveExport(path, JoinLines(lines, "\r\n"))) OpenOrInform(*CsvDialog, path);
}

// The sales register's report dialogs.
#include "features/salesregister/windows/sales_report_dialogs.h"

#include "features/salesregister/windows/sales_register_format.h"
#include "features/salesregister/windows/sales_register_windows.h"
#include "ui/kit/form_builder.h"

using namespace tvx::kit;

// The controls are built from the form design of this name, so they exist before LoadDefaults or
// LoadSalesReportPrintFormat fills them.
TPrintSalesReportFormatWnd::TPrintSalesReportFormatWnd(QWidget* owner) : TPrintReportFormatWnd(owner) {
  SetFormDesign(this, "PrintSalesReportFormatWnd");
}

// Only the fields are set here; the stored format stays until StoreSalesReportPrintFormat is
// called. A setting added to the format needs its line here and in both functions below.
void TPrintSalesReportFormatWnd::LoadDefaults() {
  SetFontName(GetDefaultSalesReportFontName());
  SetFontSize(GetDefaultSalesReportFontSize());
  SetMarginLeft(GetDefaultSalesReportMarginLeft());
  SetMarginTop(GetDefaultSalesReportMarginTop());
  SetMarginRight(GetDefaultSalesReportMarginRight());
  SetMarginBottom(GetDefaultSalesReportMarginBottom());
}

// The print and PDF dialogs both load through this function and store through its counterpart, so
// a change made in either shows in the other.
void LoadSalesReportPrintFormat(TPrintReportFormatWnd& wnd) {
  wnd.SetFontName(GetSalesReportFontName());
  wnd.SetFontSize(GetSalesReportFontSize());
  wnd.SetMarginLeft(GetSalesReportMarginLeft());
  wnd.SetMarginTop(GetSalesReportMarginTop());
  wnd.SetMarginRight(GetSalesReportMarginRight());
  wnd.SetMarginBottom(GetSalesReportMarginBottom());
}

void StoreSalesReportPrintFormat(const TPrintReportFormatWnd& wnd) {
  // A dialog without a chosen family keeps the register's font.
  if (const std::string font = wnd.GetFontName(); !font.empty()) SetSalesReportFontName(font);
  SetSalesReportFontSize(wnd.GetFontSize());
  SetSalesReportMarginLeft(wnd.GetMarginLeft());
  SetSalesReportMarginTop(wnd.GetMarginTop());
  SetSalesReportMarginRight(wnd.GetMarginRight());
  SetSalesReportMarginBottom(wnd.GetMarginBottom());
}

// The inherited pointer must be set here, as loading and storing dereference it unchecked. The PDF
// dialog takes its format dialog from the same accessor.
TPrintSalesReportWnd::TPrintSalesReportWnd(QWidget* owner) : TPrintReportWnd(owner, "PrintSalesReportWnd") {
  FFormatWnd = &PrintSalesReportFormatWnd();
}

void TPrintSalesReportWnd::LoadPrintFormatWnd() { LoadSalesReportPrintFormat(*FFormatWnd); }
void TPrintSalesReportWnd::StorePrintFormatWnd() { StoreSalesReportPrintFormat(*FFormatWnd); }

TPdfSalesReportWnd::TPdfSalesReportWnd(QWidget* owner) : TPdfReportWnd(owner, "PdfSalesReportWnd") {
  FFormatWnd = &PrintSalesReportFormatWnd();
}

void TPdfSalesReportWnd::LoadPrintFormatWnd() { LoadSalesReportPrintFormat(*FFormatWnd); }
void TPdfSalesReportWnd::StorePrintFormatWnd() { StoreSalesReportPrintFormat(*FFormatWnd); }

// No format dialog is attached, so this dialog has no load and store overrides.
THtmlSalesReportWnd::THtmlSalesReportWnd(QWidget* owner) : THtmlReportWnd(owner, "HtmlSalesReportWnd") {}

// The sales register's five shared windows in the window catalog: the new-register dialog and the
// print, PDF, HTML and print format dialogs of its reports.
#pragma once

class THtmlSalesReportWnd;
class TNewSalesRegisterWnd;
class TPdfSalesReportWnd;
class TPrintSalesReportFormatWnd;
class TPrintSalesReportWnd;

// Registers the five classes in the window catalog.
void RegisterSalesRegisterWindows();

// The catalog's windows, made at their first use (the classes registered first when they are not).
TNewSalesRegisterWnd& NewSalesRegisterWnd();
TPrintSalesReportWnd& PrintSalesReportWnd();
TPdfSalesReportWnd& PdfSalesReportWnd();
THtmlSalesReportWnd& HtmlSalesReportWnd();
TPrintSalesReportFormatWnd& PrintSalesReportFormatWnd();

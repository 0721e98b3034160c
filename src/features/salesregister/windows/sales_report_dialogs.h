// The sales register's report dialogs: print, PDF and HTML on the list dialogs, each answering that
// the amount summary is added, the print and PDF ones keeping the register's own print format
// through TPrintSalesReportFormatWnd, whose defaults are the register's.
#pragma once

#include "ui/lists/export/export_report_wnd.h"
#include "ui/lists/export/report_format_wnd.h"

class TPrintSalesReportFormatWnd : public TPrintReportFormatWnd {
  Q_OBJECT

public:
  explicit TPrintSalesReportFormatWnd(QWidget* owner = nullptr);
  // The register's default format into the fields (stored only by OK).
  void LoadDefaults() override;
};

class TPrintSalesReportWnd : public TPrintReportWnd {
  Q_OBJECT

public:
  explicit TPrintSalesReportWnd(QWidget* owner = nullptr);
  bool GetAddSummary() const override { return true; }
  // The register's print format into the format dialog, and back after its OK.
  void LoadPrintFormatWnd() override;
  void StorePrintFormatWnd() override;
};

class TPdfSalesReportWnd : public TPdfReportWnd {
  Q_OBJECT

public:
  explicit TPdfSalesReportWnd(QWidget* owner = nullptr);
  bool GetAddSummary() const override { return true; }
  void LoadPrintFormatWnd() override;
  void StorePrintFormatWnd() override;
};

class THtmlSalesReportWnd : public THtmlReportWnd {
  Q_OBJECT

public:
  explicit THtmlSalesReportWnd(QWidget* owner = nullptr);
  bool GetAddSummary() const override { return true; }
};

// The register's print format into a format dialog's fields, and the fields into the format.
void LoadSalesReportPrintFormat(TPrintReportFormatWnd& wnd);
void StoreSalesReportPrintFormat(const TPrintReportFormatWnd& wnd);

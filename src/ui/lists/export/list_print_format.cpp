// The program-wide list print format and list PDF page.
#include "ui/lists/export/list_print_format.h"

TReportPrintFormat DefaultListPrintFormat() { return {"Arial", 9, 20, 20, 20, 20}; }

TReportPrintFormat& ListPrintFormat() {
  static TReportPrintFormat format = DefaultListPrintFormat();
  return format;
}

TListPdfPageSettings& ListPdfPageSettings() {
  static TListPdfPageSettings settings;
  return settings;
}

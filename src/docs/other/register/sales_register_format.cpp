// The sales register's print format.
#include "docs/other/register/sales_register_format.h"

// Keeps one shared print format, built from the defaults on the first call; a change made through
// the reference stays for later callers.
TReportPrintFormat& SalesRegisterPrintFormat() {
  static TReportPrintFormat format{GetDefaultSalesReportFontName(),    GetDefaultSalesReportFontSize(),
                                   GetDefaultSalesReportMarginLeft(),  GetDefaultSalesReportMarginTop(),
                                   GetDefaultSalesReportMarginRight(), GetDefaultSalesReportMarginBottom()};
  return format;
}

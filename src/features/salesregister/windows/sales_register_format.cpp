// The sales register's print format.
#include "features/salesregister/windows/sales_register_format.h"

TReportPrintFormat& SalesRegisterPrintFormat() {
  static TReportPrintFormat format{GetDefaultSalesReportFontName(),    GetDefaultSalesReportFontSize(),
                                   GetDefaultSalesReportMarginLeft(),  GetDefaultSalesReportMarginTop(),
                                   GetDefaultSalesReportMarginRight(), GetDefaultSalesReportMarginBottom()};
  return format;
}

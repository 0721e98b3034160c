// The sales register's print format.
#include "docs/other/register/sales_register_format.h"

TReportPrintFormat& SalesRegisterPrintFormat() {
  static TReportPrintFormat format{"Arial", 8, 10, 10, 10, 10};
  return format;
}

// The program-wide list print format.
#include "gui/lists/list_print_format.h"

// Supplies the default list format and one shared copy that callers can change.
TReportPrintFormat DefaultListPrintFormat() { return {"Arial", 9, 20, 20, 20, 20}; }

// Made on first use; changes through the reference last until the program ends.
TReportPrintFormat& ListPrintFormat() {
  static TReportPrintFormat format = DefaultListPrintFormat();
  return format;
}

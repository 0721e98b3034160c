// The column ids that stand for no stored property and that both the CSV lists (csv_document_rows.h)
// and the lists of documents (document_columns.h) use.
#pragma once

#include <cstdint>

namespace Queries {

enum TSharedListColumn : uint16_t {
  GDN_NET_VALUE = 1665,
  GDN_TAX_AMOUNT = 1666,
  GDN_GROSS_VALUE = 1667,
  BASICDOCUMENT_ISSUER_NAME = 1833,
  BASICDOCUMENT_ISSUER_ADDRESS = 1834,
  BASICDOCUMENT_ISSUER_NIP = 1835,
  BASICDOCUMENT_RECIPIENT_NAME = 1836,
  BASICDOCUMENT_RECIPIENT_ADDRESS = 1837,
  BASICDOCUMENT_RECIPIENT_NIP = 1838,
};

} // namespace Queries

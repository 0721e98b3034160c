// The column ids of the invoice lists that stand for no stored property: the object's type and
// id, the totals, the products and the payment state, in the ranges of the classes they describe.
#pragma once

#include <cstdint>

namespace Queries {

enum TInvoiceListColumn : uint16_t {
  LISTED_OBJECT_TYPE = 12,
  REGULARINVOICE_NET_VALUE = 273,
  REGULARINVOICE_TAX_AMOUNT = 274,
  REGULARINVOICE_GROSS_VALUE = 275,
  REGULARINVOICE_CURRENCY = 326,
  BASICINVOICE_ID = 1871,
  REGULARINVOICE_PRODUCTS = 1877,
  BASICINVOICE_PAID_AMOUNT = 1879,
  BASICINVOICE_REMAINING_AMOUNT = 1880,
  BASICINVOICE_FISCAL_RECEIPT = 1881,
};

} // namespace Queries

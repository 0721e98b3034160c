// The result columns of the customers selects beyond the customer's own properties: the object
// id and the actual receiver's and payer's texts, numbered after the customer's range.
#pragma once

#include "core/objects/select_ids.h"

#include <cstdint>

enum TCustomerColumn : uint16_t {
  CUSTOMER_ID = 421,
  CUSTOMER_RECEIVER_NAME = 439,
  CUSTOMER_RECEIVER_ADDRESS = 440,
  CUSTOMER_RECEIVER_NIP = 441,
  CUSTOMER_RECEIVER_USE = 442,
  CUSTOMER_PAYER_NAME = 443,
  CUSTOMER_PAYER_ADDRESS = 444,
  CUSTOMER_PAYER_NIP = 445,
  CUSTOMER_PAYER_USE = 446,
};

// The selects of the customers list (16) and the customer picker (23).
inline constexpr uint32_t kCustomersListSelect = ToNumber(siCustomersList);
inline constexpr uint32_t kCustomersPickSelect = ToNumber(siCustomersPicker);

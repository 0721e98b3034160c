// The rows of the customer selects (the list, the CSV list and the picker) and how they read them
// from the stored customers.
#pragma once

#include "core/data/customer.h"

#include <functional>

class TBasicDataObject;

namespace Queries {

struct TSelectContext;

// One row: the customer with its actual receiver and payer (null when it has none) and their
// customer records (a new customer when the store lacks the one named).
struct TCustomerRow {
  const TBasicDataObject& Customer;
  const Qmdataspace::TActualRecipient* Receiver;
  const Qmdataspace::TActualRecipient* Payer;
  const TBasicDataObject* ReceiverCustomer;
  const TBasicDataObject* PayerCustomer;
};

using TCustomerRowOut = std::function<void(const TCustomerRow& row)>;
// The row of a stored customer given to `row`.
using TCustomerRows = std::function<void(const TBasicDataObject& stored, const TCustomerRowOut& row)>;
// How the customer lists read the customers of one run, with their actual receivers and payers
// only when `readsParties` asks for them.
using TCustomersReading = TCustomerRows (*)(const TSelectContext& context, bool readsParties);
// The reading in place: the stored customer, and its actual recipients through their key index.
TCustomerRows StoredCustomerRows(const TSelectContext& context, bool readsParties);

} // namespace Queries

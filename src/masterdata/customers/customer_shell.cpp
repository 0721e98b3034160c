// The port of the customers' windows to the application shell.
#include "masterdata/customers/customer_shell.h"

#include <utility>

namespace tvx::customers {

TCustomerShell& CustomerShell() {
  static TCustomerShell shell;
  return shell;
}

void SetCustomerShell(TCustomerShell shell) { CustomerShell() = std::move(shell); }

} // namespace tvx::customers

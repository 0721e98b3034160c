// The recurring invoices' port to the shell.
#include "docs/invoices/recurring/recurring_shell.h"

#include <utility>

namespace tvx::recurring {

TRecurringShell& RecurringShell() {
  static TRecurringShell shell;
  return shell;
}

void SetRecurringShell(TRecurringShell shell) { RecurringShell() = std::move(shell); }

} // namespace tvx::recurring

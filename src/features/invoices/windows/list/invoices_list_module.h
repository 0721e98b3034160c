// The invoices list's feature module: what the program start installs of it.
#pragma once

namespace tvx::kit {
class TAppServices;
} // namespace tvx::kit

namespace tvx::invoiceslist {

// Registers the invoices list's window and its overdue invoices picker in the window catalog, and
// installs the list's batch output over the print pipeline.
void Install(tvx::kit::TAppServices& services);

} // namespace tvx::invoiceslist

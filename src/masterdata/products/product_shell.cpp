// The port of the products' windows to the application shell.
#include "masterdata/products/product_shell.h"

#include <utility>

namespace tvx::products {

TProductShell& ProductShell() {
  static TProductShell shell;
  return shell;
}

void SetProductShell(TProductShell shell) { ProductShell() = std::move(shell); }

} // namespace tvx::products

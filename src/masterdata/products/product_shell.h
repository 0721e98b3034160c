// What the products' windows ask of the application shell above them (the document factory, the invoices list, the
// context-menus hint), as a port the shell fills at start-up; tests fill it with fakes.
#pragma once

#include "basics/date_time.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QPainter;
class QRect;
class QWidget;
class TBasicDataObject;

namespace Qmdataspace {
class TProduct;
} // namespace Qmdataspace

namespace tvx::products {

// The products a new document is made of, in the order of the selection (not owned).
using TProductRefs = std::vector<const Qmdataspace::TProduct*>;

struct TProductShell {
  // Runs the new document of the kind (invoice family, goods notes, 22 fiscal receipt) with the
  // products as its lines; the stored id, 0 when nothing was stored.
  std::function<uint32_t(uint32_t kind, const TProductRefs& products, QWidget* parent)> NewDocument;
  // Whether the program has a window for documents of the kind.
  std::function<bool(uint32_t kind)> DocumentWindowExists;
  // Re-runs the invoices list when the window manager holds it.
  std::function<void()> ReloadInvoicesList;
  // The one-time hint about the lists' context menus.
  std::function<void()> ShowContextMenusHint;
  // The lists' check image centred in the cell: 1 checked, 0 unchecked, -1 half-checked.
  std::function<void(QPainter& painter, const QRect& cell, int state)> DrawCenteredCheckBox;
};

// The port; empty functions until the shell fills them (an empty window test answers "no window").
TProductShell& ProductShell();
void SetProductShell(TProductShell shell);

} // namespace tvx::products

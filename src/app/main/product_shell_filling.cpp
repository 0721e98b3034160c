// The products' windows' port filled with the shell's operations.
#include "app/main/product_shell_filling.h"

#include "app/main/customer_shell_filling.h"
#include "app/main/document_factory.h"
#include "app/main/list_helpers.h"
#include "data/document_kinds.h"
#include "gui/kit/core/html_tip_wnd.h"
#include "masterdata/customers/customer_shell.h"
#include "masterdata/products/product_shell.h"
#include "masterdata/products/products_pick_wnd.h"

#include <QRect>

namespace {

// Connects the products' windows to the program by filling a table of callbacks that those windows
// call. A request for a new document passes a kind number and product references, and the kind
// alone decides which factory function runs. InstallProductShell builds the whole table first,
// then moves it into place, and connects the item grid's picker last.
uint32_t NewDocumentOf(uint32_t kind, const tvx::products::TProductRefs& products, QWidget* parent) {
  // The factory functions get the address of this local list, so it is valid only until the call
  // returns.
  const TProductList list(products.begin(), products.end());
  if (kind == Qmdataspace::dkFiscalReceipt) return NewFiscalReceipt(/*source=*/nullptr, &list, parent);
  if (kind == Qmdataspace::dkGoodsDispatchedNote || kind == Qmdataspace::dkGoodsDispatchedNoteCorrection)
    return NewGoodsDispatchedNote(kind, /*customer=*/nullptr, &list, parent);
  if (kind == Qmdataspace::dkGoodsReceivedNote || kind == Qmdataspace::dkGoodsReceivedNoteCorrection)
    return NewGoodsReceivedNote(kind, /*customer=*/nullptr, &list, parent);
  // Receipts and goods notes have returned by now. Of the rest only invoice kinds go on; another
  // kind gives 0 without reaching the factory.
  if (!Qmdataspace::IsInvoiceKind(kind)) return 0;
  return NewInvoiceDocument(kind, /*duplicate=*/false, /*customer=*/nullptr, &list, parent);
}

} // namespace

void InstallProductShell() {
  tvx::products::TProductShell shell;
  shell.NewDocument = NewDocumentOf;
  shell.DocumentWindowExists = [](uint32_t kind) { return DocumentWindow(kind) != nullptr; };
  shell.ReloadInvoicesList = [] { ReloadDocumentList(tvx::customers::TDocumentFamily::dfInvoices); };
  shell.ShowContextMenusHint = [] { ShowContextMenusHint(); };
  shell.DrawCenteredCheckBox = [](QPainter& painter, const QRect& cell, int state) {
    // QRect::right() and bottom() are the last pixel inside the cell: a cell with left 10 and
    // width 20 passes 29, not 30.
    DrawCenteredCheckBox(cell.left(), cell.top(), cell.right(), cell.bottom(), painter, state);
  };
  tvx::products::SetProductShell(std::move(shell));
  InstallProductsPicker();
}

// What the invoices list asks of the application shell above it (the document factory, the
// shell's requests, saving the storage file, the other lists), as a port
// the shell fills at start-up; tests fill it with fakes.
#pragma once

#include "basics/date_time.h"

#include <cstdint>
#include <functional>

class QWidget;
class TObjectBaseWnd;

namespace Qmdataspace {
class TGoodsDispatchedNote;
} // namespace Qmdataspace

namespace tvx::invoiceslist {

struct TInvoicesListShell {
  // A new document of the kind in its window; the stored id, 0 when nothing was stored. The kind
  // becomes the document's kind when the window closed.
  std::function<uint32_t(uint32_t& kind, QWidget* parent)> NewInvoiceDocument;
  // The program's window for documents of the kind (1..10), in which the list opens a stored
  // row; null when the program has none. The shell owns the window.
  std::function<TObjectBaseWnd*(uint32_t kind)> DocumentWindow;
  // A copy of the stored document (a duplicate, with its payment documents) in its window; the
  // copy's id, 0 when nothing was stored; `kind` becomes the copy's kind.
  std::function<uint32_t(uint16_t objectType, uint32_t id, uint32_t& kind, bool duplicate, bool withSlips,
                         QWidget* parent)>
      CloneInvoiceById;
  // A correcting invoice of the regular invoice (to zero) in its window; its id, 0 when none.
  std::function<uint32_t(uint32_t invoiceId, bool toZero, QWidget* parent)> NewCorrectingInvoice;
  // Writes the storage file, warning the user itself on a failure.
  std::function<bool()> SaveDataFile;
  // Reloads the cash slips and fiscal receipts lists when they are open beside this one.
  std::function<void()> ReloadPaymentLists;
  // Whether the program has a window for goods dispatched notes.
  std::function<bool()> GoodsDispatchedNoteWndExists;
  // Gives a new goods dispatched note the defaults of the settings.
  std::function<void(Qmdataspace::TGoodsDispatchedNote& note)> InitGoodsDispatchedNote;
  // Shows the note modally in the goods dispatched notes' window, which stores it on OK; its id
  // after OK, else 0.
  std::function<uint32_t(Qmdataspace::TGoodsDispatchedNote& note, QWidget* parent)> ShowGoodsDispatchedNote;
};

// The port; empty functions until the shell fills them (each does nothing, answering 0 or false).
TInvoicesListShell& InvoicesListShell();
void SetInvoicesListShell(TInvoicesListShell shell);

} // namespace tvx::invoiceslist

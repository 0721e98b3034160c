// The invoices list's port filled with the shell's operations.
#include "app/main/invoices_list_shell_filling.h"

#include "app/main/app_saving.h"
#include "app/main/customer_shell_filling.h"
#include "app/main/document_factory.h"
#include "data/document_kinds.h"
#include "data/goods_notes.h"
#include "docs/invoices/list/invoices_list_shell.h"
#include "gui/lists/core/object_list_base_wnd.h"
#include "gui/lists/core/xdi.h"
#include "masterdata/customers/customer_shell.h"

// Collects the operations in a local table and hands it to the list's port in one step at the end.
// No lambda captures anything, so they can be called long after this function has returned.
void InstallInvoicesListShell() {
  tvx::invoiceslist::TInvoicesListShell shell;
  // The kind is passed on by reference, so a change the factory makes to it reaches the list; the
  // new document starts with no customer and no products.
  shell.NewInvoiceDocument = [](uint32_t& kind, QWidget* parent) {
    return NewInvoiceDocument(kind, /*duplicate=*/false, /*customer=*/nullptr, /*products=*/nullptr, parent);
  };
  shell.DocumentWindow = [](uint32_t kind) { return DocumentWindow(kind); };
  // Here too the kind goes by reference and can come back changed; the other arguments pass
  // straight through.
  shell.CloneInvoiceById = [](uint16_t objectType, uint32_t id, uint32_t& kind, bool duplicate, bool withSlips,
                              QWidget* parent) {
    return CloneInvoiceById(objectType, id, kind, duplicate, withSlips, parent);
  };
  shell.NewCorrectingInvoice = [](uint32_t invoiceId, bool toZero, QWidget* parent) {
    return NewCorrectingInvoice(invoiceId, toZero, parent);
  };
  shell.SaveDataFile = [] { return SaveDataFile(/*silent=*/false); };
  shell.ReloadPaymentLists = [] {
    ReloadDocumentList(tvx::customers::TDocumentFamily::dfPaymentDocuments);
    // Looks through the registered forms for this list by its object name, which spares an include
    // of its class. Entries without a form are skipped, so nothing is opened just to be refreshed.
    for (const auto& record : XDI().Forms)
      if (record->Form && record->Form->objectName() == QStringLiteral("FiscalReceiptsListWnd"))
        record->Form->RefreshList();
  };
  // The window is looked up at each call, not when the port is filled, so one registered later is
  // found as well.
  shell.GoodsDispatchedNoteWndExists = [] { return DocumentWindow(Qmdataspace::dkGoodsDispatchedNote) != nullptr; };
  shell.InitGoodsDispatchedNote = [](Qmdataspace::TGoodsDispatchedNote& note) {
    tvx::rules::InitGoodsDispatchedNote(note, /*customer=*/nullptr, /*products=*/nullptr);
  };
  shell.ShowGoodsDispatchedNote = [](Qmdataspace::TGoodsDispatchedNote& note, QWidget* parent) {
    // Makes the same lookup as GoodsDispatchedNoteWndExists, through which the list can learn
    // beforehand whether there is a window to pass here.
    return ShowDocumentWindow(note, DocumentWindow(Qmdataspace::dkGoodsDispatchedNote), parent);
  };
  // The local table is moved from here, so further operations must be assigned above this line.
  tvx::invoiceslist::SetInvoicesListShell(std::move(shell));
}

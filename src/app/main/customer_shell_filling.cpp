// The customers' windows' port filled with the shell's operations.
#include "app/main/customer_shell_filling.h"

#include "app/main/document_factory.h"
#include "app/main/payment_document_factory.h"
#include "gui/kit/core/html_tip_wnd.h"
#include "gui/lists/core/object_list_base_wnd.h"
#include "gui/lists/core/xdi.h"
#include "masterdata/customers/customer_shell.h"

using tvx::customers::TDocumentFamily;
using tvx::customers::TNewDocumentOperation;

namespace {

// Connects the customers' windows to the shell in two directions: a request for a new document is
// dispatched to the factory of its kind, and a request to refresh a document family is turned into
// a window name and looked up among the window manager's forms. InstallCustomerShell puts both
// functions into the port, and nothing here keeps state of its own. Only the interest and
// accounting notes ignore the kind, since their factories take none.
uint32_t NewDocumentFor(TNewDocumentOperation operation, uint32_t& kind, const Qmdataspace::TCustomer& customer,
                        QWidget* parent) {
  switch (operation) {
  case TNewDocumentOperation::ndoInvoice:
    return NewInvoiceDocument(kind, /*duplicate=*/false, &customer, /*products=*/nullptr, parent);
  case TNewDocumentOperation::ndoPaymentDocument: return NewPaymentDocument(kind, &customer, parent);
  case TNewDocumentOperation::ndoReminder: return NewReminder(kind, &customer, /*overdue=*/nullptr, parent);
  case TNewDocumentOperation::ndoInterestNote: return NewInterestNote(&customer, parent);
  case TNewDocumentOperation::ndoAccountingNote: return NewAccountingNote(&customer, parent);
  case TNewDocumentOperation::ndoGoodsDispatchedNote:
    return NewGoodsDispatchedNote(kind, &customer, /*products=*/nullptr, parent);
  case TNewDocumentOperation::ndoGoodsReceivedNote:
    return NewGoodsReceivedNote(kind, &customer, /*products=*/nullptr, parent);
  }
  // Reached only by a value outside the enumerators above; 0 is also what a cancelled document
  // window answers.
  return 0;
}

} // namespace

std::string DocumentListWindowName(TDocumentFamily family) {
  switch (family) {
  case TDocumentFamily::dfInvoices: return "InvoicesListWnd";
  case TDocumentFamily::dfPaymentDocuments: return "SlipsListWnd";
  case TDocumentFamily::dfReminders: return "RemindersListWnd";
  case TDocumentFamily::dfInterestNotes: return "InterestNotesListWnd";
  case TDocumentFamily::dfAccountingNotes: return "AccountingNotesListWnd";
  case TDocumentFamily::dfInventoryDocuments: return "InventoryDocumentsListWnd";
  }
  // A value that is no listed family gets an empty name.
  return {};
}

void ReloadDocumentList(TDocumentFamily family) {
  const QString name = QString::fromStdString(DocumentListWindowName(family));
  // Records may hold no form, hence the null test. The loop does not stop at the first match, so
  // each open window of that name is refreshed; with none open, nothing happens.
  for (const auto& record : XDI().Forms)
    if (record->Form && record->Form->objectName() == name) record->Form->RefreshList();
}

void InstallCustomerShell() {
  tvx::customers::TCustomerShell shell;
  shell.NewDocument = NewDocumentFor;
  shell.ReloadDocumentList = ReloadDocumentList;
  shell.ShowContextMenusHint = [] { ShowContextMenusHint(); };
  tvx::customers::SetCustomerShell(std::move(shell));
}

// The list windows of the document families.
#include "features/customers/windows/customer_documents.h"

#include "ui/kit/app_services.h"

namespace tvx::customers {

// There is no default branch, so a compiler can warn when a new family is added without its window
// name.
std::string DocumentListWindowName(TDocumentFamily family) {
  switch (family) {
  case TDocumentFamily::dfInvoices: return "InvoicesListWnd";
  case TDocumentFamily::dfPaymentDocuments: return "SlipsListWnd";
  case TDocumentFamily::dfReminders: return "RemindersListWnd";
  case TDocumentFamily::dfInterestNotes: return "InterestNotesListWnd";
  case TDocumentFamily::dfAccountingNotes: return "AccountingNotesListWnd";
  case TDocumentFamily::dfInventoryDocuments: return "InventoryDocumentsListWnd";
  }
  // Reached only by a value outside the listed families.
  return {};
}

// The local string must live until RefreshLists returns, because the list holds a pointer into it.
void ReloadDocumentList(TDocumentFamily family) {
  const std::string name = DocumentListWindowName(family);
  tvx::kit::AppServices().RefreshLists({name.c_str()});
}

} // namespace tvx::customers

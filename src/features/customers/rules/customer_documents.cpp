// The lists of the document families.
#include "features/customers/rules/customer_documents.h"

namespace tvx::customers {

// Maps each document family to the kind of list that shows it; payment documents go to the Slips
// list.
tvx::TListKind DocumentListKind(TDocumentFamily family) {
  switch (family) {
  case TDocumentFamily::dfInvoices: return tvx::TListKind::Invoices;
  case TDocumentFamily::dfPaymentDocuments: return tvx::TListKind::Slips;
  case TDocumentFamily::dfReminders: return tvx::TListKind::Reminders;
  case TDocumentFamily::dfInterestNotes: return tvx::TListKind::InterestNotes;
  case TDocumentFamily::dfAccountingNotes: return tvx::TListKind::AccountingNotes;
  case TDocumentFamily::dfInventoryDocuments: return tvx::TListKind::InventoryDocuments;
  }
  // Reached only by a value outside the enumerators, which falls back to the invoices list.
  return tvx::TListKind::Invoices;
}

} // namespace tvx::customers

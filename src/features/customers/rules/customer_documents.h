// The documents a customer's list issues: the factory operation of each kind and the document
// list that a stored new document shows in.
#pragma once

#include "core/objects/program_services.h"

#include <cstdint>

namespace tvx::customers {

// The factory operation that makes a new document of a kind for a customer.
enum class TNewDocumentOperation : uint8_t {
  ndoInvoice,             // NewInvoiceDocument (kinds 1..9)
  ndoPaymentDocument,     // NewPaymentDocument (11, 12, 13)
  ndoReminder,            // NewReminder (14, 15)
  ndoInterestNote,        // NewInterestNote (16)
  ndoAccountingNote,      // NewAccountingNote (17)
  ndoGoodsDispatchedNote, // NewGoodsDispatchedNote (18, 19)
  ndoGoodsReceivedNote,   // NewGoodsReceivedNote (20, 21)
};

// The document lists that a stored new document shows in.
enum class TDocumentFamily : uint8_t {
  dfInvoices,
  dfPaymentDocuments,
  dfReminders,
  dfInterestNotes,
  dfAccountingNotes,
  dfInventoryDocuments,
};

// The kind of the list of a document family.
tvx::TListKind DocumentListKind(TDocumentFamily family);

} // namespace tvx::customers

// What the customers' windows ask of the application shell above them (the document factory,
// the document lists, the context-menus hint), as a port the
// shell fills at start-up; tests fill it with fakes.
#pragma once

#include <cstdint>
#include <functional>

class QWidget;
class TBasicDataObject;

namespace Qmdataspace {
class TCustomer;
} // namespace Qmdataspace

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

// The document lists that a stored new document refreshes.
enum class TDocumentFamily : uint8_t {
  dfInvoices,
  dfPaymentDocuments,
  dfReminders,
  dfInterestNotes,
  dfAccountingNotes,
  dfInventoryDocuments,
};

struct TCustomerShell {
  // Runs the new document's window modally with the customer as its party; the stored id, 0 when
  // nothing was stored. The kind may change in the window.
  std::function<uint32_t(TNewDocumentOperation operation, uint32_t& kind, const Qmdataspace::TCustomer& customer,
                         QWidget* parent)>
      NewDocument;
  // Reloads the family's list window when it exists.
  std::function<void(TDocumentFamily family)> ReloadDocumentList;
  // The one-time hint about the lists' context menus.
  std::function<void()> ShowContextMenusHint;
};

// The port; empty functions until the shell fills them (each does nothing).
TCustomerShell& CustomerShell();
void SetCustomerShell(TCustomerShell shell);

} // namespace tvx::customers

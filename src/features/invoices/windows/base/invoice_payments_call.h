// How an invoice window opens the payments window of its document: the window offers the host
// below (its save sequence and slip hooks), the payments window is reached through a function the
// shell sets at start-up; tests set their own.
#pragma once

#include "core/objects/document_kind.h"

#include <cstdint>
#include <functional>

class QWidget;

namespace tvx {
class IPrompter;
} // namespace tvx

namespace Qmdataspace {
class TBasicDocument;
class TBasicInvoice;
} // namespace Qmdataspace

namespace tvx::invoicebase {

// What the payments window asks of the invoice window that opened it.
class IInvoiceSlipHost {
public:
  virtual ~IInvoiceSlipHost() = default;
  // The full save sequence of the document now (the payments window's store option); false when
  // it was refused or the user declined.
  virtual bool StoreDocumentNow() = 0;
  // An output of the window is running: a save must refuse its doubtful points, not ask.
  virtual bool OutputRefusesSaving() const = 0;
  // Before a new slip of a document not stored yet, after the payments window asked whether to
  // save: the save sequence; false stops the creation.
  virtual bool SaveBeforeCreatingSlip() = 0;
  // Before a linked slip is opened; false stops the editing.
  virtual bool SaveBeforeEditingSlip() = 0;
  // The controls go into the document without checks, so that a new slip sees the amounts.
  virtual bool ValidateSilently() = 0;
  // After the slip's window closed with OK.
  virtual void OnSlipCreated(Qmdataspace::TBasicDocument& slip) = 0;
  virtual void OnSlipEdited(Qmdataspace::TBasicDocument& slip) = 0;
  // Whether a slip of the kind (11 KP, 12 KW, 13 transfer form) has an edit window to show it in.
  virtual bool SlipWindowExists(Qmdataspace::TDocumentKind kind) = 0;
  // Shows a cash slip or transfer form of the document in its edit window (the factory's window
  // registry by the slip's kind), which stores it on OK; true after OK.
  virtual bool ShowSlipWindow(Qmdataspace::TBasicDocument& slip, QWidget* parent) = 0;
  // Writes the storage file (with its warning on a failure); false on a failure.
  virtual bool SaveDataFile() = 0;
  // The payment records were changed in the payments window: a save from there on must not
  // also mark the document paid on its own.
  virtual void OnPaymentsEdited() {}
  // The questions of the payments window: the invoice window's own prompter; null for the kit's.
  virtual tvx::IPrompter* PaymentsPrompter() { return nullptr; }
};

// Shows the payments window of the invoice modally, with the invoice window as its host and the
// slips' defaults of the settings; true when the user changed its payments.
bool ShowInvoicePaymentsWindow(QWidget* parent, Qmdataspace::TBasicInvoice& invoice, IInvoiceSlipHost& host);

} // namespace tvx::invoicebase

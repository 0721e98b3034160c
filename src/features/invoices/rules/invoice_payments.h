// The payments window of an invoice window: how the invoice window opens it and what the window
// asks of the invoice window while it runs (saving the invoice before a slip is linked to it, the
// slip windows, writing the storage file).
#pragma once

#include "core/base/money.h"
#include "core/objects/document_kind.h"

#include <cstdint>

class QWidget;

namespace Qmdataspace {
class TBasicInvoice;
class TPaymentDocument;
} // namespace Qmdataspace

namespace tvx {
class IPrompter;
} // namespace tvx

namespace tvx::payments {

// Implemented by the invoice window that opens the payments window for its document.
class IInvoicePaymentsHost {
public:
  virtual ~IInvoicePaymentsHost() = default;

  // The questions of the payments window (the invoice window's own prompter).
  virtual tvx::IPrompter& Prompter() = 0;

  // The payment records were changed in the payments window (told at once, so that a save from
  // this window does not also mark the document paid on its own).
  virtual void OnPaymentsEdited() = 0;

  // Stores the invoice now, with the whole save sequence of the invoice window (its questions
  // asked, not refused: this is no output command), before a slip is linked to a document that was
  // not stored yet; on success the window shows the stored state. The invoice and the entries of
  // its lists stay the objects they were. False: nothing is created.
  virtual bool SaveBeforeCreatingSlip() = 0;
  // The same before a linked slip is opened for editing; false: the slip is not opened.
  virtual bool SaveBeforeEditingSlip() = 0;
  // Writes the invoice window's controls into the document without any check, so that a new
  // slip's defaults see the current amounts and parties.
  virtual void ValidateSilently() = 0;

  // Fills a new slip or transfer form of the invoice (already in its list, kind set) with the
  // defaults of the settings and no customer: with amountGiven the slip keeps |amount| as its own
  // amount, otherwise it takes its amount from the invoice.
  virtual void FillSlipDefaults(Qmdataspace::TPaymentDocument& slip, bool amountGiven, Currency amount) = 0;
  // Whether the program has the window of the kind (11 KP, 12 KW, 13 transfer form): the buttons
  // that would create or open such a slip stay disabled without it.
  virtual bool SlipWindowExists(Qmdataspace::TDocumentKind kind) = 0;
  // Shows the window of the slip's kind (11 KP, 12 KW: the cash slip window; 13: the transfer
  // form window) modally over parent, on the slip and its id as an object from outside; the slip
  // window stores the slip itself on OK. True when it closed with OK (and so stored the slip).
  virtual bool RunSlipWindow(Qmdataspace::TPaymentDocument& slip, QWidget* parent) = 0;
  // After the slip window of a new or an edited slip closed with OK.
  virtual void OnSlipCreated(Qmdataspace::TPaymentDocument& slip) = 0;
  virtual void OnSlipEdited(Qmdataspace::TPaymentDocument& slip) = 0;

  // Writes the store's changes into the storage file, with its warning on failure (after slips
  // were deleted from the database).
  virtual void SaveDataFile() = 0;
};

// Shows the payments window modally over parent for the invoice, whose payments list, cash slips
// and transfer forms it edits; the window holds the invoice only while it runs. True when the
// payment records were changed (the invoice window then saves the document without marking it
// paid on its own). The store option (1859) is written back to the invoice however the window
// closes.
bool ShowInvoicePayments(QWidget* parent, Qmdataspace::TBasicInvoice& invoice, IInvoicePaymentsHost& host);

// Registers the payments window (TInvoicePaymentsWnd) and the payment editor (TPaymentWnd) in the
// window catalog; the program start calls it before it creates the catalog's windows.
void RegisterInvoicePaymentsWindows();

} // namespace tvx::payments

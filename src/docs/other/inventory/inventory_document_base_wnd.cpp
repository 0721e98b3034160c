// The inventory document window base.
#include "docs/other/inventory/inventory_document_base_wnd.h"

#include "base/wait_cursor.h"
#include "data/customer.h"
#include "data/goods_notes.h"
#include "docs/invoices/base/invoice_base_presenter.h"
#include "docs/invoices/base/invoice_document_service.h"
#include "gui/kit/core/document_output.h"
#include "gui/kit/core/form_builder.h"
#include "gui/kit/core/form_table.h"
#include "gui/kit/core/menus.h"
#include "gui/kit/core/message_boxes.h"
#include "gui/kit/core/output_buttons.h"
#include "gui/kit/core/send_email_document.h"
#include "print/generators/generator_helpers.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPoint>
#include <QPushButton>
#include <QStandardPaths>

using namespace Qmdataspace;
using namespace tvx::kit;
using tvx::inventory::kInventoryBaseSection;

// Carries the output buttons, saving, acceptance, e-mail and closing for the goods notes' windows.
// The work is done on FInventoryDocument, which a subclass sets when it loads its controls and
// SetEditMode clears. Storing and accepting are handed to FEditor, while printing, preview and PDF
// pass some checks first and then go on in TObjectBaseWndEx. Two flags of the editor link these
// paths: StrictChecks turns questions about failed conditions into errors, and StoredByAction lets
// a cancelled window still close as OK.
TInventoryDocumentBaseWnd::TInventoryDocumentBaseWnd(QWidget* owner, const char* section)
    : TObjectBaseWndEx(owner), FEditor(FPrompter, section) {
  // This must come before the connects below, which use button and action pointers that have no
  // initial values of their own.
  FButtons = MakeOutputButtonsOf(*this, kInventoryBaseSection);

  // The commands run inside Guarded because an exception must not leave a Qt slot.
  connect(BPrint, &QPushButton::clicked, this, [this] { Guarded([this] { PrintDocument(true, false); }); });
  connect(BPreview, &QPushButton::clicked, this, [this] { Guarded([this] { PreviewDocument(true, false); }); });
  const auto pdf = [this](bool sign, bool email) {
    Guarded([this, sign, email] {
      // EmailDocument does not set the strict checks itself, unlike PrintDocument and
      // PreviewDocument, so the menu actions set them here.
      FEditor.StrictChecks = true;
      EmailDocument(true, false, false, sign, email);
    });
  };
  connect(popSaveAsPdf, &QAction::triggered, this, [pdf] { pdf(false, false); });
  connect(popSaveAsSignedPdf, &QAction::triggered, this, [pdf] { pdf(true, false); });
  connect(popEmail, &QAction::triggered, this, [pdf] { pdf(false, true); });
}

TInventoryDocumentBaseWnd::~TInventoryDocumentBaseWnd() = default;

void TInventoryDocumentBaseWnd::Guarded(const std::function<void()>& command) { RunShowingError(command); }

// The state is cleared before the base call, so that whatever the base call sets up is not wiped
// afterwards.
void TInventoryDocumentBaseWnd::SetEditMode(int8_t mode) {
  FEditor.StrictChecks = false;
  FEditor.StoredByAction = false;
  FInventoryDocument = nullptr;
  TObjectBaseWndEx::SetEditMode(mode);
}

bool TInventoryDocumentBaseWnd::SaveObject(bool /*closing*/) {
  TWaitCursor wait;
  if (!FInventoryDocument || !ValidateObject(/*saving=*/true)) return false;
  // An object the opener stores is only checked here.
  if (EditMode == emExternalObject) return true;
  if (!FEditor.Store(*FInventoryDocument, [this] { AutoSaveCustomerAndProducts(); })) return false;
  // The id is read after the store, when a new document has received one. A failed store returns
  // earlier and leaves ObjectId alone.
  ObjectId = static_cast<int32_t>(FInventoryDocument->Id());
  return true;
}

// The direction is not used here. The editor gets the validation, the stock check and the
// automatic saving as callbacks, so the subclass's overrides decide what they do.
bool TInventoryDocumentBaseWnd::Accept(tvx::inventory::TStockDirection /*direction*/) {
  if (!FInventoryDocument) return false;
  TWaitCursor wait;
  const bool accepted = FEditor.Accept(
      *FInventoryDocument, [this] { return ValidateObject(/*saving=*/true); }, [this] { return CheckBeforeAccept(); },
      [this] { AutoSaveCustomerAndProducts(); });
  // The id is taken even when the acceptance failed, since the document may have been stored
  // before that. An id of 0 means it was not stored, and ObjectId stays.
  if (FInventoryDocument->Id() != 0) ObjectId = static_cast<int32_t>(FInventoryDocument->Id());
  return accepted;
}

void TInventoryDocumentBaseWnd::PrintDocument(bool /*saveFirst*/, bool /*reload*/) {
  // The result is dropped, so this check alone does not stop the print. The caller's two arguments
  // are ignored as well: the base always gets true and false.
  ValidateObject(/*saving=*/false);
  if (!CheckInventoryDocumentPaperSize()) return;
  FEditor.StrictChecks = true;
  TObjectBaseWndEx::PrintDocument(/*saveFirst=*/true, /*reload=*/false);
}

// Unlike printing, the preview passes the caller's arguments on and makes no validation of its
// own.
void TInventoryDocumentBaseWnd::PreviewDocument(bool saveFirst, bool reload) {
  if (!CheckInventoryDocumentPaperSize()) return;
  FEditor.StrictChecks = true;
  TObjectBaseWndEx::PreviewDocument(saveFirst, reload);
}

void TInventoryDocumentBaseWnd::EmailDocument(bool /*saveFirst*/, bool /*reload*/, bool asGraphics, bool sign,
                                              bool sendByEmail) {
  if (!CheckPdfSupport(sendByEmail)) return;
  ValidateObject(/*saving=*/false);
  if (!CheckInventoryDocumentPaperSize()) return;
  // Only sending by e-mail needs the full validation here; a PDF that is just saved goes on
  // without it.
  if (sendByEmail && !ValidateObject(/*saving=*/true)) return;
  TObjectBaseWndEx::EmailDocument(/*saveFirst=*/true, /*reload=*/false, asGraphics, sign, sendByEmail);
}

void TInventoryDocumentBaseWnd::PrepareSendEmailWnd() {
  if (!FInventoryDocument || !FInventoryDocument->Data()) return;
  tvx::kit::TSendEmailDocument mail;
  // Without a purchaser the recipient stays empty and the rest of the message is still prepared.
  if (FInventoryDocument->Purchaser()) mail.Recipient = FInventoryDocument->Purchaser()->Email.Value();
  mail.Number = FInventoryDocument->Data()->SerialNo.Value();
  mail.FileName = tvx::invoicebase::InvoiceDocumentService().DocumentFileName(*FInventoryDocument);
  mail.DocumentsFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
  tvx::kit::PrepareForDocument(DocumentMail().SendEmailValues(), mail);
}

void TInventoryDocumentBaseWnd::BeforeSendEmail(TEmailMessage& message) {
  tvx::invoicebase::InvoiceDocumentService().FillEmailer(message);
}

// Takes the address typed in the e-mail window back into the document's purchaser, unless the
// recipient is undefined. A field the user emptied clears the purchaser's address too.
void TInventoryDocumentBaseWnd::AfterSendEmailWnd() {
  if (!FInventoryDocument || !FInventoryDocument->Purchaser() || !FInventoryDocument->Data() ||
      FInventoryDocument->Data()->UndefinedRecipient.Value())
    return;
  const QString typed = QString::fromStdString(DocumentMail().SendEmailValues().Recipient).trimmed();
  FInventoryDocument->Purchaser()->Email.SetValue(typed.toStdString());
}

bool TInventoryDocumentBaseWnd::CloseQuery() {
  TWaitCursor wait;
  if (ModalResult() == mrOk) {
    // An earlier print may have left the strict checks on; closing with OK must ask its questions
    // again instead of raising errors.
    FEditor.StrictChecks = false;
    // Stays false when AcceptChanges throws, so the error is shown and the window remains open.
    bool accepted = false;
    RunShowingError([this, &accepted] { accepted = AcceptChanges(); });
    return accepted;
  }
  if (!CancelChanges()) return false;
  // A document an output or an action stored is stored for the caller too.
  if (DocumentOutput || FEditor.StoredByAction) SetModalResult(mrOk);
  FEditor.StrictChecks = false;
  return true;
}

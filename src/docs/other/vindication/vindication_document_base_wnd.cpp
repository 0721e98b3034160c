// The vindication document window base.
#include "docs/other/vindication/vindication_document_base_wnd.h"

#include "base/wait_cursor.h"
#include "data/basic_invoice.h"
#include "data/customer.h"
#include "data/vindication_document.h"
#include "docs/invoices/base/invoice_document_service.h"
#include "docs/other/vindication/vindication_dialogs.h"
#include "gui/kit/core/document_output.h"
#include "gui/kit/core/form_builder.h"
#include "gui/kit/core/form_table.h"
#include "gui/kit/core/menus.h"
#include "gui/kit/core/message_boxes.h"
#include "gui/kit/core/output_buttons.h"
#include "gui/kit/core/popup_parent.h"
#include "gui/kit/core/send_email_document.h"
#include "gui/lists/core/objects_frame.h"
#include "print/generators/generator_helpers.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>

using namespace Qmdataspace;
using namespace tvx::kit;
using tvx::vindication::kVindicationBaseSection;

// Turns the edit window's buttons and menu actions into checked outputs and saves of one document.
// A click runs through Guarded, then the paper check, then the base class's output, while FEditor
// decides on conditions, currency and storing. FEditor.OutputMode and the base class's
// DocumentOutput are the shared state: the first goes on with an output and off with a new edit or
// a close with OK, the second tells CloseQuery that an output stored the document. FDocument is
// null until a subclass sets it, so the methods that use it test it first.
TVindicationDocumentBaseWnd::TVindicationDocumentBaseWnd(QWidget* owner, const char* section)
    : TObjectBaseWndEx(owner), FEditor(FPrompter), FSection(section) {
  FButtons = MakeOutputButtonsOf(*this, kVindicationBaseSection);

  connect(BPrint, &QPushButton::clicked, this, [this] { Guarded([this] { PrintDocument(true, false); }); });
  connect(BPreview, &QPushButton::clicked, this, [this] { Guarded([this] { PreviewDocument(true, false); }); });
  // Output mode goes on before EmailDocument is called, because that method validates once before
  // it sets the mode itself.
  const auto pdf = [this](bool sign, bool email) {
    Guarded([this, sign, email] {
      FEditor.OutputMode = true;
      EmailDocument(true, false, /*asGraphics=*/true, sign, email);
    });
  };
  connect(popSaveAsPdf, &QAction::triggered, this, [pdf] { pdf(false, false); });
  connect(popSaveAsSignedPdf, &QAction::triggered, this, [pdf] { pdf(true, false); });
  connect(popEmail, &QAction::triggered, this, [pdf] { pdf(false, true); });
}

TVindicationDocumentBaseWnd::~TVindicationDocumentBaseWnd() = default;

void TVindicationDocumentBaseWnd::Guarded(const std::function<void()>& command) { RunShowingError(command); }

TVindicationAdvancedWnd& TVindicationDocumentBaseWnd::Advanced() {
  return AdvancedWnd ? *AdvancedWnd : VindicationAdvancedWnd();
}

bool TVindicationDocumentBaseWnd::ConfirmCondition(bool missing, const std::string& prompt,
                                                   const std::string& warning) {
  return FEditor.ConfirmCondition(missing, FSection, prompt, warning);
}

bool TVindicationDocumentBaseWnd::ConfirmNIP(const std::string& taxId, const std::string& prompt) {
  return FEditor.ConfirmNIP(taxId, FSection, prompt);
}

// The dialog may be shared between windows, so it gets this window's prompter only when it has
// none. The pointer is taken back only if it is still this window's, so one set by someone else
// survives.
void TVindicationDocumentBaseWnd::ShowAdvancedOptions() {
  if (!FDocument) return;
  TVindicationAdvancedWnd& advanced = Advanced();
  if (!advanced.Prompter) advanced.Prompter = &FPrompter;
  bool stored = false;
  {
    TPopupParent popup(&advanced, this);
    stored = advanced.Edit(*FDocument);
  }
  // Cleared after a cancel too, before the early return, so the dialog keeps no pointer to a
  // document that may go away before it does.
  advanced.FDocument = nullptr;
  if (advanced.Prompter == &FPrompter) advanced.Prompter = nullptr;
  if (!stored) return;
  switch (advanced.Change) {
  case tvx::vindication::TAdvancedChange::ModeChanged: InterestModeChanged(); break;
  case tvx::vindication::TAdvancedChange::RateApplied: ApplyInterestRateToRecords(); break;
  case tvx::vindication::TAdvancedChange::None: break;
  }
}

void TVindicationDocumentBaseWnd::CheckAddedDocumentCurrency(TObjectsFrame& sender, TBasicDataObject* picked,
                                                             bool& refuse) {
  // The cast gives null both for a null pick and for an object that is not an invoice, and either
  // is refused.
  const auto* invoice = dynamic_cast<const TBasicInvoice*>(picked);
  if (!FDocument || !invoice) {
    refuse = true;
    return;
  }
  refuse = !FEditor.CheckAddedDocumentCurrency(*FDocument, *invoice, sender.GetItemCount() > 0);
}

// The old document is dropped before the base class runs. Until a subclass sets a new one,
// SaveObject returns false and ShowAdvancedOptions does nothing.
void TVindicationDocumentBaseWnd::SetEditMode(int8_t mode) {
  FEditor.OutputMode = false;
  FDocument = nullptr;
  TObjectBaseWndEx::SetEditMode(mode);
}

bool TVindicationDocumentBaseWnd::SaveObject(bool /*closing*/) {
  TWaitCursor wait;
  if (!FDocument || !ValidateObject(/*saving=*/true)) return false;
  if (!FEditor.Store(*FDocument)) return false;
  // The id is taken over only after a successful store, so a refused save leaves ObjectId as it
  // was.
  ObjectId = static_cast<int32_t>(FDocument->Id());
  return true;
}

// The output starts with a cleared flag and so sees only its own result. The old value is then
// merged back: set earlier and not set by this output still ends as set.
void TVindicationDocumentBaseWnd::RunOutput(const std::function<void()>& output) {
  const bool earlier = DocumentOutput;
  DocumentOutput = false;
  output();
  DocumentOutput = DocumentOutput || earlier;
}

void TVindicationDocumentBaseWnd::PrintDocument(bool saveFirst, bool reload) {
  // The result is ignored here: this pass is not the strict one, and only the paper check below
  // stops the print.
  ValidateObject(/*saving=*/false);
  if (!CheckVindicationPaperSize()) return;
  FEditor.OutputMode = true;
  RunOutput([&] { TObjectBaseWndEx::PrintDocument(saveFirst, reload); });
}

void TVindicationDocumentBaseWnd::PreviewDocument(bool saveFirst, bool reload) {
  if (!CheckVindicationPaperSize()) return;
  FEditor.OutputMode = true;
  TObjectBaseWndEx::PreviewDocument(saveFirst, reload);
}

void TVindicationDocumentBaseWnd::EmailDocument(bool saveFirst, bool reload, bool asGraphics, bool sign,
                                                bool sendByEmail) {
  if (!CheckPdfSupport(sendByEmail)) return;
  ValidateObject(/*saving=*/false);
  if (!CheckVindicationPaperSize()) return;
  FEditor.OutputMode = true;
  RunOutput([&] {
    // Only sending needs the strict validation; saving a PDF skips it. The return leaves just the
    // lambda, so RunOutput still merges the flag.
    if (sendByEmail && !ValidateObject(/*saving=*/true)) return;
    TObjectBaseWndEx::EmailDocument(saveFirst, reload, asGraphics, sign, sendByEmail);
  });
}

void TVindicationDocumentBaseWnd::PrepareSendEmailWnd() {
  if (!FDocument || !FDocument->Data()) return;
  TSendEmailDocument mail;
  if (FDocument->Purchaser()) mail.Recipient = FDocument->Purchaser()->Email.Value();
  mail.Number = FDocument->Data()->SerialNo.Value();
  mail.FileName = tvx::invoicebase::InvoiceDocumentService().DocumentFileName(*FDocument);
  mail.DocumentsFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
  PrepareForDocument(DocumentMail().SendEmailValues(), mail);
}

void TVindicationDocumentBaseWnd::BeforeSendEmail(TEmailMessage& message) {
  tvx::invoicebase::InvoiceDocumentService().FillEmailer(message);
}

// Writes the address from the mail window back to the document's purchaser, without outer spaces.
// An emptied address clears the purchaser's, and nothing is stored here.
void TVindicationDocumentBaseWnd::AfterSendEmailWnd() {
  if (!FDocument || !FDocument->Purchaser()) return;
  const QString typed = QString::fromStdString(DocumentMail().SendEmailValues().Recipient).trimmed();
  FDocument->Purchaser()->Email.SetValue(typed.toStdString());
}

bool TVindicationDocumentBaseWnd::CloseQuery() {
  TWaitCursor wait;
  if (ModalResult() == mrOk) {
    // Output mode ends before the changes are accepted, so a failed condition is asked as a
    // question again. If AcceptChanges raises an error, accepted stays false and the window stays
    // open.
    FEditor.OutputMode = false;
    bool accepted = false;
    RunShowingError([this, &accepted] { accepted = AcceptChanges(); });
    return accepted;
  }
  if (!CancelChanges()) return false;
  // A document an output stored is stored for the caller too.
  if (DocumentOutput) SetModalResult(mrOk);
  return true;
}

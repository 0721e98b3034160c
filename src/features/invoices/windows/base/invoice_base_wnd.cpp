// The invoice window base: its buttons and PDF menu bound to the shared rules.
#include "features/invoices/windows/base/invoice_base_wnd.h"

#include "core/base/wait_cursor.h"
#include "core/data/basic_invoice.h"
#include "core/data/customer.h"
#include "features/documents/rules/document_service.h"
#include "features/documents/windows/document_mail.h"
#include "features/invoices/rules/invoice_output.h"
#include "features/invoices/windows/items/products_grid_frame.h"
#include "ui/kit/command_gate.h"
#include "ui/kit/control_events.h"
#include "ui/kit/document_output.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_table.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/prompter.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShowEvent>

#include <exception>

using namespace tvx::kit;
using tvx::docshared::DocumentService;
using tvx::invoicebase::InvoiceOutput;

namespace {

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  // Text of blanks only ends here, so the search from the end below always finds a character. For
  // " a b " first is 1 and the last is 3, which gives the 3 characters "a b".
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The control itself when it takes the focus by Tab, else its first such child that is shown.
void FocusControl(QWidget* control) {
  if (control->focusPolicy() & Qt::TabFocus) {
    control->setFocus(Qt::OtherFocusReason);
    return;
  }
  // A frame that takes no focus by Tab passes it on to a child at any depth. Visibility is asked
  // relative to the control, since isVisible would be false while a parent is still hidden. With
  // no fitting child the focus stays where it is.
  for (QWidget* child : control->findChildren<QWidget*>())
    if ((child->focusPolicy() & Qt::TabFocus) && child->isEnabled() && child->isVisibleTo(control)) {
      child->setFocus(Qt::OtherFocusReason);
      return;
    }
}

} // namespace

// The window is the editor its presenter calls back. Both start with the default prompter, and
// SetPrompter changes it in both.
TInvoiceBaseWnd::TInvoiceBaseWnd(QWidget* owner)
    : TObjectBaseWnd(owner), FPrompter(&DefaultPrompter()), FPresenter(*this, DefaultPrompter()) {
  ActionPanel = new QWidget(this);
  ActionPanel->setObjectName(QStringLiteral("ActionPanel"));
  // BCancel and BSave have no click handler below: they work through their modal results, which
  // CloseQuery tells apart. The buttons with mrNone leave the window open and run a command.
  BCancel = MakeButton(this, ActionPanel, "BCancel", mrCancel);
  BSave = MakeButton(this, ActionPanel, "BSave", mrOk);
  BPrint = MakeButton(this, ActionPanel, "BPrint", mrNone);
  BExtras = MakeButton(this, ActionPanel, "BExtras", mrNone);
  BPreview = MakeButton(this, ActionPanel, "BPreview", mrNone);
  BPrinter = MakeButton(this, ActionPanel, "BPrinter", mrNone);
  BPDF = MakeButton(this, ActionPanel, "BPDF", mrNone);
  PdfMenu = MakeControl<QMenu>(this, "PdfMenu");
  popSaveAsPdf = PdfMenu->addAction(DesignText(this, "popSaveAsPdf"));
  popSaveAsPdf->setObjectName(QStringLiteral("popSaveAsPdf"));
  popSaveAsSignedPdf = PdfMenu->addAction(DesignText(this, "popSaveAsSignedPdf"));
  popSaveAsSignedPdf->setObjectName(QStringLiteral("popSaveAsSignedPdf"));
  PdfMenu->addSeparator()->setObjectName(QStringLiteral("N2"));
  popEmail = PdfMenu->addAction(DesignText(this, "popEmail"));
  popEmail->setObjectName(QStringLiteral("popEmail"));

  FButtons = new QHBoxLayout(ActionPanel);
  FButtons->setContentsMargins(0, 0, 0, 0);
  for (QPushButton* button : {BPrint, BPreview, BPrinter, BPDF, BExtras}) FButtons->addWidget(button);
  // The stretch keeps BSave and BCancel at the right edge; what AddActionButton inserts goes
  // before it.
  FButtons->addStretch(1);
  FButtons->addWidget(BSave);
  FButtons->addWidget(BCancel);
  SetCancelButton(BCancel);
  SetKeyPreview(true);

  OnClick(BPrint, TCommandKind::Outputs, [this] { BPrintClick(); });
  OnClick(BPreview, TCommandKind::Outputs, [this] { BPreviewClick(); });
  OnClick(BPrinter, TCommandKind::Acts, [this] { PrinterSetup(); });
  OnClick(BPDF, TCommandKind::Acts, [this] { BPDFClick(); });
  OnClick(BExtras, TCommandKind::Acts, [this] { BExtrasClick(); });
  OnClick(popSaveAsPdf, TCommandKind::Outputs, [this] { PdfClick(/*sign=*/false, /*byEmail=*/false); });
  OnClick(popSaveAsSignedPdf, TCommandKind::Outputs, [this] { PdfClick(/*sign=*/true, /*byEmail=*/false); });
  OnClick(popEmail, TCommandKind::Outputs, [this] { PdfClick(/*sign=*/false, /*byEmail=*/true); });
}

TInvoiceBaseWnd::~TInvoiceBaseWnd() = default;

void TInvoiceBaseWnd::SetPrompter(tvx::IPrompter* prompter) {
  // Null brings the default prompter back, so the presenter can be given a reference. Only the
  // pointer is kept here: a prompter passed in must outlive its use by the window.
  FPrompter = prompter ? prompter : &DefaultPrompter();
  FPresenter.SetPrompter(*FPrompter);
}

void TInvoiceBaseWnd::AddActionButton(QPushButton* button) {
  button->setParent(ActionPanel);
  // The place is right after BExtras, so a later button stands before an earlier one: adding A and
  // then B gives BExtras, B, A.
  FButtons->insertWidget(FButtons->indexOf(BExtras) + 1, button);
}

void TInvoiceBaseWnd::Guarded(const std::function<void()>& command) { RunShowingError(command); }

// --- TObjectBaseWnd

bool TInvoiceBaseWnd::SaveObject(bool /*closing*/) {
  TWaitCursor wait;
  return FPresenter.SaveObject();
}

void TInvoiceBaseWnd::MakeDocumentScript(std::vector<std::string>& lines) {
  // Cleared first, so that without a document the caller gets an empty script and not its previous
  // lines.
  lines.clear();
  if (Qmdataspace::TBasicInvoice* document = GetDocument())
    InvoiceOutput().MakeMarkup(*document, Copies(), nullptr, lines);
}

void TInvoiceBaseWnd::PrintDocument(bool /*saveFirst*/, bool /*reload*/) {
  // Stops when the typed texts are refused, so that the document is not printed without them.
  // Saving is left to the presenter, which is why both arguments are ignored.
  if (!tvx::kit::WindowTextsTaken(this)) return;
  FPresenter.PrintDocument();
}

void TInvoiceBaseWnd::PreviewDocument(bool /*saveFirst*/, bool /*reload*/) {
  if (!tvx::kit::WindowTextsTaken(this)) return;
  FPresenter.PreviewDocument();
}

void TInvoiceBaseWnd::PrinterSetup() {
  Qmdataspace::TBasicInvoice* document = GetDocument();
  const std::string fileName = document ? DocumentService().DocumentFileName(*document) : std::string();
  SetUpPrinter(this, DocumentPrinting().Printer(), fileName);
}

void TInvoiceBaseWnd::EmailDocument(bool saveFirst, bool reload, bool asGraphics, bool sign, bool sendByEmail) {
  // What was typed is taken, or refused, before the form goes into the document.
  if (!tvx::kit::WindowTextsTaken(this)) return;
  Qmdataspace::TBasicInvoice* document = GetDocument();
  if (!document) return;
  if (!CheckPdfSupport(sendByEmail)) return;
  // Brings the form into the document without the full checks, so the result is not looked at.
  // Only mailing asks for the full validation below, and a refusal there ends the command.
  ValidateObject(/*check=*/false);
  if (!InvoiceOutput().CheckPaperSize()) return;
  // Lives to the end of the method, so the validation and the base class's output both run within
  // it, and an early return or an exception ends it too.
  tvx::invoicebase::TInvoiceBasePresenter::TOutputScope scope(FPresenter);
  if (sendByEmail && !ValidateObject(/*check=*/true)) return;
  // Taken only now, when the document already holds what the form shows.
  PdfFileName = DocumentService().DocumentFileName(*document);
  TObjectBaseWnd::EmailDocument(saveFirst, reload, asGraphics, sign, sendByEmail);
}

void TInvoiceBaseWnd::PrepareSendEmailWnd() {
  if (Qmdataspace::TBasicInvoice* document = GetDocument()) tvx::docshared::PrepareDocumentMail(*document);
}

void TInvoiceBaseWnd::BeforeSendEmail(tvx::TEmailMessage& message) { DocumentService().FillEmailer(message); }

void TInvoiceBaseWnd::AfterSendEmailWnd() {
  Qmdataspace::TBasicInvoice* document = GetDocument();
  if (!document || !document->Purchaser()) return;
  // The recipient as it stands after the mail window goes back to the purchaser without the blanks
  // around it; an empty one clears the address. This changes the document in memory and saves
  // nothing.
  document->Purchaser()->Email.SetValue(Trimmed(tvx::DocumentMail().SendEmailValues().Recipient));
}

void TInvoiceBaseWnd::SetEditMode(int8_t mode) {
  TObjectBaseWnd::SetEditMode(mode);
  FPresenter.Reset();
}

void TInvoiceBaseWnd::LoadStoredDocument(TBasicDataObject* document, int8_t mode) {
  // Only a document edited by its own stored id is read here; id 0 means there is nothing to read.
  // In other modes the document stays as the caller passed it.
  if (!document || mode != emOwnObject || ObjectId == 0) return;
  DocumentService().Load(*document, static_cast<uint32_t>(ObjectId), /*forEditing=*/true);
  FPresenter.StoredDocumentLoaded();
}

void TInvoiceBaseWnd::SetChecked(QCheckBox* box, bool checked) {
  // Qt runs the handlers of the box inside setChecked, and FLoading lets them tell this from a
  // user's click. The rollback restores the earlier value, not plain false, so a call made during
  // a longer loading does not end it.
  const QScopedValueRollback<bool> loading(FLoading, true);
  box->setChecked(checked);
}

tvx::invoicebase::TInvoiceCopies TInvoiceBaseWnd::Copies() {
  // A negative count becomes 0 before the cast; -1 would otherwise turn into 4294967295 copies.
  return {FCopies.Mode, static_cast<uint32_t>(FCopies.Count < 0 ? 0 : FCopies.Count)};
}

// --- the presenter's editor

void TInvoiceBaseWnd::DocumentStored(uint32_t id) { ObjectId = static_cast<int32_t>(id); }

void TInvoiceBaseWnd::UpdateCaption() { setWindowTitle(QString::fromStdString(FPresenter.Caption())); }

void TInvoiceBaseWnd::LoadDocument(Qmdataspace::TDocumentKind kind, uint32_t id) {
  Guarded([&] { FPresenter.LoadDocument(kind, id); });
}

// --- the payments window's host

bool TInvoiceBaseWnd::StoreDocumentNow() {
  // Starts as false because an exception inside Guarded skips the assignment: a save that throws
  // is reported to the payments window as not stored.
  bool stored = false;
  Guarded([&] { stored = SaveObject(/*closing=*/false); });
  return stored;
}

bool TInvoiceBaseWnd::SaveBeforeCreatingSlip() {
  bool saved = false;
  Guarded([&] { saved = FPresenter.SaveBeforeSlip(); });
  return saved;
}

bool TInvoiceBaseWnd::SaveBeforeEditingSlip() { return SaveBeforeCreatingSlip(); }

bool TInvoiceBaseWnd::SlipWindowExists(Qmdataspace::TDocumentKind kind) {
  return DocumentService().DocumentWindowExists(kind);
}

bool TInvoiceBaseWnd::ShowSlipWindow(Qmdataspace::TBasicDocument& slip, QWidget* parent) {
  // Without a parent of its own the slip window belongs to this one.
  return DocumentService().ShowSlipWindow(slip, parent ? parent : this);
}

bool TInvoiceBaseWnd::SaveDataFile() { return DocumentService().SaveDataFile(/*silent=*/false); }

// --- commands

void TInvoiceBaseWnd::BPrintClick() {
  Guarded([this] { FPresenter.PrintDocument(); });
}

void TInvoiceBaseWnd::BPreviewClick() {
  Guarded([this] { FPresenter.PreviewDocument(); });
}

// popup returns at once, so PdfClick runs later, from the chosen action. The point is the button's
// top left corner in screen coordinates.
void TInvoiceBaseWnd::BPDFClick() { PdfMenu->popup(BPDF->mapToGlobal(QPoint(0, 0))); }

void TInvoiceBaseWnd::PdfClick(bool sign, bool byEmail) {
  Guarded([&] {
    EmailDocument(/*saveFirst=*/true, /*reload=*/false, /*asGraphics=*/true, sign, byEmail);
    // EmailDocument returns nothing and has several early exits, so DocumentOutput is what tells
    // here whether an output was made. Without one, or after an exception, Stored keeps its value.
    if (DocumentOutput) FPresenter.Stored = true;
  });
}

void TInvoiceBaseWnd::BExtrasClick() {
  Qmdataspace::TBasicInvoice* document = GetDocument();
  if (!document) return;
  Guarded([&] {
    // The window is passed twice, as the parent and as the host that saves the document and opens
    // slips. The mark is only ever set here, so a second visit without changes does not wipe the
    // first; showEvent clears it.
    if (tvx::invoicebase::ShowInvoicePaymentsWindow(this, *document, *this)) FPresenter.PaymentsEdited = true;
  });
}

bool TInvoiceBaseWnd::CloseQuery() {
  if (ModalResult() == mrOk) {
    // An exception in AcceptChanges leaves this false, and the window stays open with the user's
    // input.
    bool accepted = false;
    Guarded([&] { accepted = AcceptChanges(); });
    return accepted;
  }
  if (!CancelChanges()) return false;
  // The document may already be stored when the user cancels, for example after an output. The
  // result then turns into mrOk, so the caller does not take the document for abandoned.
  if (StoredFlag()) SetModalResult(mrOk);
  return true;
}

void TInvoiceBaseWnd::showEvent(QShowEvent* event) {
  TObjectBaseWnd::showEvent(event);
  FPresenter.PaymentsEdited = false;
}

void TInvoiceBaseWnd::FormShow() {
  TObjectBaseWnd::FormShow();
  // Runs after the base class, so the number has the last word on the focus. The constructor makes
  // neither the number frame nor the grid, hence the null checks here and below.
  if (FNumberFrame) FocusControl(FNumberFrame);
  if (FItemsGrid) FItemsGrid->ArrangeList();
}

void TInvoiceBaseWnd::FormClose(TCloseAction& action) {
  TObjectBaseWnd::FormClose(action);
  // The grid lets go of the lines on closing, so it cannot reach them if the document is released
  // afterwards.
  if (FItemsGrid) FItemsGrid->SetObjectList(nullptr);
}

bool TInvoiceBaseWnd::FormKeyDown(QKeyEvent* event) {
  if (event->key() != Qt::Key_Escape) return false;
  // The editor's own Esc ends the edit and leaves the window open.
  if (FItemsGrid && FItemsGrid->IsCellEditorFocused()) return false;
  // Esc in the item list is swallowed without closing, so a key pressed once too often after a
  // cell edit does not drop the invoice. Anywhere else it cancels, and CloseQuery still has its
  // say.
  if (!FItemsGrid || !FItemsGrid->IsListFocused()) SetModalResult(mrCancel);
  return true;
}

bool TInvoiceBaseWnd::event(QEvent* event) {
  const bool handled = TObjectBaseWnd::event(event);
  // The columns are arranged again on each activation, after the base class has handled the event.
  // The event is only watched: the base's answer is returned unchanged.
  if (event->type() == QEvent::WindowActivate && FItemsGrid) FItemsGrid->ArrangeList();
  return handled;
}

// The payment document window base: its buttons and PDF menu, the parent's controls, the store,
// the snapshot and the outputs.
#include "features/payments/windows/base_payment_doc_wnd.h"

#include "core/base/locale_conv.h"
#include "core/base/number_input.h"
#include "core/base/text_lookup.h"
#include "core/base/wait_cursor.h"
#include "core/data/basic_invoice.h"
#include "core/data/payment_documents.h"
#include "core/markup/renderer_script.h"
#include "features/currencies/windows/currency_frames.h"
#include "features/customers/windows/customers_pick_wnd.h"
#include "features/documents/rules/document_service.h"
#include "features/documents/windows/document_factory.h"
#include "ui/kit/command_gate.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/menus.h"
#include "ui/kit/message_boxes.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPoint>
#include <QPushButton>
#include <QToolButton>

#include <utility>

using namespace Qmdataspace;
using namespace tvx::kit;
using tvx::paymentdocs::kBasePaymentDocSection;

namespace {

// The customers' name column: the picker searches by it.
constexpr uint32_t kCustomerNameColumn = 422;

// The cast is unchecked: the converters below may be used only in a form whose object is a payment
// document.
TPaymentDocument& DocumentOf(TBasicDataObject& object) { return static_cast<TPaymentDocument&>(object); }

// Shared by the loading of the form and by TakeAmountFromParent, so the field shows both amounts
// in the same format.
QString AmountText(const TPaymentDocument& document) {
  return QString::fromStdString(CurrToStrLng(document.Amount(), 2, /*useUserLocale=*/true, /*plusSign=*/false));
}

void LoadAttachedTo(QWidget& control, TObjectProperty*, TBasicDataObject& object) {
  const TBasicInvoice* parent = DocumentOf(object).ParentInvoice();
  // Without a parent, or with one that has no data, the label is built with an empty number.
  const std::string number = parent && parent->Data() ? parent->Data()->SerialNo.Value() : std::string();
  static_cast<QLabel&>(control).setText(
      QString::fromStdString(GTL_LngStr(kBasePaymentDocSection, "LAttachedTo", number)));
}

// A box of a document property that counts only with a parent: unticked without one.
void LoadParentCheck(QWidget& control, TObjectProperty* property, TBasicDataObject& object) {
  auto* flag = PropertyCast<TBooleanProperty>(property);
  static_cast<QCheckBox&>(control).setChecked(flag && DocumentOf(object).ParentInvoice() && flag->Value());
}

// Stores the box as it stands. A box loaded without a parent is unticked, so storing it untouched
// writes false into the document even if the flag was true before.
void StoreParentCheck(QWidget& control, TObjectProperty* property, TBasicDataObject&) {
  if (auto* flag = PropertyCast<TBooleanProperty>(property))
    flag->SetValue(static_cast<QCheckBox&>(control).isChecked());
}

void LoadAmount(QWidget& control, TObjectProperty*, TBasicDataObject& object) {
  static_cast<QLineEdit&>(control).setText(AmountText(DocumentOf(object)));
}

// The typed amount (0 for an empty text) as typed, to the grosz; a text the field does not take (a
// third decimal among them, which it refuses before anything is stored) changes nothing.
void StoreAmount(QWidget& control, TObjectProperty*, TBasicDataObject& object) {
  const std::string text = static_cast<QLineEdit&>(control).text().toStdString();
  if (const std::optional<Currency> typed = TypedAmountOf(TNumberKind::Amount, text))
    DocumentOf(object).SetAmount(*typed);
}

void LoadCurrency(QWidget& control, TObjectProperty*, TBasicDataObject& object) {
  static_cast<TCurrencyFrame&>(control).SetCurrencyId(DocumentOf(object).Currency());
}

void StoreCurrency(QWidget& control, TObjectProperty*, TBasicDataObject& object) {
  DocumentOf(object).SetCurrency(static_cast<TCurrencyFrame&>(control).FCurrencyId);
}

} // namespace

// The label only shows the parent's number, so nothing is stored from it.
const TFormConverter TBasePaymentDocWnd::kAttachedToConverter{&LoadAttachedTo, &StoreNothing};
const TFormConverter TBasePaymentDocWnd::kParentCheckConverter{&LoadParentCheck, &StoreParentCheck};
// The number kind given here is the one StoreAmount parses with; the two must stay the same.
const TFormConverter TBasePaymentDocWnd::kAmountConverter{&LoadAmount, &StoreAmount, TNumberKind::Amount};
const TFormConverter TBasePaymentDocWnd::kCurrencyConverter{&LoadCurrency, &StoreCurrency};

TBasePaymentDocWnd::TBasePaymentDocWnd(QWidget* owner) : TObjectBaseWnd(owner) {
  PickCustomer = [](QWidget* parent) { return PickOneCustomer(kCustomerNameColumn, parent); };
  ButtonPanel = new QWidget(this);
  ButtonPanel->setObjectName(QStringLiteral("ButtonPanel"));
  // The output buttons carry mrNone, so they set no closing result. Only OK and Cancel do, and
  // CloseQuery decides by that result.
  BPrint = MakeButton(this, ButtonPanel, "BPrint", mrNone);
  BPreview = MakeButton(this, ButtonPanel, "BPreview", mrNone);
  BPrinter = MakeButton(this, ButtonPanel, "BPrinter", mrNone);
  BPDF = MakeButton(this, ButtonPanel, "BPDF", mrNone);
  BOK = MakeButton(this, ButtonPanel, "BOK", mrOk);
  BCancel = MakeButton(this, ButtonPanel, "BCancel", mrCancel);
  PdfMenu = MakeControl<QMenu>(this, "PdfMenu");
  popSaveAsPdf = PdfMenu->addAction(DesignText(kBasePaymentDocSection, "popSaveAsPdf"));
  popSaveAsPdf->setObjectName(QStringLiteral("popSaveAsPdf"));
  popSaveAsSignedPdf = PdfMenu->addAction(DesignText(kBasePaymentDocSection, "popSaveAsSignedPdf"));
  popSaveAsSignedPdf->setObjectName(QStringLiteral("popSaveAsSignedPdf"));
  new TPaintMenu(PdfMenu, PdfMenu);

  auto* buttons = new QHBoxLayout(ButtonPanel);
  buttons->setContentsMargins(0, 0, 0, 0);
  for (QPushButton* button : {BPrint, BPreview, BPrinter, BPDF}) buttons->addWidget(button);
  // The stretch keeps the output buttons at one end of the panel and OK and Cancel at the other.
  buttons->addStretch(1);
  buttons->addWidget(BOK);
  buttons->addWidget(BCancel);
  SetCancelButton(BCancel);

  // This class's PrintDocument ignores both arguments and always saves first without a reload,
  // whereas PreviewDocument passes them on.
  OnClick(BPrint, TCommandKind::Outputs, [this] { Guarded([this] { PrintDocument(true, false); }); });
  OnClick(BPreview, TCommandKind::Outputs, [this] { Guarded([this] { PreviewDocument(true, false); }); });
  OnClick(BPrinter, TCommandKind::Acts, [this] { PrinterSetup(); });
  // The menu opens at the button's top left corner.
  OnClick(BPDF, TCommandKind::Acts, [this] { PdfMenu->popup(BPDF->mapToGlobal(QPoint(0, 0))); });
  OnClick(popSaveAsPdf, TCommandKind::Outputs, [this] {
    Guarded([this] {
      // Set before the call so that the checks inside EmailDocument, which sets it again only
      // after they pass, already run in output mode.
      FEditor.OutputMode = true;
      EmailDocument(true, false, false, /*sign=*/false, /*sendByEmail=*/false);
    });
  });
  OnClick(popSaveAsSignedPdf, TCommandKind::Outputs, [this] {
    Guarded([this] {
      FEditor.OutputMode = true;
      // Signed or not, a PDF that is only saved skips the strict validation, which EmailDocument
      // asks for just when sending.
      EmailDocument(true, false, false, /*sign=*/true, /*sendByEmail=*/false);
    });
  });
}

TBasePaymentDocWnd::~TBasePaymentDocWnd() {
  // The parent found for the last edit owns its document.
  FEditor.End();
  // Cleared so that the base class's destructor does not find a pointer to a document that went
  // with its parent.
  EditedObject = nullptr;
}

void TBasePaymentDocWnd::Guarded(const std::function<void()>& command) { RunShowingError(command); }

// The signal is clicked, which Qt sends for the user's clicks but not for setChecked, so loading
// the form does not overwrite the amount and currency. The box must exist before this is called.
void TBasePaymentDocWnd::ConnectAmountFromParent() {
  connect(FAmountFromParentBox, &QCheckBox::clicked, this, [this] { TakeAmountFromParent(); });
}

// The controls go into column 2, and column 1 takes the spare width in both groups. Both names
// must be groups of a table that BuildTable has already built.
void TBasePaymentDocWnd::PlaceBesideEdits(const char* group, std::initializer_list<std::pair<QWidget*, int>> beside,
                                          const char* other) {
  QGridLayout* grid = FTable.Grid(group);
  for (const auto& [control, row] : beside) grid->addWidget(control, row, 2);
  grid->setColumnStretch(1, 1);
  FTable.Grid(other)->setColumnStretch(1, 1);
}

void TBasePaymentDocWnd::ShowPickAndLinkTexts(std::initializer_list<QToolButton*> picks) {
  for (QToolButton* pick : picks) pick->setText(QStringLiteral("..."));
  // The converter is called directly with a null property, which works because LoadAttachedTo does
  // not use it.
  if (TPaymentDocument* document = GetDocument()) kAttachedToConverter.Load(*FAttachedToLabel, nullptr, *document);
}

void TBasePaymentDocWnd::BuildTable(const std::vector<TFormGroup>& groups) { FTable.Build(*this, groups, ButtonPanel); }

void TBasePaymentDocWnd::SetEditMode(int8_t mode) {
  // The parent found for the previous edit goes, with the document it owned.
  FEditor.End();
  // Has to be cleared before the base class switches modes, as the document it points to may be
  // gone.
  EditedObject = nullptr;
  TObjectBaseWnd::SetEditMode(mode);
}

void TBasePaymentDocWnd::LoadControls(bool first) {
  TPaymentDocument* document = GetDocument();
  if (!document) return;
  // Begins the edit once per document; a further load of the same one leaves the editor's state
  // alone. It comes before the table is loaded because the label and the parent boxes read the
  // document's parent. The editor gets OwnObject only when the window itself holds the document.
  if (first && FEditor.Document() != document) FEditor.Begin(document, EditMode == emOwnObject ? &OwnObject : nullptr);
  FTable.Load(*document);
}

// Controls that a window did not create are null and are skipped, so windows with fewer fields can
// share this.
void TBasePaymentDocWnd::UpdateInterface() {
  const TPaymentDocument* document = GetDocument();
  const bool attached = document && document->ParentInvoice();
  for (QWidget* control : {static_cast<QWidget*>(FAttachedToLabel), static_cast<QWidget*>(FPrintWithParentBox),
                           static_cast<QWidget*>(FAmountFromParentBox)})
    if (control) control->setEnabled(attached);
  // The amount and currency are locked only when there is a parent and the box is ticked. A
  // standalone document keeps them editable whatever the box shows.
  const bool own = !attached || !(FAmountFromParentBox && FAmountFromParentBox->isChecked());
  if (FAmountEdit) FAmountEdit->setEnabled(own);
  if (FCurrencyFrame) FCurrencyFrame->SetEnabled(own);
}

void TBasePaymentDocWnd::TakeAmountFromParent() {
  TPaymentDocument* document = GetDocument();
  if (!document || !FAmountFromParentBox || !FAmountFromParentBox->isEnabled()) return;
  const bool fromParent = FAmountFromParentBox->isChecked();
  // Follows the same rule as UpdateInterface, so the fields react to the click at once.
  if (FAmountEdit) FAmountEdit->setEnabled(!fromParent);
  if (FCurrencyFrame) FCurrencyFrame->SetEnabled(!fromParent);
  TPaymentDocumentData* data = document->PaymentData();
  // After unticking, the figures shown stay in the now editable fields as a starting point.
  if (!fromParent || !data) return;
  // The parent's values shown; the box reaches the document only when the controls are stored.
  const bool before = data->AmountFromParent.Value();
  // Amount() and Currency() follow this flag, so it is switched on just while the parent's values
  // are read and then put back. Cancelling the window therefore leaves the document's flag as it
  // was.
  data->AmountFromParent.SetValue(true);
  if (FAmountEdit) FAmountEdit->setText(AmountText(*document));
  if (FCurrencyFrame) FCurrencyFrame->SetCurrencyId(document->Currency());
  data->AmountFromParent.SetValue(before);
}

bool TBasePaymentDocWnd::HasPaymentLink() const { return GetPaymentLink() != 0; }

// 0 stands for no link and is also the answer without a document; HasPaymentLink relies on that.
uint32_t TBasePaymentDocWnd::GetPaymentLink() const {
  const TPaymentDocument* document = GetDocument();
  return document ? tvx::paymentdocs::PaymentLinkOf(*document) : 0;
}

bool TBasePaymentDocWnd::CheckDuplication() { return FEditor.CheckDuplication(); }
void TBasePaymentDocWnd::KeepStoredCopy() {
  FEditor.KeepStoredCopy();
  // A document the window loaded (or an output stored) is what the store holds.
  if (EditMode == emOwnObject || DocumentOutput) KeepStoredImage();
}
void TBasePaymentDocWnd::RestoreStoredCopy() { FEditor.RestoreStoredCopy(); }

bool TBasePaymentDocWnd::ValidateObject(bool strict) {
  TPaymentDocument* document = GetDocument();
  if (!document) return false;
  // The form goes into the document before the check, so the check judges what was typed. The
  // document keeps those values even when the check fails.
  FTable.Store(*document);
  return CheckDocument(strict);
}

bool TBasePaymentDocWnd::SaveObject(bool /*closing*/) {
  TWaitCursor wait;
  // Also guarantees a document for the lines below, since validation fails without one.
  if (!ValidateObject(/*strict=*/true)) return false;
  if (!FEditor.Store()) return false;
  // Read only after the store has succeeded, so a refused store leaves the window's ObjectId
  // unchanged.
  ObjectId = static_cast<int32_t>(GetDocument()->Id());
  return true;
}

// Reports the wrong paper size itself; callers just stop when it returns false.
bool TBasePaymentDocWnd::CheckSlipPaper() {
  if (IsPaperA4()) return true;
  FPrompter.Error("ERRORS", "ErrorSlipPaperSize");
  return false;
}

void TBasePaymentDocWnd::PrintDocument(bool /*saveFirst*/, bool /*reload*/) {
  // What was typed is taken, or refused, before the form goes into the document.
  if (!tvx::kit::WindowTextsTaken(this)) return;
  // Called to bring the typed values into the document. The result is ignored on purpose: a failed
  // lenient check does not stop the print.
  ValidateObject(/*strict=*/false);
  if (!CheckSlipPaper()) return;
  FEditor.OutputMode = true;
  // Cleared so that after the base call it tells whether this very print went out. If not, the
  // earlier value returns: after one successful print, a second that is given up leaves it true,
  // and CloseQuery still sees that there was an output.
  const bool before = std::exchange(DocumentOutput, false);
  TObjectBaseWnd::PrintDocument(/*saveFirst=*/true, /*reload=*/false);
  if (DocumentOutput)
    KeepStoredCopy();
  else
    DocumentOutput = before;
}

// Falls back to PdfFileName when there is no document or the service gives an empty name.
std::string TBasePaymentDocWnd::OutputFileName() const {
  if (const Qmdataspace::TPaymentDocument* document = GetDocument())
    if (std::string name = tvx::docshared::DocumentService().DocumentFileName(*document); !name.empty()) return name;
  return PdfFileName;
}

std::string TBasePaymentDocWnd::PrintJobTitle() const { return tvx::factory::DocumentJobTitle(GetDocument()); }

void TBasePaymentDocWnd::PreviewDocument(bool saveFirst, bool reload) {
  // What was typed is taken, or refused, before the form goes into the document.
  if (!tvx::kit::WindowTextsTaken(this)) return;
  if (!CheckSlipPaper()) return;
  // Unlike printing, a preview leaves DocumentOutput and the stored copy alone here and does not
  // validate the form itself.
  TObjectBaseWnd::PreviewDocument(saveFirst, reload);
}

void TBasePaymentDocWnd::EmailDocument(bool /*saveFirst*/, bool /*reload*/, bool asGraphics, bool sign,
                                       bool sendByEmail) {
  // What was typed is taken, or refused, before the form goes into the document.
  if (!tvx::kit::WindowTextsTaken(this)) return;
  // Comes before the form is stored, so a missing PDF support leaves the document untouched.
  if (!CheckPdfSupport(sendByEmail)) return;
  ValidateObject(/*strict=*/false);
  if (!CheckSlipPaper()) return;
  // Sending needs a document that passes the strict check; saving a PDF gets by with the lenient
  // pass above, whose result is ignored.
  if (sendByEmail && !ValidateObject(/*strict=*/true)) return;
  FEditor.OutputMode = true;
  // The same bookkeeping as in PrintDocument: the flag is cleared to learn whether this output
  // happened, and restored if it did not.
  const bool before = std::exchange(DocumentOutput, false);
  TObjectBaseWnd::EmailDocument(/*saveFirst=*/true, /*reload=*/false, asGraphics, sign, sendByEmail);
  if (DocumentOutput)
    KeepStoredCopy();
  else
    DocumentOutput = before;
}

bool TBasePaymentDocWnd::CloseQuery() {
  if (ModalResult() == mrOk) {
    // An earlier print or PDF may have left output mode on; accepting the window must run without
    // it.
    FEditor.OutputMode = false;
    // Stays false when AcceptChanges throws, so the window remains open with what was typed.
    bool accepted = false;
    RunShowingError([this, &accepted] { accepted = AcceptChanges(); });
    return accepted;
  }
  if (!CancelChanges()) return false;
  // A document already put out was stored on the way, so the caller is told OK even though the
  // user cancelled.
  if (DocumentOutput) SetModalResult(mrOk);
  // Drops the edits made since the last kept copy, which a successful print or PDF renews; values
  // already put out are therefore not undone.
  RestoreStoredCopy();
  return true;
}

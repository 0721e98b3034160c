// The batch print dialogs and the batch progress windows.
#include "ui/print/windows/print_docs_dialogs.h"

#include "core/base/settings.h"
#include "core/markup/generator_helpers.h"
#include "ui/kit/control_events.h"
#include "ui/kit/document_output.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/services.h"
#include "ui/print/pipeline/print_pipeline.h"
#include "ui/print/windows/copy_headers_frames.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace tvx::kit;

// The base dialog builds the range, an empty place for further groups and the buttons, and the
// derived constructors then fill that place through AddGroup. A click on BPrint asks the virtual
// PaperFits and closes the dialog with mrOk if it agrees, after which the choices can be read
// through the getters. The choices live in the controls alone. As the shared windows are kept
// between uses, whatever a FormShow does not reset carries over to the next batch.
TPrintDocumentsDialog::TPrintDocumentsDialog(QWidget* owner, const char* name) : TBaseForm(owner) {
  SetFormDesign(this, name);
  SetBorderStyle(TBorderStyle::bsDialog);
  SetFormPosition(TPosition::poDesktopCenter);
  GBRange = MakeControl<QGroupBox>(this, "GBRange");
  RBAll = MakeControl<QRadioButton>(GBRange, "RBAll");
  RBSelected = MakeControl<QRadioButton>(GBRange, "RBSelected");
  // Set in the constructor and not at each show, so it is the default for the first use only.
  RBSelected->setChecked(true);
  // BPrinter and BPrint carry mrNone because their click handlers decide what happens: the first
  // leaves the dialog open, the second closes it only after the paper check.
  BPrinter = MakeButton(this, this, "BPrinter", mrNone);
  BPrint = MakeButton(this, this, "BPrint", mrNone);
  BCancel = MakeButton(this, this, "BCancel", mrCancel);

  FRangeLayout = new QVBoxLayout(GBRange);
  FRangeLayout->addWidget(RBAll);
  FRangeLayout->addWidget(RBSelected);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addWidget(GBRange);
  // Placed in the dialog while still empty, so that groups added later land between the range and
  // the stretch above the buttons.
  FGroups = new QVBoxLayout;
  FGroups->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(FGroups);
  layout->addStretch(1);
  layout->addLayout(ButtonRow({BPrinter}, {BPrint, BCancel}));
  SetClientSize(330, 150);
  SetDefaultButton(BPrint);
  SetCancelButton(BCancel);
  // The printer chosen is the one the batch prints on; the dialog stays open. Its copies hold for
  // the window the batch prints from, shown under this dialog.
  OnClick(BPrinter, TCommandKind::Acts, [this] { SetUpPrinter(this, CurrentPrinter(), {}, WindowShownOver(this)); });
  OnClick(BPrint, TCommandKind::Outputs, [this] { BPrintClick(); });
}

bool TPrintDocumentsDialog::IsSelectedOnly() const { return RBSelected->isChecked(); }

void TPrintDocumentsDialog::AddGroup(QGroupBox* group) { FGroups->addWidget(group); }

// When the check fails no result is set and the dialog stays open, so the user can choose another
// printer and try again.
void TPrintDocumentsDialog::BPrintClick() {
  if (PaperFits()) SetModalResult(mrOk);
}

// ---- the vindication documents

TPrintVindicationDocumentsWnd::TPrintVindicationDocumentsWnd(QWidget* owner)
    : TPrintVindicationDocumentsWnd(owner, "PrintVindicationDocumentsWnd") {}

// Lets each derived dialog hand its own design name down to the base constructor, which needs it
// before any control is made.
TPrintVindicationDocumentsWnd::TPrintVindicationDocumentsWnd(QWidget* owner, const char* name)
    : TPrintDocumentsDialog(owner, name) {}

TPrintRemindersWnd::TPrintRemindersWnd(QWidget* owner) : TPrintVindicationDocumentsWnd(owner, "PrintRemindersWnd") {}

TPrintInterestNotesWnd::TPrintInterestNotesWnd(QWidget* owner)
    : TPrintVindicationDocumentsWnd(owner, "PrintInterestNotesWnd") {}

namespace {

// The "Nagłówki:" group with its headers frame.
template <class TFrame>
QGroupBox* HeadersGroup(QWidget* parent, TFrame*& frame, const char* frameName) {
  auto* group = MakeControl<QGroupBox>(parent, "GBHeaders");
  // The group is the frame's parent, so Qt deletes the frame along with it.
  frame = new TFrame(group);
  frame->setObjectName(QString::fromLatin1(frameName));
  auto* layout = new QVBoxLayout(group);
  layout->addWidget(frame);
  return group;
}

} // namespace

TPrintAccountingNotesWnd::TPrintAccountingNotesWnd(QWidget* owner)
    : TPrintVindicationDocumentsWnd(owner, "PrintAccountingNotesWnd") {
  // HeadersGroup creates the class that this pointer's type names. Passing the member directly
  // would create a plain TDocumentHeadersFrame, without the OnChange callback, because the member
  // is declared with the base type.
  TAccountingNoteHeadersFrame* frame = nullptr;
  GBHeaders = HeadersGroup(this, frame, "AccountingNoteHeadersFrame");
  AccountingNoteHeadersFrame = frame;
  AddGroup(GBHeaders);
}

int TPrintAccountingNotesWnd::GetHeaders() const { return AccountingNoteHeadersFrame->GetHeaders(); }
void TPrintAccountingNotesWnd::SetHeaders(int headers) { AccountingNoteHeadersFrame->SetHeaders(headers); }

TPrintInventoryDocumentsWnd::TPrintInventoryDocumentsWnd(QWidget* owner)
    : TPrintDocumentsDialog(owner, "PrintInventoryDocumentsWnd") {
  // Here too the local pointer's type selects the frame class, and the base-typed member receives
  // it afterwards.
  TInventoryDocumentHeadersFrame* frame = nullptr;
  GBHeaders = HeadersGroup(this, frame, "InventoryDocumentHeadersFrame");
  InventoryDocumentHeadersFrame = frame;
  AddGroup(GBHeaders);
}

int TPrintInventoryDocumentsWnd::GetHeaders() const { return InventoryDocumentHeadersFrame->GetHeaders(); }
void TPrintInventoryDocumentsWnd::SetHeaders(int headers) { InventoryDocumentHeadersFrame->SetHeaders(headers); }

// ---- payment documents

TPrintPaymentDocsWnd::TPrintPaymentDocsWnd(QWidget* owner) : TPrintDocumentsDialog(owner, "PrintPaymentDocsWnd") {
  GBRemittances = MakeControl<QGroupBox>(this, "GBRemittances");
  CBPrintOnForm = MakeControl<QCheckBox>(GBRemittances, "CBPrintOnForm");
  auto* layout = new QVBoxLayout(GBRemittances);
  layout->addWidget(CBPrintOnForm);
  AddGroup(GBRemittances);
}

bool TPrintPaymentDocsWnd::GetPrintOnForm() const { return CBPrintOnForm->isChecked(); }

// Replaces the tick left from the last use. A change the user makes afterwards is read through
// GetPrintOnForm and is not written back to the settings here.
void TPrintPaymentDocsWnd::FormShow() { CBPrintOnForm->setChecked(Settings().RemittancePrintOnForm()); }

// Reached from the base's BPrintClick, so a false result keeps the dialog open.
bool TPrintPaymentDocsWnd::PaperFits() { return CheckSlipPaperSize(); }

// ---- invoices

TPrintDocsWnd::TPrintDocsWnd(QWidget* owner) : TPrintDocumentsDialog(owner, "PrintDocsWnd") {
  GBCopies = MakeControl<QGroupBox>(this, "GBCopies");
  CopyHeadersFrame = new TCopyHeadersFrame(GBCopies);
  CopyHeadersFrame->setObjectName(QStringLiteral("CopyHeadersFrame"));
  // Repeats the frame's default, and spells out that this dialog offers a copy count.
  CopyHeadersFrame->SetCopyCountVisible(true);
  auto* copies = new QVBoxLayout(GBCopies);
  copies->addWidget(CopyHeadersFrame);
  AddGroup(GBCopies);
  CBNoKP = MakeControl<QCheckBox>(GBRange, "CBNoKP");
  CBNoKW = MakeControl<QCheckBox>(GBRange, "CBNoKW");
  CBNoRemittances = MakeControl<QCheckBox>(GBRange, "CBNoRemittances");
  // The boxes start ticked and FormShow leaves them alone, so a box the user clears stays cleared
  // for the next batch. They are appended below the two range buttons that the base has already
  // placed.
  for (QCheckBox* box : {CBNoKP, CBNoKW, CBNoRemittances}) {
    box->setChecked(true);
    RangeLayout()->addWidget(box);
  }
}

// A ticked box means leaving that kind out, so true from these three getters excludes documents.
bool TPrintDocsWnd::GetIgnoreKP() const { return CBNoKP->isChecked(); }
bool TPrintDocsWnd::GetIgnoreKW() const { return CBNoKW->isChecked(); }
bool TPrintDocsWnd::GetIgnoreRemittances() const { return CBNoRemittances->isChecked(); }
int TPrintDocsWnd::GetCopyHeaders() const { return CopyHeadersFrame->GetCopyHeaders(); }
int TPrintDocsWnd::GetCopyCount() const { return CopyHeadersFrame->GetCopyCount(); }

// The frame guards both values: a mode outside 0 to 6 leaves the row as it was, and a count
// outside 1 to 999 is pulled to the nearer limit. The count is set even when the mode disables its
// field.
void TPrintDocsWnd::FormShow() {
  // A batch starts from the settings' copies, not from those of the batch before.
  CopyHeadersFrame->SetCopyHeaders(Settings().CopyHeaders());
  CopyHeadersFrame->SetCopyCount(Settings().CopyCount());
}

// Differs from the payment dialog in the check it calls, since these documents have their own
// sheet requirement.
bool TPrintDocsWnd::PaperFits() { return CheckInvoicePaperSize(); }

// ---- progress of a batch

TPrintDocsProgressWnd::TPrintDocsProgressWnd(QWidget* owner) : TProgressWnd(owner) {
  SetFormDesign(this, "PrintDocsProgressWnd");
}

TSaveDocsProgressWnd::TSaveDocsProgressWnd(QWidget* owner) : TProgressWnd(owner) {
  SetFormDesign(this, "SaveDocsProgressWnd");
}

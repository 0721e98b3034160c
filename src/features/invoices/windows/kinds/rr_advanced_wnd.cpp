// The further data dialog of the VAT RR invoice.
#include "features/invoices/windows/kinds/rr_advanced_wnd.h"

#include "core/data/basic_document.h"
#include "core/data/basic_invoice.h"
#include "core/data/rr_invoice.h"
#include "features/documents/windows/invoice_mode_frames.h"
#include "features/invoices/windows/kinds/document_window_frames.h"
#include "ui/kit/date_frames.h"
#include "ui/kit/form_builder.h"
#include "ui/print/windows/copy_headers_frames.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qmdataspace;
using namespace tvx::kit;

// The controls are created with the dialog as parent, so Qt deletes them with it and the
// destructor has nothing to free.
TRRAdvancedWnd::TRRAdvancedWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "RRAdvancedWnd");
  SetBorderStyle(TBorderStyle::bsDialog);
  SetFormPosition(TPosition::poDesktopCenter);
  CopyHeadersFrame = new TCopyHeadersFrame(this);
  CopyHeadersFrame->setObjectName(QStringLiteral("CopyHeadersFrame"));
  LPrintedBy = MakeControl<QLabel>(this, "LPrintedBy");
  PrintedByFrame = new TRRPrintedByFrame(this);
  LDuplicate = MakeControl<QLabel>(this, "LDuplicate");
  DuplicateFrame = MakeDateFrame(this, "DuplicateFrame", LDuplicate);
  LInvoiceMode = MakeControl<QLabel>(this, "LInvoiceMode");
  InvoiceModeFrame = new TInvoiceModeFrame(this);
  BOK = MakeButton(this, this, "BOK", mrOk);
  BCancel = MakeButton(this, this, "BCancel", mrCancel);

  auto* form = new QFormLayout;
  form->addRow(CopyHeadersFrame);
  form->addRow(LPrintedBy, PrintedByFrame);
  form->addRow(LDuplicate, DuplicateFrame);
  form->addRow(LInvoiceMode, InvoiceModeFrame);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  // Keeps the dialog at the size its contents ask for. It shrinks when LoadFromDocument hides the
  // duplicate row, and the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addLayout(form);
  layout->addLayout(ButtonRow({}, {BOK, BCancel}));
  SetDefaultButton(BOK);
  SetCancelButton(BCancel);

  CopyHeadersFrame->SetCopyCountVisible(true);
}

TRRAdvancedWnd::~TRRAdvancedWnd() = default;

int TRRAdvancedWnd::Execute(TRRInvoice& document, TCopiesChoice& copies) {
  // Set before loading, because LoadFromDocument and StoreToDocument work on this pointer and do
  // nothing while it is null.
  Document = &document;
  CopyHeadersFrame->SetCopyHeaders(copies.Mode);
  CopyHeadersFrame->SetCopyCount(copies.Count);
  LoadFromDocument();
  const int result = ShowModal();
  if (result == mrOk) {
    // Has to come before the pointer is cleared below. Any result other than mrOk skips this
    // block, leaving both the invoice and the caller's copies as they were.
    StoreToDocument();
    copies = {GetCopyHeaders(), GetCopyCount()};
  }
  Document = nullptr;
  return result;
}

int TRRAdvancedWnd::GetCopyHeaders() const { return CopyHeadersFrame->GetCopyHeaders(); }

int TRRAdvancedWnd::GetCopyCount() const { return CopyHeadersFrame->GetCopyCount(); }

void TRRAdvancedWnd::LoadFromDocument() {
  if (!Document || !Document->Data() || !Document->InvoiceData()) return;
  const TBasicDocumentData& data = *Document->Data();
  PrintedByFrame->SetPrintedBy(data.PrintedBy.Value());
  DuplicateFrame->SetDate(data.DuplicateDate.Value());
  // The dialog shows the duplicate's date but cannot turn the duplicate flag itself on or off, so
  // for an invoice that is not a duplicate the row is hidden.
  const bool duplicate = data.Duplicate.Value();
  DuplicateFrame->setVisible(duplicate);
  LDuplicate->setVisible(duplicate);
  InvoiceModeFrame->SetValue(Document->InvoiceData()->CalcMode.Value());
}

void TRRAdvancedWnd::LoadCopiesFromSettings() {
  // Replaces only the copies shown in the frame and leaves the invoice alone. Execute does not
  // call this, since it starts from the copies its caller passes.
  const TCopiesChoice copies = CopiesFromSettings();
  CopyHeadersFrame->SetCopyHeaders(copies.Mode);
  CopyHeadersFrame->SetCopyCount(copies.Count);
}

void TRRAdvancedWnd::StoreToDocument() {
  if (!Document || !Document->Data() || !Document->InvoiceData()) return;
  TBasicDocumentData& data = *Document->Data();
  data.PrintedBy.SetValue(PrintedByFrame->GetPrintedBy());
  // No row chosen keeps the stored mode.
  const TCalcMode mode = CalcModeOf(InvoiceModeFrame->GetValue());
  // The test relies on icmFromNet being the lowest and icmMixed the highest valid mode. A mode
  // added outside that range would not be stored.
  if (mode >= icmFromNet && mode <= icmMixed) Document->InvoiceData()->CalcMode.SetValue(ToNumber(mode));
  // Without the flag the date row is hidden, so its content is not the user's choice and the
  // stored date stays.
  if (data.Duplicate.Value()) data.DuplicateDate.SetValue(DuplicateFrame->Date());
}

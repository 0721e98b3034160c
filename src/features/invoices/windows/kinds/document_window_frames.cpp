// The margin procedure, VAT RR printed-by and corrected-invoice frames.
#include "features/invoices/windows/kinds/document_window_frames.h"

#include "core/data/basic_invoice.h"
#include "core/data/crt_document.h"
#include "features/documents/windows/document_frames_ports.h"
#include "features/invoices/rules/document_window_rules.h"
#include "ui/kit/control_events.h"
#include "ui/kit/control_texts.h"
#include "ui/kit/date_frames.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_table.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using namespace tvx::invoicewindows;
using tvx::kit::DesignText;
using tvx::kit::MakeControl;
using tvx::kit::MakeDateFrame;
using tvx::kit::MakeDateFrameEx;
using tvx::kit::SetDesignHint;

namespace {

// The frame's one list, its rows the design text of its name in the frame's section.
QComboBox* MakeList(QWidget* frame, const char* name) {
  // The frame itself sits in the tab order so that focusInEvent can run and pass the focus on to
  // the list.
  frame->setFocusPolicy(Qt::TabFocus);
  auto* combo = MakeControl<QComboBox>(frame, name);
  // The list starts on row 0, so a frame that was never loaded still has a definite choice; an
  // empty list stays at index -1.
  combo->setCurrentIndex(0);
  auto* layout = new QHBoxLayout(frame);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(combo);
  return combo;
}

// Passes the focus from the frame to its list. When either is disabled or the list is not visible,
// the focus stays on the frame.
void FocusList(QWidget* frame, QComboBox* combo) {
  if (frame->isEnabled() && combo->isEnabled() && combo->isVisible()) combo->setFocus(Qt::TabFocusReason);
}

} // namespace

TMarginProcedureFrame::TMarginProcedureFrame(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MarginProcedureFrame"));
  CBMargin = MakeList(this, "CBMargin");
  // activated fires only for a pick by the user, not for setCurrentIndex, so SetProcedure can load
  // a stored value without telling FOnProcedureChange. It also fires when the user picks the row
  // already shown, so a call does not prove that the value differs.
  connect(CBMargin, qOverload<int>(&QComboBox::activated), this, [this](int) {
    if (FOnProcedureChange) FOnProcedureChange(this);
  });
}

uint32_t TMarginProcedureFrame::GetProcedure() const { return MarginRowToProcedure(CBMargin->currentIndex()); }

// A value without a row is not remembered: 7 selects row 0, and GetProcedure then returns 0.
void TMarginProcedureFrame::SetProcedure(uint32_t procedure) {
  CBMargin->setCurrentIndex(MarginProcedureToRow(procedure));
}

// The list is switched explicitly too. In Qt a child disabled on its own stays disabled when its
// parent is enabled, so the inherited setEnabled(true) alone would not undo SetEnabled(false).
void TMarginProcedureFrame::SetEnabled(bool enabled) {
  setEnabled(enabled);
  CBMargin->setEnabled(enabled);
}

void TMarginProcedureFrame::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  FocusList(this, CBMargin);
}

TRRPrintedByFrame::TRRPrintedByFrame(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PrintedByFrame"));
  CBRRPrintedBy = MakeList(this, "CBRRPrintedBy");
}

uint32_t TRRPrintedByFrame::GetPrintedBy() const { return PrintedByFromRow(CBRRPrintedBy->currentIndex()); }

// The current row goes in as the fallback for an unknown value: with row 1 selected, 9 leaves row
// 1 and GetPrintedBy still returns 1.
void TRRPrintedByFrame::SetPrintedBy(uint32_t printedBy) {
  CBRRPrintedBy->setCurrentIndex(PrintedByRow(printedBy, CBRRPrintedBy->currentIndex()));
}

void TRRPrintedByFrame::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  FocusList(this, CBRRPrintedBy);
}

TCrtFrame::TCrtFrame(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("CrtFrame"));
  LCISerialNo = MakeControl<QLabel>(this, "LCISerialNo");
  ESerialNo = MakeControl<QLineEdit>(this, "ESerialNo");
  SBSearch = MakeControl<QToolButton>(this, "SBSearch");
  SBSearch->setText(QStringLiteral("..."));
  SetDesignHint(SBSearch, DesignText(this, "SBSearch.Hint"));
  LCIDateOfIssue = MakeControl<QLabel>(this, "LCIDateOfIssue");
  // Each date frame is given its label, so the label has to be made first.
  IssueDateFrame = MakeDateFrame(this, "IssueDateFrame", LCIDateOfIssue);
  LCIDateOfSale = MakeControl<QLabel>(this, "LCIDateOfSale");
  DateOfSaleFrame = MakeDateFrameEx(this, "DateOfSaleFrame", LCIDateOfSale);

  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* number = new QHBoxLayout;
  number->addWidget(ESerialNo, 1);
  number->addWidget(SBSearch);
  layout->addWidget(LCISerialNo, 0, 0);
  layout->addLayout(number, 0, 1);
  layout->addWidget(LCIDateOfIssue, 1, 0);
  layout->addWidget(IssueDateFrame, 1, 1);
  layout->addWidget(LCIDateOfSale, 2, 0);
  layout->addWidget(DateOfSaleFrame, 2, 1);

  IssueDateFrame->OnChange = [this](TTDateFrame*) { IssueDateChanged(); };
  tvx::kit::OnClick(SBSearch, tvx::kit::TCommandKind::Acts, [this] { SBSearchClick(); });
}

// False without a document or its invoice data, which leaves the date of sale open for editing.
bool TCrtFrame::Exempted() const {
  const Qmdataspace::TBasicInvoiceData* part = FDocument ? FDocument->InvoiceData() : nullptr;
  return part && part->Exempted.Value();
}

// Nothing here tracks the document, so this has to run again whenever the document, its exemption
// or FSearchEnabled changes.
void TCrtFrame::UpdateInterface() {
  const TCrtFrameControls controls = CrtFrameControls(FSearchEnabled, Exempted());
  SBSearch->setVisible(controls.SearchVisible);
  LCIDateOfSale->setEnabled(controls.DateOfSaleEnabled);
  DateOfSaleFrame->SetEnabled(controls.DateOfSaleEnabled);
}

void TCrtFrame::SetSearchEnabled(bool enabled) {
  if (enabled == FSearchEnabled) return;
  FSearchEnabled = enabled;
  UpdateInterface();
}

// For an exempt document the new date goes at once into both the date of sale control and the
// correction data; the date of issue itself reaches the document only in StoreToDocument.
// FDocument needs no check of its own below, because Exempted is true only when there is a
// document.
void TCrtFrame::IssueDateChanged() {
  if (!Exempted()) return;
  DateOfSaleFrame->SetDate(IssueDateFrame->Date());
  if (Qmdataspace::TCrtDocumentData* corrected = FDocument->CorrectionData())
    corrected->DateOfSale.SetValue(IssueDateFrame->Date());
}

void TCrtFrame::StoreToDocument() {
  Qmdataspace::TCrtDocumentData* corrected = FDocument ? FDocument->CorrectionData() : nullptr;
  if (!corrected) return;
  // Blanks around the number are dropped, so a number typed as blanks only is stored as empty.
  corrected->SerialNo.SetValue(ESerialNo->text().trimmed().toStdString());
  corrected->DateOfIssue.SetValue(IssueDateFrame->Date());
  corrected->DateOfSale.SetValue(DateOfSaleFrame->Date());
  corrected->ContinuousSale.SetValue(DateOfSaleFrame->Continuous());
}

void TCrtFrame::LoadFromDocument() {
  // Without correction data the fields keep what they showed before.
  const Qmdataspace::TCrtDocumentData* corrected = FDocument ? FDocument->CorrectionData() : nullptr;
  if (corrected) {
    ESerialNo->setText(QString::fromStdString(corrected->SerialNo.Value()));
    IssueDateFrame->SetDate(corrected->DateOfIssue.Value());
    DateOfSaleFrame->SetDate(corrected->DateOfSale.Value());
    DateOfSaleFrame->SetContinuous(corrected->ContinuousSale.Value());
  }
  // Runs even when no fields were loaded, since the exemption is read from the invoice data and
  // not from the correction data.
  UpdateInterface();
}

void TCrtFrame::SBSearchClick() {
  if (!FOnSearch) return;
  const tvx::docshared::TInvoicesPicker& picker = tvx::docshared::InvoicesPicker();
  if (picker) {
    uint32_t kinds = 0;
    // The kinds are combined into one bit mask, so a single call of the picker offers them all.
    for (Qmdataspace::TDocumentKind kind : CrtSearchKinds()) kinds |= DocumentKindBit(kind);
    // An empty result means nothing was picked; FOnSearch is then not called and the document
    // stays as it was.
    if (const std::optional<tvx::docshared::TPickedDocument> picked = picker(kinds))
      FOnSearch(this, picked->Kind, picked->Id);
  }
  // The handler may have changed the document, so the button and the date of sale are set again.
  UpdateInterface();
}

namespace {

// The cast of the control is unchecked, so kCrtConverter may be bound only to a TCrtFrame. An
// object that is not a correcting document gives a null FDocument, which the frame's methods
// accept. The pointer is set first because LoadFromDocument reads it.
void LoadCrtFrame(QWidget& control, TObjectProperty*, TBasicDataObject& object) {
  auto& frame = static_cast<TCrtFrame&>(control);
  frame.FDocument = dynamic_cast<Qmdataspace::TCrtDocument*>(&object);
  frame.LoadFromDocument();
}

// Writes to the document remembered by the last load, not to the object passed in, so a load has
// to come first; without one nothing is stored.
void StoreCrtFrame(QWidget& control, TObjectProperty*, TBasicDataObject&) {
  static_cast<TCrtFrame&>(control).StoreToDocument();
}

} // namespace

const tvx::kit::TFormConverter kCrtConverter{&LoadCrtFrame, &StoreCrtFrame};

// The margin procedure and VAT RR printed-by frames.
#include "docs/invoices/windows/document_window_frames.h"

#include "docs/invoices/windows/document_window_rules.h"
#include "gui/kit/form_builder.h"

#include <QComboBox>
#include <QHBoxLayout>

using namespace tvx::invoicewindows;
using tvx::kit::MakeControl;

namespace {

// Fills the frame with one list without margins and lets the frame take focus by Tab. The order of
// the rows is part of the contract: the callers convert between row index and stored value.
QComboBox* MakeList(QWidget* frame, const char* name, const QStringList& rows) {
  frame->setFocusPolicy(Qt::TabFocus);
  auto* combo = MakeControl<QComboBox>(frame, name);
  combo->addItems(rows);
  auto* layout = new QHBoxLayout(frame);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(combo);
  return combo;
}

// Hands the focus on to the list. If the list is disabled or hidden, the frame keeps the focus.
void FocusList(QWidget* frame, QComboBox* combo) {
  if (frame->isEnabled() && combo->isEnabled() && combo->isVisible()) combo->setFocus(Qt::TabFocusReason);
}

} // namespace

TMarginProcedureFrame::TMarginProcedureFrame(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MarginProcedureFrame"));
  CBMargin = MakeList(this, "CBMargin",
                      {QStringLiteral("marża (do 31-12-2012)"), QStringLiteral("biura podróży"),
                       QStringLiteral("towary używane"), QStringLiteral("dzieła sztuki"),
                       QStringLiteral("przedmioty kolekcjonerskie")});
  // Qt emits activated for a user's choice and not for setCurrentIndex, so SetProcedure does not
  // call back. The callback is tested at each pick and may be set late or left empty.
  connect(CBMargin, qOverload<int>(&QComboBox::activated), this, [this](int) {
    if (FOnProcedureChange) FOnProcedureChange(this);
  });
}

uint32_t TMarginProcedureFrame::GetProcedure() const { return MarginRowToProcedure(CBMargin->currentIndex()); }

void TMarginProcedureFrame::SetProcedure(uint32_t procedure) {
  CBMargin->setCurrentIndex(MarginProcedureToRow(procedure));
}

void TMarginProcedureFrame::SetEnabled(bool enabled) {
  setEnabled(enabled);
  // FocusList tests the list's own state as well as the frame's, so both are switched together.
  CBMargin->setEnabled(enabled);
}

// The base handles the event first; only then does the focus move on to the list.
void TMarginProcedureFrame::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  FocusList(this, CBMargin);
}

TRRPrintedByFrame::TRRPrintedByFrame(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PrintedByFrame"));
  CBRRPrintedBy = MakeList(this, "CBRRPrintedBy", {QStringLiteral("nabywcę"), QStringLiteral("dostawcę")});
}

uint32_t TRRPrintedByFrame::GetPrintedBy() const { return PrintedByFromRow(CBRRPrintedBy->currentIndex()); }

void TRRPrintedByFrame::SetPrintedBy(uint32_t printedBy) {
  // The current row is passed as the fallback: with row 1 selected, a value of 7 leaves row 1
  // selected.
  CBRRPrintedBy->setCurrentIndex(PrintedByRow(printedBy, CBRRPrintedBy->currentIndex()));
}

void TRRPrintedByFrame::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  FocusList(this, CBRRPrintedBy);
}

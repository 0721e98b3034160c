// The payment terms, timing and mode frames.
#include "features/documents/windows/payment_frames.h"

#include "core/base/locale_conv.h"
#include "core/data/payment_terms.h"
#include "core/translation/translation.h"
#include "features/documents/rules/payment_rules.h"
#include "ui/kit/date_frames.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_table.h"
#include "ui/kit/spin_box.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

using namespace Qmdataspace;
using namespace tvx::docshared;
using namespace tvx::kit;

namespace {

// Builds the controls for choosing how and when a document is paid, and moves the choice between
// them and a payment terms object. The timing frame is one combo whose first row also displays a
// fixed due date; the terms frame joins it with the mode combo, a counter and a date frame, and
// ArrangeControls shows those that fit the current mode and timing. LoadTerms fills the controls
// and StoreTerms writes them back, except for the date, which is written as soon as it changes.
QComboBox* MakePaymentModeCombo(QWidget* parent) {
  auto* combo = MakeControl<QComboBox>(parent, "CBPaymentMode");
  combo->setCurrentIndex(0);
  combo->setMaxVisibleItems(12);
  return combo;
}

// The frames take tab focus themselves and pass it on to their combo here; with a disabled or
// hidden combo the focus stays on the frame.
void FocusComboOf(QWidget* frame, QComboBox* combo) {
  if (frame->isEnabled() && combo->isEnabled() && combo->isVisible()) combo->setFocus();
}

// The first row's own text: the language's, else the design text.
QString FixedDateRowText() {
  constexpr const char* kSection = "PAYMENTTIMINGFRAME";
  const std::string text = GTL_GetListItem(kSection, "CBPaymentTiming", 0);
  if (!text.empty()) return QString::fromStdString(text);
  // value(0) gives an empty string when the design list is empty, where plain indexing would be
  // out of range.
  return SplitTextList(DesignText(kSection, "CBPaymentTiming")).value(0);
}

// A gap is a widget and not layout spacing so that it can be hidden together with its neighbour.
QWidget* MakeGap(QWidget* parent) {
  auto* gap = new QWidget(parent);
  gap->setFixedHeight(1);
  return gap;
}

} // namespace

TPaymentTimingFrame::TPaymentTimingFrame(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PaymentTimingFrame"));
  setFocusPolicy(Qt::TabFocus);
  CBPaymentTiming = MakeControl<QComboBox>(this, "CBPaymentTiming");
  CBPaymentTiming->setCurrentIndex(0);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(CBPaymentTiming);
  // Qt emits activated only for a choice by the user, so SetTimingMode and SetDate do not call
  // OnChange.
  connect(CBPaymentTiming, &QComboBox::activated, this, [this] {
    if (OnChange) OnChange(this);
  });
}

uint32_t TPaymentTimingFrame::GetTimingMode() const { return TimingModeOfRow(CBPaymentTiming->currentIndex()); }

void TPaymentTimingFrame::SetTimingMode(uint32_t mode) {
  // The mode serves directly as the row number; one at or beyond kTimingRows is ignored and the
  // selection stays.
  if (mode < static_cast<uint32_t>(kTimingRows)) CBPaymentTiming->setCurrentIndex(static_cast<int>(mode));
}

void TPaymentTimingFrame::SetDate(TDateTime date) {
  FDate = date;
  const int selected = CBPaymentTiming->currentIndex();
  // Row 0 shows the date itself once there is one and returns to its own text for EmptyDate. The
  // selected row is kept across the change.
  const QString text = date == EmptyDate ? FixedDateRowText() : QString::fromStdString(DateToStrRegional(date));
  CBPaymentTiming->setItemText(0, text);
  CBPaymentTiming->setCurrentIndex(selected);
}

void TPaymentTimingFrame::SetEnabled(bool enabled) {
  setEnabled(enabled);
  // The combo's own flag is set as well, because enabling a parent does not re-enable a child that
  // was disabled explicitly.
  CBPaymentTiming->setEnabled(enabled);
}

void TPaymentTimingFrame::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  FocusComboOf(this, CBPaymentTiming);
}

TPaymentTermsFrame::TPaymentTermsFrame(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PaymentTermsFrame"));
  setFocusPolicy(Qt::TabFocus);
  LPaymentType = MakeControl<QLabel>(this, "LPaymentType");
  LPaymentTiming = MakeControl<QLabel>(this, "LPaymentTiming");
  CBPaymentMode = MakePaymentModeCombo(this);
  FTimingBox = new QWidget(this);
  UDPaymentTimingCounter = MakeSpinBox(FTimingBox, "UDPaymentTimingCounter");
  // The range is set before any value, and a spin box clamps to it: a stored count of 0 would show
  // as 1.
  UDPaymentTimingCounter->setRange(1, 10000);
  UDPaymentTimingCounter->setValue(1);
  UDPaymentTimingCounter->findChild<QLineEdit*>()->setObjectName(QStringLiteral("EPaymentTimingCounter"));
  PaymentTimingFrame = new TPaymentTimingFrame(FTimingBox);
  PaymentMaturityFrame = MakeDateFrame(FTimingBox, "PaymentMaturityFrame", LPaymentTiming);
  FCounterUnitGap = MakeGap(FTimingBox);
  FUnitCalendarGap = MakeGap(FTimingBox);
  // Both gap widths are derived from the real width of the calendar button, so the date frame must
  // exist by now.
  const int calendarButton = PaymentMaturityFrame->BChange->width();
  FCounterUnitGap->setFixedWidth(CounterUnitGap(calendarButton));
  FUnitCalendarGap->setFixedWidth(UnitCalendarGap(calendarButton));

  auto* timing = new QHBoxLayout(FTimingBox);
  timing->setContentsMargins(0, 0, 0, 0);
  timing->setSpacing(0);
  timing->addWidget(UDPaymentTimingCounter);
  timing->addWidget(FCounterUnitGap);
  // The timing combo takes all the spare width; with the spacing at 0, the gap widgets are the
  // only distance between the controls.
  timing->addWidget(PaymentTimingFrame, 1);
  timing->addWidget(FUnitCalendarGap);
  timing->addWidget(PaymentMaturityFrame);

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(LPaymentType, 0, 0);
  grid->addWidget(LPaymentTiming, 0, 1);
  grid->addWidget(CBPaymentMode, 1, 0);
  grid->addWidget(FTimingBox, 1, 1);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);

  PaymentTimingFrame->OnChange = [this](TPaymentTimingFrame* sender) { PaymentTimingChanged(sender); };
  connect(CBPaymentMode, &QComboBox::activated, this, [this] { CBPaymentModeSelect(); });
  PaymentMaturityFrame->OnChange = [this](TTDateFrame*) { DueDateChanged(); };
  ArrangeControls();
}

void TPaymentTermsFrame::ArrangeControls() {
  const TPaymentTermsLayout layout = PaymentTermsLayout(GetPaymentMode(), PaymentTimingFrame->GetTimingMode());
  // The cast is unchecked: the constructor installs the grid before its first call here, and the
  // layout must remain a QGridLayout.
  auto* grid = static_cast<QGridLayout*>(this->layout());
  // With a stretch of 0 the second column gives its spare width to the mode combo; with 1 both
  // columns share it equally.
  grid->setColumnStretch(1, layout.LongModeCombo ? 0 : 1);
  LPaymentTiming->setVisible(layout.TimingShown);
  FTimingBox->setVisible(layout.TimingShown);
  PaymentTimingFrame->setVisible(layout.TimingShown);
  UDPaymentTimingCounter->setVisible(layout.CounterShown);
  // Each gap follows the control it belongs to, so a hidden counter or calendar leaves no empty
  // strip.
  FCounterUnitGap->setVisible(layout.CounterShown);
  PaymentMaturityFrame->setVisible(layout.CalendarShown);
  FUnitCalendarGap->setVisible(layout.CalendarShown);
}

void TPaymentTermsFrame::PaymentTimingChanged(TPaymentTimingFrame*) {
  ArrangeControls();
  if (OnPaymentTimingChange) OnPaymentTimingChange(this);
}

uint32_t TPaymentTermsFrame::GetPaymentMode() const { return PaymentModeOfRow(CBPaymentMode->currentIndex()); }

void TPaymentTermsFrame::SetPaymentMode(uint32_t mode) {
  const int row = RowOfPaymentMode(mode);
  // A mode without a row gives a negative number, and the combo then keeps its selection.
  if (row >= 0) CBPaymentMode->setCurrentIndex(row);
}

// Read-only is held solely in the mode combo's enabled state; the timing controls are not touched.
// isEnabled also takes the parents into account, so a disabled frame reads as read-only.
bool TPaymentTermsFrame::GetReadOnly() const { return !CBPaymentMode->isEnabled(); }

void TPaymentTermsFrame::SetReadOnly(bool readOnly) { CBPaymentMode->setEnabled(!readOnly); }

void TPaymentTermsFrame::LoadTerms() {
  if (!PaymentTerms) return;
  SetPaymentMode(PaymentTerms->Mode.Value());
  UDPaymentTimingCounter->setValue(PaymentTerms->Count.Value());
  PaymentTimingFrame->SetTimingMode(PaymentTerms->TimingMode.Value());
  PaymentTimingFrame->SetDate(PaymentTerms->Date.Value());
  PaymentMaturityFrame->SetDate(PaymentTerms->Date.Value());
  // Setting a combo from code emits no activated, so the visible controls have to be matched to
  // the loaded terms here.
  ArrangeControls();
}

void TPaymentTermsFrame::StoreTerms() {
  if (!PaymentTerms) return;
  // The date is not among the values stored below, as DueDateChanged writes it. The typed date is
  // taken first because that handler also switches the timing mode to 0, which is read afterwards.
  PaymentMaturityFrame->TakeTypedDate();
  PaymentTerms->Mode.SetValue(GetPaymentMode());
  PaymentTerms->Count.SetValue(UDPaymentTimingCounter->value());
  PaymentTerms->TimingMode.SetValue(PaymentTimingFrame->GetTimingMode());
}

void TPaymentTermsFrame::CBPaymentModeSelect() {
  ArrangeControls();
  if (OnPaymentModeChange) OnPaymentModeChange(this);
}

void TPaymentTermsFrame::DueDateChanged() {
  if (!PaymentTerms) return;
  PaymentTerms->Date.SetValue(PaymentMaturityFrame->Date());
  PaymentTimingFrame->SetDate(PaymentTerms->Date.Value());
  // A chosen date means the fixed-date row, whatever timing was selected before; the terms' own
  // TimingMode follows only in StoreTerms.
  PaymentTimingFrame->SetTimingMode(0);
}

void TPaymentTermsFrame::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  FocusComboOf(this, CBPaymentMode);
}

TPaymentModeFrame::TPaymentModeFrame(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PaymentModeFrame"));
  setFocusPolicy(Qt::TabFocus);
  CBPaymentMode = MakePaymentModeCombo(this);
  CBPaymentMode->setCurrentIndex(0);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(CBPaymentMode);
  // Only the user's choice reaches OnChange; SetPaymentMode stays silent.
  connect(CBPaymentMode, &QComboBox::activated, this, [this] {
    if (OnChange) OnChange(this);
  });
}

uint32_t TPaymentModeFrame::GetPaymentMode() const { return PaymentModeOfRow(CBPaymentMode->currentIndex()); }

void TPaymentModeFrame::SetPaymentMode(uint32_t mode) {
  const int row = RowOfPaymentMode(mode);
  if (row >= 0) CBPaymentMode->setCurrentIndex(row);
}

void TPaymentModeFrame::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  FocusComboOf(this, CBPaymentMode);
}

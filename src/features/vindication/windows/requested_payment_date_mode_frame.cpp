// The payment-date-mode frame.
#include "features/vindication/windows/requested_payment_date_mode_frame.h"

#include "core/data/reminder.h"
#include "features/vindication/rules/reminder_rules.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"

#include <QComboBox>
#include <QHBoxLayout>

using namespace Qmdataspace;

using namespace tvx::kit;
using namespace tvx::vindication;

// Wraps one combo box whose item index is turned into a mode, and back, by RequestedModeOfItem and
// ItemOfRequestedMode, so the order of the items is not known here. A user's choice goes from the
// box through the kit's change hook to the frame's own OnChange, and focus given to the frame is
// passed on to the box.
TRequestedPaymentDateModeFrame::TRequestedPaymentDateModeFrame(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("RequestedPaymentDateModeFrame"));
  CBRequestedPaymentDateMode = MakeControl<QComboBox>(this, "CBRequestedPaymentDateMode");
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(CBRequestedPaymentDateMode);
  setFocusPolicy(Qt::StrongFocus);
  // Qualified, because inside the class a plain OnChange means the member.
  tvx::kit::OnChange(CBRequestedPaymentDateMode, [this] {
    if (OnChange) OnChange(*this);
  });
}

uint32_t TRequestedPaymentDateModeFrame::GetMode() const {
  return RequestedModeOfItem(CBRequestedPaymentDateMode->currentIndex());
}

void TRequestedPaymentDateModeFrame::SetMode(uint32_t mode) {
  // The current index goes in as the fallback for a mode without an item.
  CBRequestedPaymentDateMode->setCurrentIndex(ItemOfRequestedMode(mode, CBRequestedPaymentDateMode->currentIndex()));
}

void TRequestedPaymentDateModeFrame::SetEnabled(bool enabled) {
  setEnabled(enabled);
  CBRequestedPaymentDateMode->setEnabled(enabled);
}

void TRequestedPaymentDateModeFrame::focusInEvent(QFocusEvent* event) {
  QFrame::focusInEvent(event);
  if (CBRequestedPaymentDateMode->isEnabled()) CBRequestedPaymentDateMode->setFocus();
}

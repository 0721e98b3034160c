// The fiscal handlers frame and the payment mode frame.
#include "features/fiscal/windows/fiscal_device_frames.h"

#include "core/base/fiscal_registry.h"
#include "core/base/text_lookup.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_table.h"

#include <QComboBox>
#include <QHBoxLayout>

namespace {

// Two combo box frames for the fiscal windows: one picks a registered device handler, the other a
// payment mode. The handlers frame keeps each handler's pointer as its item's data, so filling,
// selecting and reading back all go through that pointer. The payment frame uses the item's index
// as the mode itself, so the order of its texts matters. Both call OnChange for the user's choice
// only, and code that selects an item must refresh its window itself.
constexpr uint32_t kPaymentModes = 7; // 0 skip .. 6 other

// The ";"-separated items of the text.
QStringList Items(const QString& text) {
  // Only empty items at the end are dropped: "a;;b;;" gives "a", "" and "b", so an empty item in
  // the middle keeps its place and the later indexes stay right.
  QStringList items = text.split(QLatin1Char(';'));
  while (!items.isEmpty() && items.last().isEmpty()) items.removeLast();
  return items;
}

} // namespace

TFiscalDeviceHandlersFrame::TFiscalDeviceHandlersFrame(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("ProtocolsFrame"));
  CBDevices = tvx::kit::MakeControl<QComboBox>(this, "CBDevices");
  CBDevices->setMinimumContentsLength(24);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(CBDevices);
  // The activated signal comes from the user's choice, not from setCurrentIndex, so FillHandlers
  // and SelectHandler never reach OnChange.
  connect(CBDevices, QOverload<int>::of(&QComboBox::activated), this, [this](int) {
    if (OnChange) OnChange(this);
  });
}

TFiscalDeviceHandler* TFiscalDeviceHandlersFrame::GetSelectedHandler() const {
  if (CBDevices->currentIndex() < 0) return nullptr;
  // The pointer must come back as the type it was stored from, TFiscalDeviceHandler*, since void*
  // carries no type. The item doesn't own the handler, so the list has to be refilled when the
  // registry's handlers are replaced.
  return static_cast<TFiscalDeviceHandler*>(CBDevices->currentData().value<void*>());
}

void TFiscalDeviceHandlersFrame::SelectHandler(TFiscalDeviceHandler* handler) {
  for (int i = 0; i < CBDevices->count(); ++i)
    if (CBDevices->itemData(i).value<void*>() == handler) {
      CBDevices->setCurrentIndex(i);
      return;
    }
}

void TFiscalDeviceHandlersFrame::FillHandlers() {
  CBDevices->clear();
  TFiscalDevice& device = FiscalDevice();
  for (int32_t i = 0; i < device.GetHandlerCount(); ++i) {
    TFiscalDeviceHandler* handler = device.GetHandlers(i);
    CBDevices->addItem(QString::fromStdString(handler->Name()), QVariant::fromValue(static_cast<void*>(handler)));
  }
  // Qt selects the first item added to an empty combo box; clearing that keeps a handler from
  // looking chosen when none is active.
  CBDevices->setCurrentIndex(-1);
  if (device.ActiveHandler()) SelectHandler(device.ActiveHandler());
}

TFiscalPaymentModeFrame::TFiscalPaymentModeFrame(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("PaymentModeFrame"));
  CBFiscalPaymentMode = tvx::kit::MakeControl<QComboBox>(this, "CBFiscalPaymentMode");
  CBFiscalPaymentMode->setCurrentIndex(0);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(CBFiscalPaymentMode);
  setFocusPolicy(Qt::TabFocus);
  setFocusProxy(CBFiscalPaymentMode);
  connect(CBFiscalPaymentMode, QOverload<int>::of(&QComboBox::activated), this, [this](int) {
    if (OnChange) OnChange(this);
  });
}

void TFiscalPaymentModeFrame::Translate() {
  const std::string text = GTL_LngStr("FISCALPAYMENTMODEFRAME", "CBFiscalPaymentMode");
  const QStringList items = Items(QString::fromStdString(text));
  // A text with the wrong number of items is ignored as a whole: with 6 instead of 7 the old
  // captions stay, rather than some modes getting new names and others not.
  if (static_cast<uint32_t>(items.size()) != kPaymentModes) return;
  const int index = CBFiscalPaymentMode->currentIndex();
  for (int i = 0; i < items.size(); ++i) CBFiscalPaymentMode->setItemText(i, items[i]);
  CBFiscalPaymentMode->setCurrentIndex(index);
}

void TFiscalPaymentModeFrame::SetEnabled(bool enabled) {
  setEnabled(enabled);
  CBFiscalPaymentMode->setEnabled(enabled);
}

uint32_t TFiscalPaymentModeFrame::GetPaymentMode() const {
  const int index = CBFiscalPaymentMode->currentIndex();
  // No selection (-1) reads as 0, the same as the skip item.
  return index >= 1 && index < static_cast<int>(kPaymentModes) ? static_cast<uint32_t>(index) : 0;
}

void TFiscalPaymentModeFrame::SetPaymentMode(uint32_t mode) {
  // Mode 6 selects index 6, while 7 or more falls back to index 0.
  CBFiscalPaymentMode->setCurrentIndex(mode >= 1 && mode < kPaymentModes ? static_cast<int>(mode) : 0);
}

void TFiscalPaymentModeFrame::focusInEvent(QFocusEvent* event) {
  QFrame::focusInEvent(event);
  if (CBFiscalPaymentMode->isEnabled()) CBFiscalPaymentMode->setFocus(Qt::OtherFocusReason);
}

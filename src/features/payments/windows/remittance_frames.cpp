// The transfer forms' choice frames: their items, the values they stand for, the change event.
#include "features/payments/windows/remittance_frames.h"

#include "ui/kit/control_texts.h"
#include "ui/kit/form_table.h"

#include <QEvent>
#include <QSignalBlocker>
#include <QString>
#include <QStringList>
#include <QVBoxLayout>

namespace {

// The settings page that holds the frames: its section lists their items.
constexpr const char* kHostSection = "SETTINGSPAGESLIPS";

// The settings frames' boxes and values.
const TRemittanceChoiceFrame::TChoices kTypeChoices{"RemittanceTypeFrame", "CBRemittanceType", {1, 0}};
// Position and value agree here, while the type and payment mode tables reverse them: there item 0
// stands for 1.
const TRemittanceChoiceFrame::TChoices kPurposeChoices{"RemittancePurposeFrame", "CBRemittancePurpose", {0, 1}};
const TRemittanceChoiceFrame::TChoices kPaymentModeChoices{
    "RemittancePaymentModeFrame", "CBRemittancePaymentMode", {1, 0}};

} // namespace

// The frame keeps a reference to choices, not a copy, so the table must outlive it; the three
// tables above have static storage.
TRemittanceChoiceFrame::TRemittanceChoiceFrame(const TChoices& choices, QWidget* parent)
    : QWidget(parent), FChoices(choices), FCombo(new QComboBox(this)) {
  setObjectName(QString::fromLatin1(choices.FrameName));
  FCombo->setObjectName(QString::fromLatin1(choices.ComboName));
  FCombo->addItems(tvx::kit::SplitTextList(tvx::kit::DesignText(kHostSection, choices.ComboName)));
  // Adding items to an empty combo box selects the first one. Without this reset a new type frame
  // would report 1 before anyone chose.
  FCombo->setCurrentIndex(-1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(FCombo);
  setFocusPolicy(Qt::StrongFocus);
  // Qt emits activated only for a choice made by the user, so SetValue can't reach OnChange.
  connect(FCombo, qOverload<int>(&QComboBox::activated), this, [this] {
    if (OnChange) OnChange(*this);
  });
}

// A 0 is ambiguous: it is also the value of a real item in each table.
uint32_t TRemittanceChoiceFrame::GetValue() const {
  const int item = FCombo->currentIndex();
  return item == 0 || item == 1 ? FChoices.Values[item] : 0;
}

void TRemittanceChoiceFrame::SetValue(uint32_t value) {
  for (int item = 0; item < 2; ++item)
    if (FChoices.Values[item] == value && (value == 0 || value == 1)) {
      const QSignalBlocker block(FCombo);
      FCombo->setCurrentIndex(item);
      return;
    }
}

// Empty pieces keep their place: ";incoming" leaves the first text alone and changes the second,
// and pieces beyond the box's items are dropped.
void TRemittanceChoiceFrame::SetItemTexts(const QString& list) {
  const QStringList items = list.split(QLatin1Char(';'));
  for (int item = 0; item < FCombo->count() && item < items.size(); ++item)
    if (!items[item].isEmpty()) FCombo->setItemText(item, items[item]);
}

void TRemittanceChoiceFrame::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  if (FCombo->isEnabled() && FCombo->isVisible()) FCombo->setFocus();
}

// The base constructor has already made FCombo, so the named member is a second pointer to the
// same box.
TRemittanceTypeFrame::TRemittanceTypeFrame(QWidget* parent)
    : TRemittanceChoiceFrame(kTypeChoices, parent), CBRemittanceType(FCombo) {}

TRemittancePurposeFrame::TRemittancePurposeFrame(QWidget* parent)
    : TRemittanceChoiceFrame(kPurposeChoices, parent), CBRemittancePurpose(FCombo) {}

// Enabling the frame also enables a box that was disabled on its own.
void TRemittancePurposeFrame::changeEvent(QEvent* event) {
  TRemittanceChoiceFrame::changeEvent(event);
  if (event->type() == QEvent::EnabledChange) FCombo->setEnabled(isEnabled());
}

TRemittancePaymentModeFrame::TRemittancePaymentModeFrame(QWidget* parent)
    : TRemittanceChoiceFrame(kPaymentModeChoices, parent), CBRemittancePaymentMode(FCombo) {}

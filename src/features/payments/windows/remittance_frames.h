// The transfer forms' three choices, the direction, the purpose and the payment mode, each a
// frame of one combo box whose items stand for stored values; the settings' transfer forms page
// holds them.
#pragma once

#include <QComboBox>
#include <QWidget>

#include <cstdint>
#include <functional>

class QEvent;
class QFocusEvent;

// A settings choice of the transfer forms in one combo box: two items, each standing for a
// stored value. Entering the frame focuses its box.
class TRemittanceChoiceFrame : public QWidget {
  Q_OBJECT

public:
  struct TChoices {
    const char* FrameName;
    const char* ComboName; // its design items are the host page's of its name
    uint32_t Values[2];    // the value of each item
  };
  TRemittanceChoiceFrame(const TChoices& choices, QWidget* parent);

  // The value of the chosen item; 0 when none is chosen.
  virtual uint32_t GetValue() const;
  // Chooses the item of the value; other values are ignored. Fires nothing.
  virtual void SetValue(uint32_t value);
  // The items' texts from a ";"-list of the host page's language section.
  void SetItemTexts(const QString& list);

  QComboBox* ComboBox() const { return FCombo; }
  // After the user's choice.
  std::function<void(TRemittanceChoiceFrame& sender)> OnChange;

protected:
  void focusInEvent(QFocusEvent* event) override;

  const TChoices& FChoices;
  QComboBox* FCombo;
};

// "wychodzący (własny)" (1, outgoing) and "przychodzący" (0, incoming).
class TRemittanceTypeFrame : public TRemittanceChoiceFrame {
  Q_OBJECT

public:
  explicit TRemittanceTypeFrame(QWidget* parent = nullptr);
  QComboBox* CBRemittanceType;
};

// "dla kontrahenta" (0) and "dla poczty/kuriera" (1); its box is enabled with the frame.
class TRemittancePurposeFrame : public TRemittanceChoiceFrame {
  Q_OBJECT

public:
  explicit TRemittancePurposeFrame(QWidget* parent = nullptr);
  QComboBox* CBRemittancePurpose;

protected:
  void changeEvent(QEvent* event) override;
};

// "przelew" (1, transfer) and "wpłata gotówkowa" (0, cash deposit).
class TRemittancePaymentModeFrame : public TRemittanceChoiceFrame {
  Q_OBJECT

public:
  explicit TRemittancePaymentModeFrame(QWidget* parent = nullptr);
  QComboBox* CBRemittancePaymentMode;
};

// TRequestedPaymentDateModeFrame: whether a counted deadline runs from the document's issue (1) or
// its receipt (2); the mapping between the frame's items and those modes is the reminders' rules'.
#pragma once

#include <QFrame>

#include <cstdint>
#include <functional>

class QComboBox;

class TRequestedPaymentDateModeFrame : public QFrame {
  Q_OBJECT

public:
  explicit TRequestedPaymentDateModeFrame(QWidget* parent = nullptr);

  // 2 for the second item, 1 otherwise (no item chosen included).
  virtual uint32_t GetMode() const;
  // 1 or 2 selects its item; any other value leaves the box. Fires nothing.
  virtual void SetMode(uint32_t mode);
  // The frame and its box together.
  virtual void SetEnabled(bool enabled);

  QComboBox* CBRequestedPaymentDateMode;
  // Fired on the user's choice only.
  std::function<void(TRequestedPaymentDateModeFrame& sender)> OnChange;

protected:
  void focusInEvent(QFocusEvent* event) override;
};

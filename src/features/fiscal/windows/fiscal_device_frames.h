// TFiscalDeviceHandlersFrame: a combo box of the registered fiscal device handlers;
// TFiscalPaymentModeFrame: a combo box of the fiscal payment modes (0 skip, 1 cash ... 6 other).
#pragma once

#include <QFrame>

#include <cstdint>
#include <functional>

class QComboBox;
class TFiscalDeviceHandler;

class TFiscalDeviceHandlersFrame : public QFrame {
  Q_OBJECT

public:
  explicit TFiscalDeviceHandlersFrame(QWidget* parent = nullptr);

  // The handler of the selected item; null when nothing is selected.
  virtual TFiscalDeviceHandler* GetSelectedHandler() const;
  // Selects the first item of the handler; nothing changes when none is.
  virtual void SelectHandler(TFiscalDeviceHandler* handler);
  // One item per registered handler in registration order, the active one selected.
  virtual void FillHandlers();

  // Called when the user selects an item.
  std::function<void(TFiscalDeviceHandlersFrame*)> OnChange;

  QComboBox* CBDevices;
};

class TFiscalPaymentModeFrame : public QFrame {
  Q_OBJECT

public:
  explicit TFiscalPaymentModeFrame(QWidget* parent = nullptr);

  // The combo box and the frame together.
  virtual void SetEnabled(bool enabled);
  // The selected index when it is 1..6, else 0.
  virtual uint32_t GetPaymentMode() const;
  // Index 1..6 for the modes 1..6, index 0 for any other.
  virtual void SetPaymentMode(uint32_t mode);
  // The items from the active GUI language.
  void Translate();

  std::function<void(TFiscalPaymentModeFrame*)> OnChange;

  QComboBox* CBFiscalPaymentMode;

protected:
  void focusInEvent(QFocusEvent* event) override;
};

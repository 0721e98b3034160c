// The payment frames: TPaymentTermsFrame (the payment mode and the due date or term of one
// document), TPaymentTimingFrame (the unit of the term) and TPaymentModeFrame (a bare payment
// mode for the settings pages).
#pragma once

#include "core/basics/date_time.h"

#include <QWidget>

#include <cstdint>
#include <functional>

class QComboBox;
class QLabel;
class QSpinBox;
class TTDateFrame;

namespace Qmdataspace {
class TPaymentTerms;
} // namespace Qmdataspace

class TPaymentTimingFrame : public QWidget {
  Q_OBJECT

public:
  explicit TPaymentTimingFrame(QWidget* parent = nullptr);

  // Rows 1..3 give 1..3; row 0 and no row 0.
  virtual uint32_t GetTimingMode() const;
  // Modes 0..3; any other leaves the selection.
  virtual void SetTimingMode(uint32_t mode);
  // Row 0 shows the date as the short date; the empty date gives row 0 its own text back.
  virtual void SetDate(TDateTime date);
  TDateTime Date() const { return FDate; }
  void SetEnabled(bool enabled);

  QComboBox* CBPaymentTiming;
  std::function<void(TPaymentTimingFrame* sender)> OnChange;

protected:
  void focusInEvent(QFocusEvent* event) override;

private:
  TDateTime FDate = EmptyDate;
};

class TPaymentTermsFrame : public QWidget {
  Q_OBJECT

public:
  explicit TPaymentTermsFrame(QWidget* parent = nullptr);

  virtual void ArrangeControls();
  virtual void PaymentTimingChanged(TPaymentTimingFrame* sender);
  // 7 without a row.
  virtual uint32_t GetPaymentMode() const;
  // Modes 0..10; any other leaves the selection. Fires nothing.
  virtual void SetPaymentMode(uint32_t mode);
  virtual bool GetReadOnly() const;
  virtual void SetReadOnly(bool readOnly);
  virtual void LoadTerms();
  // The due date typed and not yet taken first (DueDateChanged).
  virtual void StoreTerms();

  // The terms edited, not owned; set before LoadTerms, StoreTerms or the calendar button.
  Qmdataspace::TPaymentTerms* PaymentTerms = nullptr;
  std::function<void(TPaymentTermsFrame* sender)> OnPaymentModeChange;
  std::function<void(TPaymentTermsFrame* sender)> OnPaymentTimingChange;

  QComboBox* CBPaymentMode;
  QLabel* LPaymentType;
  QLabel* LPaymentTiming;
  TPaymentTimingFrame* PaymentTimingFrame;
  // The counter's edit is EPaymentTimingCounter, its arrows the up-down.
  QSpinBox* UDPaymentTimingCounter;
  // The fixed due date, typed or picked in the calendar by its button.
  TTDateFrame* PaymentMaturityFrame;

protected:
  void focusInEvent(QFocusEvent* event) override;

private:
  void CBPaymentModeSelect();
  // A due date typed or picked: the terms' fixed date, the timing on the fixed date.
  void DueDateChanged();

  QWidget* FTimingBox;
  QWidget* FCounterUnitGap;
  QWidget* FUnitCalendarGap;
};

class TPaymentModeFrame : public QWidget {
  Q_OBJECT

public:
  explicit TPaymentModeFrame(QWidget* parent = nullptr);
  virtual uint32_t GetPaymentMode() const;
  virtual void SetPaymentMode(uint32_t mode);

  QComboBox* CBPaymentMode;
  std::function<void(TPaymentModeFrame* sender)> OnChange;

protected:
  void focusInEvent(QFocusEvent* event) override;
};

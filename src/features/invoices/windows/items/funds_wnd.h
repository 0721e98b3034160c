// TFundsWnd: the deduction of a VAT RR invoice for an agricultural promotion fund; and the fund
// choosers TVatRRFundFrame (with "no deduction", for the settings) and TVatRRFundFrame2 (the
// nine funds, in the window).
#pragma once

#include "ui/kit/base_form.h"

#include <QWidget>

#include <cstdint>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace Qmdataspace {
class TRRInvoice;
} // namespace Qmdataspace

// VatRRFund codes: 0 milk .. 8 fish, 100 no deduction.
inline constexpr uint32_t kVatRRFundCount = 9;
inline constexpr uint32_t kVatRRNoDeduction = 100;
inline constexpr uint32_t kVatRRMilkFund = 0;

class TVatRRFundFrame : public QWidget {
  Q_OBJECT

public:
  explicit TVatRRFundFrame(QWidget* parent = nullptr);
  virtual uint32_t GetFund() const;
  virtual void SetFund(uint32_t fund);
  // The frame and its combo together.
  void SetEnabled(bool enabled);

  QComboBox* CBVatRRFund;
  // The user chose a row.
  std::function<void(TVatRRFundFrame& sender)> FOnSelect;

protected:
  void focusInEvent(QFocusEvent* event) override;
  // The combo's rows after the first fund row.
  explicit TVatRRFundFrame(QWidget* parent, bool withNoDeduction);
};

class TVatRRFundFrame2 : public TVatRRFundFrame {
  Q_OBJECT

public:
  explicit TVatRRFundFrame2(QWidget* parent = nullptr);
  uint32_t GetFund() const override;
  void SetFund(uint32_t fund) override;
};

class TFundsWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TFundsWnd(QWidget* owner = nullptr);

  virtual void UpdateInterface();
  virtual void FundChanged(TVatRRFundFrame& sender);
  virtual void LoadFromDocument();
  virtual void StoreToDocument();

  // The invoice edited, not owned; null lets it go.
  void SetDocument(Qmdataspace::TRRInvoice* document) { FDocument = document; }
  Qmdataspace::TRRInvoice* Document() const { return FDocument; }

  QCheckBox* CBCompensate;
  TVatRRFundFrame2* FundFrame;
  QLabel* LMethod;
  QRadioButton* RBNetValue;
  QLineEdit* ENetPercent;
  QLabel* LNetPercent;
  QRadioButton* RBMeasUnit;
  QLineEdit* EPerUnitRate;
  QLabel* LPerUnitRate;
  QCheckBox* CBApproximate;
  QPushButton* BOK;
  QPushButton* BCancel;

protected:
  void FormShow() override;

private:
  Qmdataspace::TRRInvoice* FDocument = nullptr;
};

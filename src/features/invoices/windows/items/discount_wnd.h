// TDiscountWnd: the choice of how a document's lines are discounted, with the percentages; and
// TDiscountTypeFrame, the bare choice of a discount type for the settings.
#pragma once

#include "ui/kit/base_form.h"

#include <QWidget>

#include <cstdint>

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace Qmdataspace {
class TBasicDocument;
} // namespace Qmdataspace

// The bits of the discount types a document may choose.
enum TDiscountKindBit : uint8_t {
  dkbCustomer = 1 << 1, // type 1, the customer's discount
  dkbDocument = 1 << 2, // type 2, one discount for every line
  dkbLine = 1 << 3,     // type 3, a discount typed per line
};

class TDiscountWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TDiscountWnd(QWidget* owner = nullptr);

  virtual void UpdateInterface();
  virtual void SetAllowedKinds(uint8_t kinds);
  virtual bool IsCycleTemplate() const;
  virtual uint32_t GetDiscountType() const;
  virtual double GetDocumentDiscount() const;
  virtual void LoadControls();
  virtual void StoreControls();

  // The document edited (an invoice or a goods dispatched note), not owned; null lets it go.
  void SetDocument(Qmdataspace::TBasicDocument* document) { FDocument = document; }
  Qmdataspace::TBasicDocument* Document() const { return FDocument; }
  uint8_t AllowedKinds() const { return FAllowedKinds; }

  QRadioButton* RBCustomer;
  QLineEdit* ECustomer;
  QRadioButton* RBProducts;
  QRadioButton* RBIndividualProducts;
  QRadioButton* RBProductsTotal;
  QLineEdit* EProductsTotal;
  QRadioButton* RBNoDiscounts;
  QPushButton* BOK;
  QPushButton* BCancel;

private:
  Qmdataspace::TBasicDocument* FDocument = nullptr;
  uint8_t FAllowedKinds = dkbCustomer | dkbDocument | dkbLine;
};

class TDiscountTypeFrame : public QWidget {
  Q_OBJECT

public:
  explicit TDiscountTypeFrame(QWidget* parent = nullptr);
  virtual uint32_t GetDiscountType() const;
  // Types 0..3; any other leaves the selection.
  virtual void SetDiscountType(uint32_t type);

  QComboBox* CBDiscountType;
};

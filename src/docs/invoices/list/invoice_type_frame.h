// TInvoiceTypeFrame: the document-kind choice of the invoices list, each row drawn in its kind's
// colour.
#pragma once

#include "base/colors.h"

#include <QWidget>

#include <cstdint>
#include <functional>

class QComboBox;

class TInvoiceTypeFrame : public QWidget {
  Q_OBJECT

public:
  explicit TInvoiceTypeFrame(QWidget* parent = nullptr);

  virtual uint32_t IndexToKind(int row) const;
  virtual uint32_t GetDocumentKind() const;
  // Selects the row of a kind 0..10; any other kind leaves the selection. Fires nothing.
  virtual void SetDocumentKind(uint32_t kind);
  static TColor GetKindColor(uint32_t kind);
  // The rows' texts from the ";"-separated list of the embedding window's language section.
  void SetRowTexts(const QString& list);

  QComboBox* CBInvoiceType;
  std::function<void(TInvoiceTypeFrame& sender)> OnChange;

protected:
  void focusInEvent(QFocusEvent* event) override;

private:
  void CBInvoiceTypeSelect();
};

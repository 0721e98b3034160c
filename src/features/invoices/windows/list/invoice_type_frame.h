// TInvoiceTypeFrame: the document-kind choice of the invoices list, each row drawn in its kind's
// colour.
#pragma once

#include "core/base/colors.h"
#include "core/objects/document_kind.h"

#include <QWidget>

#include <cstdint>
#include <functional>

class QComboBox;

class TInvoiceTypeFrame : public QWidget {
  Q_OBJECT

public:
  explicit TInvoiceTypeFrame(QWidget* parent = nullptr);

  virtual Qmdataspace::TDocumentKind IndexToKind(int row) const;
  virtual Qmdataspace::TDocumentKind GetDocumentKind() const;
  // Selects the row of a kind (dkNone or 1..10); any other kind leaves the selection. Fires nothing.
  virtual void SetDocumentKind(Qmdataspace::TDocumentKind kind);
  static TColor GetKindColor(Qmdataspace::TDocumentKind kind);
  // The rows' texts from the ";"-separated list of the embedding window's language section.
  void SetRowTexts(const QString& list);

  QComboBox* CBInvoiceType;
  std::function<void(TInvoiceTypeFrame& sender)> OnChange;

protected:
  void focusInEvent(QFocusEvent* event) override;

private:
  void CBInvoiceTypeSelect();
};

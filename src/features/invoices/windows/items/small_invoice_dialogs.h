// The small dialogs and frames of the invoice windows: the default document kind choice
// (TDocumentTypeFrame), the remarks dialog of invoices (TInvoiceRemarksWnd) and the payments
// options of the invoice lists (TInvoicesListPaymentsWnd).
#pragma once

#include "core/objects/document_kind.h"
#include "ui/kit/base_form.h"
#include "ui/lists/base/remarks_wnd.h"

#include <QWidget>

#include <cstdint>

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;

class TDocumentTypeFrame : public QWidget {
  Q_OBJECT

public:
  explicit TDocumentTypeFrame(QWidget* parent = nullptr);
  // 0 when no row is chosen.
  virtual Qmdataspace::TDocumentKind GetDocumentKind() const;
  // Kinds 1, 2, 3, 9, 7 and 10; any other leaves the choice.
  virtual void SetDocumentKind(Qmdataspace::TDocumentKind kind);

  QComboBox* CBDocumentType;

protected:
  void focusInEvent(QFocusEvent* event) override;
};

// The phrases of this dialog's dictionary (its kind and tag) are those of invoices.
inline constexpr uint32_t kInvoiceRemarksDictionary = 1;

class TInvoiceRemarksWnd : public TRemarksWnd {
  Q_OBJECT

public:
  explicit TInvoiceRemarksWnd(QWidget* owner = nullptr);
};

class TInvoicesListPaymentsWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TInvoicesListPaymentsWnd(QWidget* owner = nullptr);
  virtual void UpdateControls();

  QCheckBox* CBShowPaymentCol;
  QCheckBox* CBHighlightOverdue;
  // Typed into never: the up-down moves it (its edit is EOverdue).
  QSpinBox* UDOverdue;
  QLabel* LOverdue;
  QLabel* LPaymentInformation;
  QPushButton* BOK;
  QPushButton* BCancel;

protected:
  void FormShow() override;

private:
  void BOKClick();
};

// The program's invoice remarks dialog, when it was made, reads its phrases from the store again
// (a document loaded afresh sees the phrases others added).
void ReloadInvoiceRemarksPhrases();

// Registers the shared dialogs of the invoice windows in the window catalog (TDiscountWnd,
// TFundsWnd, TInvoiceRemarksWnd, TInvoicesListPaymentsWnd).
void RegisterInvoiceDialogs();

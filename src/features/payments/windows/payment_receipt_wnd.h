// TPaymentReceiptWnd: the edit window of a KP (cash in) or KW (cash out) slip: its kind, number
// and issue date, who pays and who receives (picked from the customers), the amount and the
// currency, the title, and the link to its invoice; made from a table of its two groups.
#pragma once

#include "core/objects/document_kind.h"
#include "features/payments/windows/base_payment_doc_wnd.h"

#include <cstdint>
#include <functional>
#include <optional>

class QComboBox;
class QGroupBox;
class QToolButton;
class TSerialNoFrame;
class TTDateFrame;

namespace Qmdataspace {
class TPaymentReceipt;
} // namespace Qmdataspace

class TPaymentReceiptWnd : public TBasePaymentDocWnd {
  Q_OBJECT

public:
  explicit TPaymentReceiptWnd(QWidget* owner = nullptr);
  ~TPaymentReceiptWnd() override;

  Qmdataspace::TPaymentDocument* GetDocument() const override;
  void SetEditMode(int8_t mode) override;
  void LoadControls(bool first) override;
  void UpdateInterface() override;
  void MakeDocumentScript(std::vector<std::string>& lines) override;
  // The slip's sheet of the original and its copy, then a sheet of two copies for every further
  // copy the printer dialog asks for: one original.
  unsigned MakePrintScript(std::vector<std::string>& lines, unsigned printerCopies) override;
  void OnShellLoaded() override;

  // The kind box's choice: the parties exchanged, the kind and the number follow.
  void CBDocTypeSelect();
  // Picks the payer (KP only) or the payee (KW only) from the customers.
  void SBRemitterClick();
  void SBRecipientClick();

  QGroupBox* GBTransaction = nullptr;
  QLabel* LRemitter = nullptr;
  QLineEdit* ERemitter = nullptr;
  QToolButton* SBRemitter = nullptr;
  QLabel* LRecipient = nullptr;
  QLineEdit* ERecipient = nullptr;
  QToolButton* SBRecipient = nullptr;
  QLabel* LAmount = nullptr;
  QLineEdit* EAmount = nullptr;
  QCheckBox* CBAmountFromParent = nullptr;
  QLabel* LCurrency = nullptr;
  TCurrencyFrame* CurrencyFrame = nullptr;
  QLabel* LAgreement = nullptr;
  QLineEdit* EAgreement = nullptr;
  QGroupBox* GBDocument = nullptr;
  QLabel* LDocType = nullptr;
  QComboBox* CBDocType = nullptr;
  QLabel* LSerialNo = nullptr;
  TSerialNoFrame* SerialNoFrame = nullptr;
  QLabel* LDateOfIssue = nullptr;
  TTDateFrame* IssueDateFrame = nullptr;
  QLabel* LAttachedTo = nullptr;
  QCheckBox* CBPrintWithParent = nullptr;

protected:
  bool CheckDocument(bool strict) override;
  void FormShow() override;
  void ReleaseObject() override;

private:
  void IssueDateChanged();
  void PickParty(QLineEdit* edit);

  Qmdataspace::TPaymentReceipt* FDocument = nullptr;
  Qmdataspace::TDocumentKind FLoadedKind = Qmdataspace::dkNone;
  int FLastDocTypeIndex = -1;
};

// Registers the window's class "TPaymentReceiptWnd" in the window catalog.
void RegisterPaymentReceiptWnd();

// TCrtNoteWnd: the edit window of the correcting note: its number and dates, issuer, addressee,
// the corrected invoice with its seller and purchaser, and the wrong and right wordings over the
// invoice window base. A note has no lines.
#pragma once

#include "docs/invoices/base/invoice_base_wnd.h"
#include "docs/invoices/frames/advanced_invoice_wnd.h"

#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TCrtFrame;
class TCustomerFrame;
class TSerialNoFrame;
class TTDateFrame;

namespace Qmdataspace {
class TCrtNote;
} // namespace Qmdataspace

class TCrtNoteWnd : public TInvoiceBaseWnd {
  Q_OBJECT

public:
  explicit TCrtNoteWnd(QWidget* owner = nullptr);
  ~TCrtNoteWnd() override;

  bool ValidateObject(bool check) override;
  void LoadControls(bool first) override;
  void SetEditMode(int8_t mode) override;
  void AutoSaveDictionaries() override;
  Qmdataspace::TBasicInvoice* GetDocument() override;
  void DocumentStored(uint32_t id) override;

  // The corrected invoice's number and dates, the addressee (its purchaser) and the corrected
  // seller and purchaser taken from the stored invoice of the kind and id.
  virtual void LoadCorrectedInvoice(uint32_t kind, uint32_t id);
  virtual void UpdateInterface();
  // An addressee picked from the dictionary is taken as the corrected invoice's seller.
  virtual void AddresseeChanged();
  virtual void ShowAdvancedOptions();
  // The dialog of the advanced options; the program-wide one unless a test sets another.
  TAdvancedInvoiceWnd* AdvancedWnd = nullptr;

  QGroupBox* GBNote;
  QLabel* LSerialNo;
  TSerialNoFrame* SerialNoFrame;
  QLabel* LDateOfIssue;
  TTDateFrame* IssueDateFrame;
  QLabel* LDuplicate;
  TTDateFrame* DuplicateFrame;
  QPushButton* BAdvanced;
  QGroupBox* GBRecipient;
  TCustomerFrame* RecipientFrame;
  QGroupBox* GBIssuer;
  TIssuerFrame* IssuerFrame;
  QGroupBox* GBCorrection;
  QLabel* LIncorrect;
  QPlainTextEdit* MIncorrect;
  QLabel* LCorrected;
  QPlainTextEdit* MCorrected;
  QGroupBox* GBCorrectedInvoice;
  TCrtFrame* CrtFrame;
  QLabel* LCISellerName;
  QLineEdit* ECISellerName;
  QLabel* LCISellerAddress;
  QPlainTextEdit* MCISellerAddress;
  QLabel* LCISellerNIP;
  QLineEdit* ECISellerNIP;
  QLabel* LCIPurchaserName;
  QLineEdit* ECIPurchaserName;
  QLabel* LCIPurchaserAddress;
  QPlainTextEdit* MCIPurchaserAddress;
  QLabel* LCIPurchaserNIP;
  QLineEdit* ECIPurchaserNIP;

private:
  void IssueDateChanged();
  void ShowCorrectedParties();
  TAdvancedInvoiceWnd& Advanced();

  Qmdataspace::TCrtNote* FDocument = nullptr;
  std::unique_ptr<TAdvancedInvoiceWnd> FOwnAdvanced;
};

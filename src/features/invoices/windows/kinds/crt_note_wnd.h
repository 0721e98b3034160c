// TCrtNoteWnd: the edit window of the correcting note: its number and dates, issuer, addressee,
// the corrected invoice with its seller and purchaser, and the incorrect and corrected content,
// as a document form.
#pragma once

#include "core/objects/document_kind.h"
#include "features/invoices/windows/base/invoice_form_wnd.h"

class QPlainTextEdit;
class TCrtFrame;

namespace Qmdataspace {
class TCrtNote;
} // namespace Qmdataspace

class TCrtNoteWnd : public TInvoiceFormWnd {
  Q_OBJECT

public:
  explicit TCrtNoteWnd(QWidget* owner = nullptr);
  ~TCrtNoteWnd() override;

  void AutoSaveDictionaries() override;
  // The corrected invoice's number and dates, the addressee (its purchaser) and the corrected
  // seller and purchaser taken from the stored invoice of the kind and id.
  virtual void LoadCorrectedInvoice(Qmdataspace::TDocumentKind kind, uint32_t id);
  // An addressee picked from the dictionary is taken as the corrected invoice's seller.
  virtual void AddresseeChanged();

  QGroupBox* GBNote;
  TCustomerFrame* RecipientFrame;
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

protected:
  Qmdataspace::TBasicInvoice* TakeDocument(TBasicDataObject* edited) override;
  void LoadOwnControls(bool first) override;
  void StoreOwnControls(bool check) override;
  bool CheckDocument() override;

private:
  void ShowCorrectedParties();

  Qmdataspace::TCrtNote* FDocument = nullptr;
};

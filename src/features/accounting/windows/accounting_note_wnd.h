// TAccountingNoteWnd: the edit window of an accounting note (kind 17): its number and issue date,
// issuer, recipient, payment terms, debit and credit items with the remarks, the advanced options
// and the payments, the save with its checks and the number clash, and the outputs to the
// printer, the preview, a PDF file (plain or signed) and an e-mail.
#pragma once

#include "core/docrules/rate_age.h"
#include "features/documents/windows/document_output_wnd.h"
#include "ui/kit/document_window_parts.h"
#include "ui/kit/form_table.h"
#include "ui/kit/object_base_wnd.h"
#include "ui/kit/prompter.h"

#include <string>
#include <vector>

class QGroupBox;
class QLabel;
class TAccountingNoteAdvancedWnd;
class TAccountingNotePaymentsWnd;
class TAccountingNoteRecordsFrame;
class TCustomerFrame;
class TIssuerFrame;
class TPaymentTermsFrame;
class TSerialNoFrame;
class TTDateFrame;

namespace Qmdataspace {
class TAccountingNote;
} // namespace Qmdataspace

class TAccountingNoteWnd : public TDocumentOutputWnd {
  Q_OBJECT

public:
  explicit TAccountingNoteWnd(QWidget* owner = nullptr);
  ~TAccountingNoteWnd() override;

  void OnShellLoaded() override;
  // The issue date into the note, and the number proposed again for it.
  virtual void IssueDateChanged();

  // The controls into the note, then (saving) its checks: refusing errors and questions, or,
  // during an output, errors only. The preview checks nothing.
  bool ValidateObject(bool saving) override;
  // The checks, the number clash, the automatic payment of a new note, the store, the replaced
  // notes deleted, the recipient's dictionary copy and the storage file.
  bool SaveObject(bool closing) override;
  void MakeDocumentScript(std::vector<std::string>& lines) override;
  // The note in the advanced options' copies, the printer dialog's copies made as copies.
  unsigned MakePrintScript(std::vector<std::string>& lines, unsigned printerCopies) override;
  void PrintDocument(bool saveFirst, bool reload) override;
  void PreviewDocument(bool saveFirst, bool reload) override;
  void EmailDocument(bool saveFirst, bool reload, bool asGraphics, bool sign, bool sendByEmail) override;
  void LoadControls(bool full) override;

  void ShowAdvanced();
  void ShowPayments();

  Qmdataspace::TAccountingNote* Note() const { return FNote; }
  bool OutputMode() const { return FOutputMode; }
  bool PaymentsEdited() const { return FPaymentsEdited; }

  // The dialogs; the program's unless a test sets others.
  TAccountingNoteAdvancedWnd* AdvancedWnd = nullptr;
  TAccountingNotePaymentsWnd* PaymentsWnd = nullptr;
  TAccountingNoteAdvancedWnd& Advanced();
  TAccountingNotePaymentsWnd& Payments();

  QGroupBox* GBNote = nullptr;
  QLabel* LSerialNo = nullptr;
  TSerialNoFrame* SerialNoFrame = nullptr;
  QLabel* LDateOfIssue = nullptr;
  TTDateFrame* IssueDateFrame = nullptr;
  QPushButton* BAdvanced = nullptr;
  QGroupBox* GBIssuer = nullptr;
  TIssuerFrame* IssuerFrame = nullptr;
  QGroupBox* GBRecipient = nullptr;
  TCustomerFrame* RecipientFrame = nullptr;
  QGroupBox* GBPayment = nullptr;
  TPaymentTermsFrame* PaymentTermsFrame = nullptr;
  QGroupBox* GBRecords = nullptr;
  TAccountingNoteRecordsFrame* AccountingNoteRecordsFrame = nullptr;
  QPushButton* BPayments = nullptr;

protected:
  // The note and the records frame's list of its records forgotten.
  void ReleaseObject() override;
  Qmdataspace::TBasicDocument* MailedDocument() const override;
  bool CloseQuery() override;
  void FormClose(TCloseAction& action) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void AutoSaveRecipient();

  tvx::kit::TFormTable FTable;
  Qmdataspace::TAccountingNote* FNote = nullptr;
  bool FPaymentsEdited = false;
  bool FOutputMode = false;
  // The question on a rate whose date does not fit the note's, asked once for its dates.
  tvx::rules::TRateAgeQuestion FRateAge;
};

// The window and its dialogs in the window catalog.
void RegisterAccountingNoteWnd();

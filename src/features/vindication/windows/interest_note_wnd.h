// TInterestNoteWnd: the edit window of an interest note (kind 16): the number and date, the issuer
// and recipient, the payment terms, the invoices paid late with the interest on them, the texts
// above and below them and the payments received.
#pragma once

#include "features/vindication/windows/vindication_document_base_wnd.h"

class QGroupBox;
class QLabel;
class TInterestNotePaymentsWnd;
class TInterestNoteRecordsFrame;
class TPaymentTermsFrame;
class TTDateFrame;
class TVindicationTextEditorWnd;

namespace Qmdataspace {
class TCustomer;
class TInterestNote;
} // namespace Qmdataspace

// The interest note's text editor: the vindication text editor with its own caption.
class TInterestNoteTextEditorWnd;

class TInterestNoteWnd : public TVindicationDocumentBaseWnd {
  Q_OBJECT

public:
  explicit TInterestNoteWnd(QWidget* owner = nullptr);
  ~TInterestNoteWnd() override;

  bool ValidateObject(bool strict) override;
  void MakeDocumentScript(std::vector<std::string>& lines) override;
  void LoadControls(bool reset) override;
  void ApplyInterestRateToRecords() override;
  void OnShellLoaded() override;

  void UpdateSummary() override;
  virtual void RecordChanged();
  virtual void DocumentRecordsAdded(const Qmdataspace::TCustomer& purchaser);
  virtual void BeforePickDocuments(bool& allow);
  virtual void InitNewRecord(TBasicDataObject* record);
  virtual void RecordsChanged();
  virtual void RestoreDefaultTexts(TVindicationTextEditorWnd& editor);
  void BPaymentsClick();
  void BTextsClick();

  Qmdataspace::TInterestNote* InterestNote() const { return FInterestNote; }
  // The payments window reported a change during this edit.
  bool PaymentsEdited() const { return FPaymentsEdited; }
  // The dialogs; the shared ones unless a test sets others.
  TInterestNotePaymentsWnd* PaymentsWnd = nullptr;
  TVindicationTextEditorWnd* TextEditorWnd = nullptr;

  QGroupBox* GBNote = nullptr;
  QLabel* LIssueDate = nullptr;
  QGroupBox* GBPayment = nullptr;
  TPaymentTermsFrame* PaymentTermsFrame = nullptr;
  QGroupBox* GBRecords = nullptr;
  TInterestNoteRecordsFrame* InterestNoteRecordsFrame = nullptr;
  QPushButton* BPayments = nullptr;

protected:
  void ReleaseObject() override;

private:
  TInterestNotePaymentsWnd& Payments();
  TVindicationTextEditorWnd& TextEditor();

  Qmdataspace::TInterestNote* FInterestNote = nullptr;
  bool FPaymentsEdited = false;
};

// The window and its dialogs in the window catalog.
void RegisterInterestNoteWnd();

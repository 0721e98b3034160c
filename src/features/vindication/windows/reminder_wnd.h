// TReminderWnd: the edit window of a payment reminder (kind 14) or a demand for payment (15): the
// header, issuer and recipient, the demand's requested settlement date, the overdue invoices with
// their summary, and the texts above and below them.
#pragma once

#include "core/objects/document_kind.h"
#include "features/vindication/windows/vindication_document_base_wnd.h"

#include <cstdint>

class QGroupBox;
class QLabel;
class TAppointedDateFrame;
class TReminderRecordsFrame;
class TReminderTextEditorWnd;
class TReminderTypeFrame;
class TRequestedPaymentDateModeFrame;
class TTDateFrame;
class TVindicationTextEditorWnd;

namespace Qmdataspace {
class TCustomer;
class TReminder;
} // namespace Qmdataspace

class TReminderWnd : public TVindicationDocumentBaseWnd {
  Q_OBJECT

public:
  explicit TReminderWnd(QWidget* owner = nullptr);
  ~TReminderWnd() override;

  bool ValidateObject(bool strict) override;
  void MakeDocumentScript(std::vector<std::string>& lines) override;
  void LoadControls(bool rememberKind) override;
  void ApplyInterestRateToRecords() override;
  void OnShellLoaded() override;

  void UpdateSummary() override;
  virtual void ReminderTypeChanged();
  virtual void UpdateInterface();
  virtual void RecordChanged(TObjectsFrame& sender);
  virtual void RecipientFromInvoice(TObjectsFrame& sender, const Qmdataspace::TCustomer& customer);
  virtual void BeforePickInvoices(TObjectsFrame& sender, bool& allow);
  virtual void RecordsChanged(TObjectsFrame& sender);
  virtual void RecordCreated(TObjectsFrame& sender, TBasicDataObject* record);
  virtual void AppointedDateChanged(TAppointedDateFrame& sender);
  virtual void SetDefaultTexts(TVindicationTextEditorWnd& sender);
  void BTextsClick();

  Qmdataspace::TReminder* Reminder() const { return FReminder; }
  Qmdataspace::TDocumentKind OriginalKind() const { return FOriginalKind; }
  // The text editor; the shared one unless a test sets another.
  TReminderTextEditorWnd* TextEditorWnd = nullptr;
  TReminderTextEditorWnd& TextEditor();

  QGroupBox* GBReminder = nullptr;
  QLabel* LReminderType = nullptr;
  TReminderTypeFrame* ReminderTypeFrame = nullptr;
  QLabel* LDateOfIssue = nullptr;
  QGroupBox* GBDebt = nullptr;
  QLabel* LRequestedPaymentDate = nullptr;
  TAppointedDateFrame* RequestedPaymentDateFrame = nullptr;
  TRequestedPaymentDateModeFrame* RequestedPaymentDateModeFrame = nullptr;
  QGroupBox* GBDocuments = nullptr;
  TReminderRecordsFrame* ReminderRecordsFrame = nullptr;

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void ReleaseObject() override;

private:
  Qmdataspace::TReminder* FReminder = nullptr;
  Qmdataspace::TDocumentKind FOriginalKind = Qmdataspace::dkNone;
};

// The window and its dialogs in the window catalog.
void RegisterReminderWnd();

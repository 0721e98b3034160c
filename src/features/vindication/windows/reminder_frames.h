// The frames of the reminder and demand window: TAppointedDateFrame (a fixed date or a period of
// days, weeks or months), TReminderRecordsFrame (the editable overdue invoices with picking,
// moving, deleting, sorting and the remarks) and its remarks dialog TReminderRemarksWnd.
#pragma once

#include "features/documents/windows/records_table.h"
#include "ui/kit/base_form.h"
#include "ui/lists/base/remarks_wnd.h"

#include <QFrame>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QLineEdit;
class QSpinBox;
class TOverdueInvoicesPickWnd;
class TPaymentTimingFrame;
class TTDateFrame;

namespace Qmdataspace {
class TAppointedDate;
class TCustomer;
class TReminder;
class TReminderRecordsList;
} // namespace Qmdataspace

namespace tvx::vindication {
class TVindicationEditor;
} // namespace tvx::vindication

// The phrases dictionary of the reminders' remarks.
inline constexpr uint32_t kReminderRemarksDictionary = 2;

class TAppointedDateFrame : public QFrame {
  Q_OBJECT

public:
  explicit TAppointedDateFrame(QWidget* parent = nullptr);

  virtual void TimingChanged();
  virtual void UpdateLayout();
  // The lowest counter: 0 when allowed, else 1.
  virtual void SetAllowZero(bool allow);
  virtual bool GetAllowZero() const;
  virtual void LoadFromObject();
  // The counter and the timing mode; a fixed date typed or picked is written at once.
  virtual void StoreToObject();
  // A fixed date typed or picked in the calendar: written, and the timing switched to it.
  void FixedDateChanged();

  Qmdataspace::TAppointedDate* FAppointedDate = nullptr; // not owned
  // Fired when the user changes the timing mode (also by the calendar).
  std::function<void(TAppointedDateFrame& sender)> OnChange;

  QSpinBox* UDPaymentTimingCounter;
  QLineEdit* EPaymentTimingCounter; // the counter's edit
  TPaymentTimingFrame* PaymentTimingFrame;
  // The fixed date, typed or picked in the calendar by its button.
  TTDateFrame* PaymentMaturityFrame;

protected:
  void focusInEvent(QFocusEvent* event) override;
};

class TReminderRemarksWnd : public TRemarksWnd {
  Q_OBJECT

public:
  explicit TReminderRemarksWnd(QWidget* owner = nullptr);
};

class TReminderRecordsFrame : public TRecordsFrame {
  Q_OBJECT

public:
  explicit TReminderRecordsFrame(QWidget* parent = nullptr);

  void ObjectToItem(TSmartListItem* item) override;
  bool ItemToObject(TSmartListItem* item, bool strict) override;
  void SetupColumns() override;
  // Only a reminder's records list is taken.
  void SetObjectList(TBasicObjectList* list) override;
  void Reload() override;
  void ArrangeList() override;
  // The overdue invoices picker (still pending), several rows at a time; the picked invoices go
  // through the picking rule (AddPickedInvoices) with the window's editor, each record shown.
  TBasicDataObject* PickFromDictionary() override;

  virtual void UpdateColumnIndexes();
  virtual void MultiCheckChanged();
  // Ascending by a record property or 1231 pending, 1232 delay, 1233 interest; the ticks follow
  // the values.
  virtual void SortRecords(uint32_t key);
  void UpdateButtons() override;
  // A cell's editor has the focus.
  bool IsCellEditing() const;

  void BRemarksClick();
  void BUpClick();
  void BDownClick();
  void BDeleteClick();
  void BSortClick();

  Qmdataspace::TReminderRecordsList* Records() const { return FRecords; }
  Qmdataspace::TReminder* Reminder() const;
  int InterestRateColumn() const { return FInterestRateColumn; }
  int InterestAmountColumn() const { return FInterestAmountColumn; }

  // The picker and the remarks dialog; the program's unless a test sets others.
  TOverdueInvoicesPickWnd* Picker = nullptr;
  TReminderRemarksWnd* RemarksWnd = nullptr;
  // The window's editor, which the picking rule asks (its currency rule and warnings); no pick
  // without it.
  tvx::vindication::TVindicationEditor* Editor = nullptr;
  // Fired with the buyer of each picked invoice.
  std::function<void(TReminderRecordsFrame& sender, const Qmdataspace::TCustomer& customer)> OnInvoiceCustomer;

  QPushButton* BRemarks;
  QPushButton* BUp;
  QPushButton* BDown;
  QPushButton* BDelete;
  QPushButton* BSort;
  QMenu* SortMenu;
  QAction* popDocumentSeqNo;
  QAction* popDocumentDate;
  QAction* popDocumentAmount;
  QAction* popPaidAmount;
  QAction* popPendingAmount;
  QAction* popPaymentMaturity;
  QAction* popDelay;
  QAction* popInterestRate;
  QAction* popInterestAmount;

  // The picker in use (made at the first call).
  TOverdueInvoicesPickWnd* PickerWnd();

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  TReminderRemarksWnd& Remarks();

  Qmdataspace::TReminderRecordsList* FRecords = nullptr;
  int FInterestRateColumn = -1;
  int FInterestAmountColumn = -1;
};

// The frames' dialogs in the kit's door.
void RegisterReminderDialogs();

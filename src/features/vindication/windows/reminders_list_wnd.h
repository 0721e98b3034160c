// TRemindersListWnd: the list of the stored payment reminders and demands for payment with the
// kind, period and recipient filters; new reminders and demands, a clone, and the documents of
// the listed rows printed in a batch that skips the incomplete ones.
#pragma once

#include "core/objects/document_kind.h"
#include "ui/lists/base/document_list_form.h"
#include "ui/lists/base/object_list_base_wnd.h"

#include <cstdint>
#include <memory>
#include <vector>

class QMenu;
class QPushButton;
class TListFilterWnd;
class TListPeriodFilterWnd;
class TPanelPeriodFilterWnd;
class TReminderTypeFrameEx;

namespace Qmdataspace {
class TReminder;
} // namespace Qmdataspace

class TRemindersListWnd : public tvx::lists::TDocumentListWnd<TObjectListBaseWnd> {
  Q_OBJECT

public:
  explicit TRemindersListWnd(QWidget* owner = nullptr);
  ~TRemindersListWnd() override;

  void OnShellLoaded() override;
  void UpdateActions() override;
  void SelectionChanged() override;
  // A new reminder of FNewKind filled for a new document; null when it cannot be.
  TBasicDataObject* GetExternalObject() override;

  // The kind, the period's first and last day; the periods' range from the stored reminders.
  void PrepareQuery() override;
  virtual void UpdateCaption();
  void ANewReminderExecute();
  void ANewDemandExecute();
  void ACloneExecute();
  void APrintDocsExecute();
  void AAdvancedPrintDocsExecute();
  void BNewClick();

  // The ids of the reminders of the selected rows (or of all visible rows), in list order.
  std::vector<uint32_t> ListedIds(bool selectedOnly) const;
  // Prints the reminders of the ids; returns how many were printed.
  int PrintReminders(const std::vector<uint32_t>& ids);
  // The documents the last batch print skipped as incomplete.
  int IncompleteCount() const { return FIncompleteCount; }

  QWidget* InvoiceTypeFilterPanel;
  TReminderTypeFrameEx* DocumentTypeFrame;
  QWidget* PeriodFilterPanel;
  QWidget* CustomerFilterPanel;
  QPushButton* BNew = nullptr;
  QPushButton* BMenu = nullptr;
  QPushButton* BClose = nullptr;
  QMenu* PopupMenu;
  QMenu* PopupNew;
  QMenu* popPrintDocuments;
  QAction* ANewReminder = nullptr;
  QAction* ANewDemand = nullptr;
  QAction* AClone = nullptr;
  QAction* APrintDocs = nullptr;
  QAction* AAdvancedPrintDocs = nullptr;
  Qmdataspace::TDocumentKind FNewKind = Qmdataspace::dkPaymentReminder;
  // The presses of "Menu..." in this run (the second shows the context-menus hint).
  static int FMenuClicks;

private:
  void MakeFilters();
  void MakeMenus();
  void KindChanged();
  void Locate(uint32_t id);

  std::unique_ptr<Qmdataspace::TReminder> FExternalReminder;
  int FIncompleteCount = 0;
};

// The list window of the window manager, null until first opened.
extern TRemindersListWnd* RemindersListWnd;
// Registers the window's class "TRemindersListWnd" in the window catalog.
void RegisterRemindersListWnd();

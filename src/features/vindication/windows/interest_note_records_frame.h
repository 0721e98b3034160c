// TInterestNoteRecordsFrame: the late-paid documents of an interest note, one editable row per
// record (number, dates, amount paid, delay, rate and interest), the late payments of invoices
// picked from the overdue-invoices picker in its paid-late mode, sorting by any column, moving
// and deleting ticked rows, and the note's remarks. TInterestNoteRemarksWnd edits the remarks.
#pragma once

#include "features/documents/windows/records_table.h"
#include "ui/lists/base/remarks_wnd.h"

#include <functional>
#include <string>

class QColor;
class QMenu;

namespace Qmdataspace {
class TCustomer;
class TInterestNote;
class TInterestNoteRecordsList;
} // namespace Qmdataspace

namespace tvx::vindication {
class TVindicationEditor;
} // namespace tvx::vindication

class TInterestNoteRemarksWnd : public TRemarksWnd {
  Q_OBJECT

public:
  explicit TInterestNoteRemarksWnd(QWidget* owner = nullptr);
};

class TInterestNoteRecordsFrame : public TRecordsFrame {
  Q_OBJECT

public:
  using TDocumentRecordsAdded =
      std::function<void(TInterestNoteRecordsFrame& sender, const Qmdataspace::TCustomer& purchaser)>;

  explicit TInterestNoteRecordsFrame(QWidget* parent = nullptr);

  void ObjectToItem(TSmartListItem* item) override;
  bool ItemToObject(TSmartListItem* item, bool flag) override;
  void SetupColumns() override;
  // Only a records list of interest notes is taken.
  void SetObjectList(TBasicObjectList* list) override;
  void Reload() override;
  // The overdue invoices picker (paid late); the picked invoices go through the picking rule
  // (AddPickedInvoicesToNote) with the window's editor, which warns once of the late payments
  // listed already.
  TBasicDataObject* PickFromDictionary() override;

  void UpdateButtons() override;
  virtual void MultiCheckChanged();
  virtual void SortRecords(uint32_t key);

  void BSortClick();
  void BUpClick();
  void BDownClick();
  void BDeleteClick();
  void BRemarksClick();

  Qmdataspace::TInterestNoteRecordsList* FRecords = nullptr; // not owned
  TDocumentRecordsAdded FOnDocumentRecordsAdded;
  // The window's editor, which the picking rule asks (its currency rule and warnings); no pick
  // without it.
  tvx::vindication::TVindicationEditor* Editor = nullptr;

  QPushButton* BSort;
  QPushButton* BUp;
  QPushButton* BDown;
  QPushButton* BDelete;
  QPushButton* BRemarks;
  QMenu* SortMenu;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  Qmdataspace::TInterestNote* Note() const;
};

// Registers "TInterestNoteRemarksWnd" in the kit's door, opened by the note's "BRemarks".
void RegisterInterestNoteRemarksWnd();

// TInterestNoteRecordsFrame: the late-paid documents of an interest note, one editable row per
// record (number, dates, amount paid, delay, rate and interest), the late payments of invoices
// picked from the overdue-invoices picker in its paid-late mode, sorting by any column, moving
// and deleting ticked rows, and the note's remarks. TInterestNoteRemarksWnd edits the remarks.
#pragma once

#include "gui/lists/core/objects_frame.h"
#include "gui/lists/core/remarks_wnd.h"

#include <functional>
#include <string>

class QColor;
class QMenu;

namespace Qmdataspace {
class TCustomer;
class TInterestNote;
class TInterestNoteRecordsList;
} // namespace Qmdataspace

namespace tvx::kit {
class IPrompter;
} // namespace tvx::kit

class TInterestNoteRemarksWnd : public TRemarksWnd {
  Q_OBJECT

public:
  explicit TInterestNoteRemarksWnd(QWidget* owner = nullptr);
};

class TInterestNoteRecordsFrame : public TObjectsFrame {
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
  // The late payments of the picked invoice not listed yet.
  void AfterObjectPicked(TBasicDataObject* picked, std::vector<TBasicDataObject*>& candidates) override;
  void DoObjectChanged(TBasicDataObject* obj, int column) override;
  void DoObjectAdded(TBasicDataObject* obj) override;
  void DoObjectsChanged() override;
  void Reload() override;
  // One warning after the pick names the invoices whose late payments were listed already.
  TBasicDataObject* PickFromDictionary() override;

  virtual void UpdateButtons();
  virtual void MultiCheckChanged();
  virtual void SortRecords(uint32_t key);

  void BSortClick();
  void BUpClick();
  void BDownClick();
  void BDeleteClick();
  void BRemarksClick();

  Qmdataspace::TInterestNoteRecordsList* FRecords = nullptr; // not owned
  TDocumentRecordsAdded FOnDocumentRecordsAdded;
  // The warnings; the kit's boxes unless a test sets another.
  tvx::kit::IPrompter* Prompter = nullptr;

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
  tvx::kit::IPrompter& Prompt() const;

  std::string FSkipped;
};

// The row colour: the check colour for a ticked row, white and a slightly darker white in turn.
QColor InterestRecordRowColor(bool checked, int row);
// Registers "TInterestNoteRemarksWnd" in the window catalog.
void RegisterInterestNoteRemarksWnd();

// TAccountingNoteRecordsFrame: the editable grid of an accounting note's debit and credit items
// (title, debit, credit), with sorting by title, moving and deleting the items (never the last
// one), the note's remarks button and the line that sums the debits and the credits.
#pragma once

#include "features/documents/windows/records_table.h"

class QLabel;
class QPushButton;
class TAccountingNoteRemarksWnd;

namespace Qmdataspace {
class TAccountingNote;
class TAccountingNoteRecordsList;
} // namespace Qmdataspace

namespace tvx {
class IPrompter;
} // namespace tvx

class TAccountingNoteRecordsFrame : public TRecordsFrame {
  Q_OBJECT

public:
  // The grid's columns.
  enum TColumn : int { kTitleColumn = 0, kDebitColumn = 1, kCreditColumn = 2 };

  explicit TAccountingNoteRecordsFrame(QWidget* parent = nullptr);

  void ObjectToItem(TSmartListItem* item) override;
  bool ItemToObject(TSmartListItem* item, bool flag) override;
  void SetupColumns() override;
  // A records list of a note, or none; any other list is refused.
  void SetObjectList(TBasicObjectList* list) override;
  void Reload() override;

  virtual void SortRecords();
  virtual void ListSelectionChanged();
  virtual void ListWantToExit();
  virtual void ListEndEditing();
  virtual void ListWantNewItem();
  // Every row shown again from its record; the row count.
  virtual int RefreshAllItems();
  void UpdateButtons() override;
  // The empty items at the end (a row Tab added and nothing typed into) go, the first item
  // always stays; the rows dropped.
  int DropEmptyLastRecords();
  virtual bool IsListFocused() const;

  void BUpClick();
  void BDownClick();
  void BDeleteClick();
  void BRemarksClick();

  Qmdataspace::TAccountingNoteRecordsList* Records() const { return FRecords; }
  // The note the records belong to, or none.
  Qmdataspace::TAccountingNote* Note() const;
  // The refusals of the frame; the kit's boxes unless set.
  tvx::IPrompter* Prompter = nullptr;
  // The remarks dialog; the program's unless set.
  TAccountingNoteRemarksWnd* RemarksWnd = nullptr;

  QPushButton* BSort;
  QPushButton* BUp;
  QPushButton* BDown;
  QPushButton* BDelete;
  QPushButton* BRemarks;
  QLabel* LAmounts;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  TAccountingNoteRemarksWnd* Remarks();

  Qmdataspace::TAccountingNoteRecordsList* FRecords = nullptr;
};

// TGoodsReceivedNoteRecordsFrame: the goods list of a goods received note: the stock mark, the
// goods, unit and quantity columns, sorting by name, moving and deleting lines, stock-managed
// products added through the products picker, and the note's remarks.
#pragma once

#include "features/documents/windows/records_table.h"

#include <string>

class QPushButton;
class TRemarksWnd;

namespace Qmdataspace {
class TGoodsReceivedNote;
class TGoodsReceivedNoteSimpleRecord;
class TGoodsReceivedNoteSimpleRecordsList;
} // namespace Qmdataspace

namespace tvx {
class IPrompter;
} // namespace tvx

namespace tvx::inventory {

inline constexpr const char* kReceivedRecordsSection = "GOODSRECEIVEDNOTERECORDSFRAME";

// The columns: stock mark, goods, unit, quantity.
enum TReceivedNoteColumn { rncStock = 0, rncProduct = 1, rncUnit = 2, rncQuantity = 3 };

// The order in which the names sort: by the Polish alphabet, letters without regard to case
// first, lower case before upper where only the case differs. True when `a` goes after `b`.
bool SortsAfter(const std::string& a, const std::string& b);

} // namespace tvx::inventory

class TGoodsReceivedNoteRecordsFrame : public TRecordsFrame {
  Q_OBJECT

public:
  explicit TGoodsReceivedNoteRecordsFrame(QWidget* parent = nullptr);
  ~TGoodsReceivedNoteRecordsFrame() override;

  void ObjectToItem(TSmartListItem* item) override;
  bool ItemToObject(TSmartListItem* item, bool flag) override;
  void SetupColumns() override;
  // The quantity column takes what the note's kind takes: a quantity above zero on a note, of
  // either sign on its correction.
  void UpdateQuantityKind();
  // Only a goods received note's lines (or none); any other list is refused.
  void SetObjectList(TBasicObjectList* list) override;
  void Reload() override;

  virtual void SortByName();
  // After a cell's edit: the line takes the texts, its stock link and fiscal data, and shows again.
  virtual void EndEditing();
  void UpdateButtons() override;
  // The grid has the input focus (Esc then ends the edit, not the window).
  virtual bool IsEditing() const;
  virtual void ReloadAfterAccept() { Reload(); }

  void BSortClick() { SortByName(); }
  void BUpClick();
  void BDownClick();
  void BDeleteClick();
  void BRemarksClick();
  void BInventoryClick();

  // The errors of the frame; the kit's boxes unless set.
  void SetPrompter(tvx::IPrompter* prompter) { FPrompter = prompter; }
  Qmdataspace::TGoodsReceivedNoteSimpleRecordsList* Records() const { return FRecords; }
  // The note whose lines are shown, or null.
  Qmdataspace::TGoodsReceivedNote* Note() const;
  // The remarks dialog; the program's unless a test sets another.
  TRemarksWnd* RemarksWnd = nullptr;

  QPushButton* BSort;
  QPushButton* BUp;
  QPushButton* BDown;
  QPushButton* BDelete;
  QPushButton* BInventory;
  QPushButton* BRemarks;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  bool Accepted() const;
  // The cells' backgrounds: editable ones on the window's colour, read-only ones on the buttons',
  // every second line two steps darker. (The stock mark's colour comes with the line's values.)
  void PaintLines();
  tvx::IPrompter& Prompter() const;
  std::string Text(const char* key) const;

  Qmdataspace::TGoodsReceivedNoteSimpleRecordsList* FRecords = nullptr;
  tvx::IPrompter* FPrompter = nullptr;
};

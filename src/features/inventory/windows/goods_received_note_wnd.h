// TGoodsReceivedNoteWnd: the edit window of a goods received note (PZ, kind 20) or its correction
// (PZK, 21): its table of controls, the kind switch, the goods list, the acceptance that adds the
// goods to the stock, the correction made from a picked note and the advanced options.
#pragma once

#include "core/objects/document_kind.h"
#include "features/inventory/windows/inventory_document_base_wnd.h"

#include <cstdint>

class QGroupBox;
class TCustomerFrame;
class TDocumentTemplate;
class TGoodsReceivedNoteAdvancedWnd;
class TGoodsReceivedNoteRecordsFrame;

namespace Qmdataspace {
class TGoodsReceivedNote;
} // namespace Qmdataspace

class TGoodsReceivedNoteWnd : public TInventoryDocumentBaseWnd {
  Q_OBJECT

public:
  explicit TGoodsReceivedNoteWnd(QWidget* owner = nullptr);
  ~TGoodsReceivedNoteWnd() override;

  void CorrectedDocumentPicked() override;
  void AcceptNote() override;
  void ShowAdvanced() override;
  void KindChosen() override;

  bool ValidateObject(bool verbose) override;
  void MakeNoteScript(std::vector<std::string>& lines, const tvx::print::TNoteCopiesChoice& copies) override;
  void LoadControls(bool fresh) override;
  void UpdateInterface() override;
  void AutoSaveCustomerAndProducts() override;
  // A received note has no stock to check before it is accepted.
  bool CheckBeforeAccept() override { return true; }

  Qmdataspace::TGoodsReceivedNote* Note() const { return FNote; }
  // The advanced options dialog; the program's unless a test sets another.
  TGoodsReceivedNoteAdvancedWnd* AdvancedWnd = nullptr;
  TGoodsReceivedNoteAdvancedWnd& Advanced();

  QGroupBox* GBSupplier = nullptr;
  TCustomerFrame* SupplierFrame = nullptr;
  TGoodsReceivedNoteRecordsFrame* RecordsFrame = nullptr;

protected:
  bool GoodsEdited() const override;
  void ArrangeGoods() override;
  TInventoryAdvancedWndBase& NoteAdvanced() override;
  // The note and the grid's list of its goods forgotten.
  void ReleaseObject() override;

private:
  Qmdataspace::TGoodsReceivedNote* FNote = nullptr;
};

// The window in the window catalog.
void RegisterGoodsReceivedNoteWnd();
// The sample note of the layout designer, previewed with the layout (printed when asked).
void ShowGoodsReceivedNoteExample(const TDocumentTemplate& layout);
// The sample note's values.
void FillGoodsReceivedNoteExample(Qmdataspace::TGoodsReceivedNote& note);

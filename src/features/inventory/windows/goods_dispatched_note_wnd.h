// TGoodsDispatchedNoteWnd: the edit window of a goods dispatched note (WZ, kind 18) or its
// correction (WZK, 19): its table of controls, the kind switch, the availability check, the
// acceptance, the correction made from a picked note, the advanced options, and the sale documents
// and fiscal receipt drawn from the note.
#pragma once

#include "core/objects/document_kind.h"
#include "features/inventory/windows/inventory_document_base_wnd.h"

#include <cstdint>

class QGroupBox;
class TCustomerFrame;
class TGoodsDispatchedNoteAdvancedWnd;
class TProductsGridFrame;

namespace Qmdataspace {
class TGoodsDispatchedNote;
} // namespace Qmdataspace

class TGoodsDispatchedNoteWnd : public TInventoryDocumentBaseWnd {
  Q_OBJECT

public:
  explicit TGoodsDispatchedNoteWnd(QWidget* owner = nullptr);
  ~TGoodsDispatchedNoteWnd() override;

  virtual void RecipientChanged();
  // Kind 1, 2, 9 or 7.
  virtual void DrawSaleDocument(Qmdataspace::TDocumentKind kind);
  virtual void DrawFiscalReceipt();
  void CorrectedDocumentPicked() override;
  virtual void VerifyAvailability();
  void AcceptNote() override;
  void ShowAdvanced() override;
  void KindChosen() override;

  bool ValidateObject(bool verbose) override;
  void MakeNoteScript(std::vector<std::string>& lines, const tvx::print::TNoteCopiesChoice& copies) override;
  void LoadControls(bool fresh) override;
  void UpdateInterface() override;
  void AutoSaveCustomerAndProducts() override;
  bool CheckBeforeAccept() override;

  Qmdataspace::TGoodsDispatchedNote* Note() const { return FNote; }
  bool Invoiced() const { return FInvoiced; }
  // The advanced options dialog; the program's unless a test sets another.
  TGoodsDispatchedNoteAdvancedWnd* AdvancedWnd = nullptr;
  TGoodsDispatchedNoteAdvancedWnd& Advanced();

  QGroupBox* GBRecipient = nullptr;
  TCustomerFrame* RecipientFrame = nullptr;
  TProductsGridFrame* ProductsGridFrame = nullptr;
  QPushButton* BVerifyAvailability = nullptr;
  QPushButton* BDrawInvoice = nullptr;
  QMenu* DrawInvoiceMenu = nullptr;
  QAction* popDrawVAT = nullptr;
  QAction* popDrawMP = nullptr;
  QAction* popDrawMargin = nullptr;
  QAction* popDrawReceipt = nullptr;
  QAction* popDrawFiscalReceipt = nullptr;

protected:
  bool GoodsEdited() const override;
  void ArrangeGoods() override;
  TInventoryAdvancedWndBase& NoteAdvanced() override;
  // The note and the grid's list of its goods forgotten.
  void ReleaseObject() override;

private:
  bool Validate(bool verbose);
  bool OpenedFromSaleContext() const;

  Qmdataspace::TGoodsDispatchedNote* FNote = nullptr;
  bool FInvoiced = false;
};

// The window and its dialogs in the window catalog.
void RegisterGoodsDispatchedNoteWnd();
// The sample note of the layout designer, previewed with the layout (printed when asked).
class TDocumentTemplate;
void ShowGoodsDispatchedNoteExample(const TDocumentTemplate& layout);
// The sample note's values.
void FillGoodsDispatchedNoteExample(Qmdataspace::TGoodsDispatchedNote& note);

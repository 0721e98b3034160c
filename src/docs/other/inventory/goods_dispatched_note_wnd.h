// TGoodsDispatchedNoteWnd: the edit window of a goods dispatched note (WZ, kind 18) or its
// correction (WZK, 19): its table of controls, the kind switch, the availability check, the
// acceptance, the correction made from a picked note, the advanced options, and the sale documents
// and fiscal receipt drawn from the note.
#pragma once

#include "docs/other/inventory/inventory_document_base_wnd.h"
#include "gui/kit/core/form_table.h"
#include "objects/document_kind.h"

#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class TCustomerFrame;
class TGoodsDispatchedNoteAdvancedWnd;
class TInventoryCorrectedDocumentFrame;
class TIssuerFrame;
class TProductsGridFrame;
class TSerialNoFrame;
class TTDateFrame;

namespace Qmdataspace {
class TGoodsDispatchedNote;
} // namespace Qmdataspace

class TGoodsDispatchedNoteWnd : public TInventoryDocumentBaseWnd {
  Q_OBJECT

public:
  explicit TGoodsDispatchedNoteWnd(QWidget* owner = nullptr);
  ~TGoodsDispatchedNoteWnd() override;

  virtual Qmdataspace::TDocumentKind GetSelectedKind() const;
  virtual void SetSelectedKind(Qmdataspace::TDocumentKind kind);
  virtual void RecipientChanged();
  virtual void IssueDateChanged();
  // Kind 1, 2, 9 or 7.
  virtual void DrawSaleDocument(Qmdataspace::TDocumentKind kind);
  virtual void DrawFiscalReceipt();
  virtual void CorrectedDocumentPicked();
  virtual void VerifyAvailability();
  virtual void AcceptNote();
  virtual void ShowAdvanced();
  virtual void KindChosen();

  void OnShellLoaded() override;
  bool ValidateObject(bool verbose) override;
  void MakeDocumentScript(std::vector<std::string>& lines) override;
  void LoadControls(bool fresh) override;
  void UpdateInterface() override;
  void AutoSaveCustomerAndProducts() override;
  bool CheckBeforeAccept() override;

  Qmdataspace::TGoodsDispatchedNote* Note() const { return FNote; }
  bool Invoiced() const { return FInvoiced; }
  // The advanced options dialog; the program's unless a test sets another.
  TGoodsDispatchedNoteAdvancedWnd* AdvancedWnd = nullptr;
  TGoodsDispatchedNoteAdvancedWnd& Advanced();

  QGroupBox* GBDocument = nullptr;
  QLabel* LType = nullptr;
  QComboBox* CBType = nullptr;
  QLabel* LDateOfIssue = nullptr;
  TTDateFrame* IssueDateFrame = nullptr;
  QLabel* LSerialNo = nullptr;
  TSerialNoFrame* SerialNoFrame = nullptr;
  QLabel* LCorrectedDocument = nullptr;
  TInventoryCorrectedDocumentFrame* CorrectedDocumentFrame = nullptr;
  QPushButton* BAdvanced = nullptr;
  QGroupBox* GBIssuer = nullptr;
  TIssuerFrame* IssuerFrame = nullptr;
  QGroupBox* GBRecipient = nullptr;
  TCustomerFrame* RecipientFrame = nullptr;
  QCheckBox* CBUndefinedRecipient = nullptr;
  QGroupBox* GBItems = nullptr;
  TProductsGridFrame* ProductsGridFrame = nullptr;
  QPushButton* BVerifyAvailability = nullptr;
  QPushButton* BAccept = nullptr;
  QPushButton* BDrawInvoice = nullptr;
  QMenu* DrawInvoiceMenu = nullptr;
  QAction* popDrawVAT = nullptr;
  QAction* popDrawMP = nullptr;
  QAction* popDrawMargin = nullptr;
  QAction* popDrawReceipt = nullptr;
  QAction* popDrawFiscalReceipt = nullptr;

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  bool Validate(bool verbose);
  bool OpenedFromSaleContext() const;

  tvx::kit::TFormTable FTable;
  Qmdataspace::TGoodsDispatchedNote* FNote = nullptr;
  bool FInvoiced = false;
  Qmdataspace::TDocumentKind FLoadedKind = Qmdataspace::dkNone;
};

// The window and its dialogs in the window catalog.
void RegisterGoodsDispatchedNoteWnd();
// The sample note of the layout designer, previewed with the layout (printed when asked).
class TDocumentTemplate;
void ShowGoodsDispatchedNoteExample(const TDocumentTemplate& layout);
// The sample note's values.
void FillGoodsDispatchedNoteExample(Qmdataspace::TGoodsDispatchedNote& note);

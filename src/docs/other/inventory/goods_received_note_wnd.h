// TGoodsReceivedNoteWnd: the edit window of a goods received note (PZ, kind 20) or its correction
// (PZK, 21): its table of controls, the kind switch, the goods list, the acceptance that adds the
// goods to the stock, the correction made from a picked note and the advanced options.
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
class TDocumentTemplate;
class TGoodsReceivedNoteAdvancedWnd;
class TGoodsReceivedNoteRecordsFrame;
class TInventoryCorrectedDocumentFrame;
class TIssuerFrame;
class TSerialNoFrame;
class TTDateFrame;

namespace Qmdataspace {
class TGoodsReceivedNote;
} // namespace Qmdataspace

class TGoodsReceivedNoteWnd : public TInventoryDocumentBaseWnd {
  Q_OBJECT

public:
  explicit TGoodsReceivedNoteWnd(QWidget* owner = nullptr);
  ~TGoodsReceivedNoteWnd() override;

  virtual Qmdataspace::TDocumentKind GetSelectedKind() const;
  virtual void SetSelectedKind(Qmdataspace::TDocumentKind kind);
  virtual void IssueDateChanged();
  virtual void CorrectedDocumentPicked();
  virtual void AcceptNote();
  virtual void ShowAdvanced();
  virtual void KindChosen();

  void OnShellLoaded() override;
  bool ValidateObject(bool verbose) override;
  void MakeDocumentScript(std::vector<std::string>& lines) override;
  void LoadControls(bool fresh) override;
  void UpdateInterface() override;
  void AutoSaveCustomerAndProducts() override;
  // A received note has no stock to check before it is accepted.
  bool CheckBeforeAccept() override { return true; }

  Qmdataspace::TGoodsReceivedNote* Note() const { return FNote; }
  // The advanced options dialog; the program's unless a test sets another.
  TGoodsReceivedNoteAdvancedWnd* AdvancedWnd = nullptr;
  TGoodsReceivedNoteAdvancedWnd& Advanced();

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
  QGroupBox* GBSupplier = nullptr;
  TCustomerFrame* SupplierFrame = nullptr;
  QCheckBox* CBUndefinedRecipient = nullptr;
  QGroupBox* GBItems = nullptr;
  TGoodsReceivedNoteRecordsFrame* RecordsFrame = nullptr;
  QPushButton* BAccept = nullptr;

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  tvx::kit::TFormTable FTable;
  Qmdataspace::TGoodsReceivedNote* FNote = nullptr;
  Qmdataspace::TDocumentKind FLoadedKind = Qmdataspace::dkNone;
};

// The window in the window catalog.
void RegisterGoodsReceivedNoteWnd();
// The sample note of the layout designer, previewed with the layout (printed when asked).
void ShowGoodsReceivedNoteExample(const TDocumentTemplate& layout);
// The sample note's values.
void FillGoodsReceivedNoteExample(Qmdataspace::TGoodsReceivedNote& note);

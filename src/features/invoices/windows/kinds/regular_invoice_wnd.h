// TRegularInvoiceWnd: the edit window of the regular invoice (VAT, VAT MP, pro forma, internal):
// its header, parties, lines and payment controls as a document form.
#pragma once

#include "core/objects/document_kind.h"
#include "features/invoices/windows/base/invoice_form_wnd.h"

class QComboBox;
class TDateFrameEx;
class TMarginProcedureFrame;

namespace Qmdataspace {
class TSaleDocument;
} // namespace Qmdataspace

class TRegularInvoiceWnd : public TInvoiceFormWnd {
  Q_OBJECT

public:
  explicit TRegularInvoiceWnd(QWidget* owner = nullptr);
  ~TRegularInvoiceWnd() override;

  void AutoSaveDictionaries() override;
  // Where the window was opened from (its opener sets it around a showing).
  bool OpenedFromFiscalWindows = false;
  bool OpenedFromInventoryList = false;

  QPushButton* BFiscalReceipt;
  QLabel* LDocumentType;
  QComboBox* CBInvoiceType;
  QLabel* LMarginProcedure;
  TMarginProcedureFrame* MarginProcedureFrame;
  QLabel* LDateOfSale;
  TDateFrameEx* DateOfSaleFrame;
  QCheckBox* CBUndefinedRecipient;

protected:
  Qmdataspace::TBasicInvoice* TakeDocument(TBasicDataObject* edited) override;
  void BeforeLoad(bool first) override;
  void LinesLoaded(bool first) override;
  void LoadOwnControls(bool first) override;
  void StoreOwnControls(bool check) override;
  bool CheckDocument() override;
  void UpdateOwnInterface() override;
  // An exempt invoice's date of sale and VAT date follow its issue date.
  void OwnIssueDateChanged() override;

private:
  bool IsFiscalRelated() const;
  bool IsMargin() const { return FDocumentClass == kMarginClass; }
  void CBInvoiceTypeSelect();
  void CBSimplifiedClick();
  void CBExemptedClick();
  void CBUndefinedRecipientClick();
  void BFiscalReceiptClick();
  void SaleDateChanged();

  // The class of the edited document: a regular or a margin invoice (none before SetEditMode).
  static constexpr uint8_t kNoClass = 0;
  static constexpr uint8_t kRegularClass = 1;
  static constexpr uint8_t kMarginClass = 2;

  uint8_t FDocumentClass = kNoClass;
  Qmdataspace::TSaleDocument* FDocument = nullptr;
  Qmdataspace::TDocumentKind FLoadedKind = Qmdataspace::dkNone;
  bool FHasFiscalReceipt = false;
};

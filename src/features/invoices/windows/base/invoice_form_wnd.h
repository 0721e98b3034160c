// TInvoiceFormWnd: an invoice-family edit window made of the sections of a document form (the
// header with the number, dates, duplicate date and advanced options; the parties; the items
// grid; the payment terms; the remarks; the buttons of the window base), described by a table of
// rows. The table makes the controls, loads them from the document and stores them back in its
// order; a window adds what is its own through the hooks.
#pragma once

#include "features/documents/windows/document_form_converters.h"
#include "features/invoices/windows/base/invoice_base_wnd.h"
#include "features/invoices/windows/frames/advanced_invoice_wnd.h"
#include "ui/kit/form_table.h"

#include <QSize>

#include <memory>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class TCustomerFrame;
class TPaymentTermsFrame;
class TSerialNoFrame;
class TTDateFrame;

namespace tvx::invoicebase {

// Which of the grid's stock commands the window offers.
enum class TStockCommands : uint8_t {
  None,          // a purchase or a correction moves no stock from here
  Stock,         // accepting stocks and verifying availability
  StockAndNotes, // those and drawing a goods dispatched note
};

// A window's form: its name (also its caption key), object type, the groups of its sections with
// their rows, its client size, the grid's stock commands and whether the number frame takes the
// focus when the window shows.
struct TDocumentForm {
  const char* Name;
  TObjectType ObjectType;
  std::vector<tvx::kit::TFormGroup> Groups;
  QSize ClientSize;
  TStockCommands Stock = TStockCommands::None;
  bool FocusNumber = false;
};

// The converters of the document's own controls and the duplicate rule, as every document window
// has them.
using tvx::docshared::IsDuplicate;
using tvx::docshared::kDateConverter;
using tvx::docshared::kIssuerConverter;
using tvx::docshared::kNumberConverter;
using tvx::docshared::kPaymentTermsConverter;
using tvx::docshared::kPurchaserConverter;

// The rule the delayed ownership row follows: the payment modes that offer it.
bool OffersDelayedOwnership(const TBasicDataObject& document);

} // namespace tvx::invoicebase

class TInvoiceFormWnd : public TInvoiceBaseWnd {
  Q_OBJECT

public:
  explicit TInvoiceFormWnd(QWidget* owner = nullptr);
  ~TInvoiceFormWnd() override;

  // --- the rows of the standard sections, for the windows' tables
  static tvx::kit::TFormRow IssueDateRow();
  static tvx::kit::TFormRow DuplicateRow();
  static tvx::kit::TFormRow SimplifiedRow(tvx::kit::TFormRule rule = {});
  static tvx::kit::TFormRow ExemptedRow(tvx::kit::TFormRule rule = {});
  static tvx::kit::TFormRow AdvancedRow();
  static tvx::kit::TFormRow IssuerRow();
  static tvx::kit::TFormRow PurchaserRow();
  static tvx::kit::TFormRow ItemsRow();
  static tvx::kit::TFormRow DelayedOwnershipRow();
  static tvx::kit::TFormRow PaymentTermsRow();
  static tvx::kit::TFormRow AgreementRow();
  // --- the standard sections: a group captioned by its name; the header (GBInvoice) at the top
  // left, the issuer and the purchaser beside it; the items and the payment below them
  static tvx::kit::TFormGroup Group(tvx::kit::TMakeControl make, const char* name, tvx::kit::TGroupPlace place,
                                    int stretch, std::vector<tvx::kit::TFormRow> rows);
  static tvx::kit::TFormGroup InvoiceGroup(std::vector<tvx::kit::TFormRow> rows);
  static tvx::kit::TFormGroup IssuerGroup();
  static tvx::kit::TFormGroup RecipientGroup();
  static tvx::kit::TFormGroup ItemsGroup(std::vector<tvx::kit::TFormRow> rows = {ItemsRow()});
  static tvx::kit::TFormGroup PaymentGroup(std::vector<tvx::kit::TFormRow> rows);

  Qmdataspace::TBasicInvoice* GetDocument() override { return FFormDocument; }
  void SetEditMode(int8_t mode) override;
  // Fills the controls from the document: the caption, the table's rows, the lines, then the
  // window's own controls and the interface.
  void LoadControls(bool first) override;
  // Stores the controls into the document (the table's rows, the window's own, the lines) and,
  // when checking, asks the window's checks.
  bool ValidateObject(bool check) override;
  void RefreshLines() override;
  void DocumentStored(uint32_t id) override;
  // The table's rules, then the window's own.
  virtual void UpdateInterface();
  // The advanced options dialog; the lines and the issuer's text follow what it changed.
  virtual void ShowAdvancedOptions();
  // The lines follow the price the mode names (by net or by gross).
  virtual void SetCalculationMode(Qmdataspace::TCalcMode mode);

  // The dialog of the advanced options; the program-wide one unless a test sets another.
  TAdvancedInvoiceWnd* AdvancedWnd = nullptr;

  // --- the standard controls; those a window's table does not name stay null
  QGroupBox* GBInvoice = nullptr;
  QLabel* LSerialNo = nullptr;
  TSerialNoFrame* SerialNoFrame = nullptr;
  QLabel* LDateOfIssue = nullptr;
  TTDateFrame* IssueDateFrame = nullptr;
  QLabel* LDuplicate = nullptr;
  TTDateFrame* DuplicateFrame = nullptr;
  QCheckBox* CBSimplified = nullptr;
  QCheckBox* CBExempted = nullptr;
  QPushButton* BAdvanced = nullptr;
  QGroupBox* GBIssuer = nullptr;
  TIssuerFrame* IssuerFrame = nullptr;
  QGroupBox* GBRecipient = nullptr;
  TCustomerFrame* PurchaserFrame = nullptr;
  QGroupBox* GBItems = nullptr;
  TProductsGridFrame* ProductsGridFrame = nullptr;
  QCheckBox* CBDelayedOwnership = nullptr;
  QGroupBox* GBPayment = nullptr;
  QLabel* LAgreement = nullptr;
  QLineEdit* EAgreement = nullptr;
  TPaymentTermsFrame* PaymentTermsFrame = nullptr;

protected:
  // After a language change: the texts that follow the document (the comment button's, the
  // parties' captions) are set again.
  void OnShellLoaded() override;
  // The kind's document pointers and the grid's list of its lines forgotten.
  void ReleaseObject() override;
  // Makes the window from its form (to be called from the window's constructor).
  void BuildForm(const tvx::invoicebase::TDocumentForm& form);
  // The document of the window's class among the edited object, or null.
  virtual Qmdataspace::TBasicInvoice* TakeDocument(TBasicDataObject* edited) = 0;

  // --- hooks of the load, the store and the interface
  // Before the rows load (a first load only clears a source that is gone, say).
  virtual void BeforeLoad(bool /*first*/) {}
  // The lines are in the grid, before it shows them (the stock state of a fresh load).
  virtual void LinesLoaded(bool /*first*/) {}
  virtual void LoadOwnControls(bool /*first*/) {}
  virtual void StoreOwnControls(bool /*check*/) {}
  // The checks of a strict validation.
  virtual bool CheckDocument() { return true; }
  virtual void UpdateOwnInterface() {}
  // The issue date changed (after the document and its number followed it).
  virtual void OwnIssueDateChanged() {}
  // The advanced options dialog of the window, run over the document; its modal result.
  virtual int ExecuteAdvanced();
  // What the advanced options may change that the lines follow.
  struct TAdvancedSnapshot {
    uint32_t Currency;
    uint32_t Territoriality;
    Qmdataspace::TCalcMode CalcMode;
    bool ReverseCharge;
  };
  TAdvancedSnapshot AdvancedSnapshot() const;
  // The dialog closed with OK: the lines follow a changed calculation mode, currency, reverse
  // charge or territoriality.
  virtual void AdvancedChanged(const TAdvancedSnapshot& before);
  // A first load: a source document that no longer exists is forgotten.
  void ClearMissingSource();
  // The document has the parts the window shows.
  virtual bool DocumentComplete() const;

  const tvx::kit::TFormTable& Table() const { return FTable; }
  // The caption follows every load (a document stored elsewhere gets its number), unless unset.
  bool FCaptionOnEveryLoad = true;

private:
  void IssueDateChanged();
  void PaymentTermsChanged();
  void ConnectStockCommands(tvx::invoicebase::TStockCommands commands);

  tvx::kit::TFormTable FTable;
  Qmdataspace::TBasicInvoice* FFormDocument = nullptr;
  std::unique_ptr<TAdvancedInvoiceWnd> FOwnAdvanced;
};

// TBasePaymentDocWnd: the base of the payment documents' edit windows (the cash slip window, the
// transfer form window): the parent of a linked document, the amount and currency taken from it,
// the store on OK with the duplicate numbers and the number question, the snapshot that Cancel
// writes back, and the outputs behind the slip paper check. The rules live in TPaymentDocEditor.
#pragma once

#include "core/objects/object_requests.h"
#include "core/objects/property_ids.h"
#include "features/payments/rules/payment_doc_editor.h"
#include "ui/kit/document_window_parts.h"
#include "ui/kit/form_table.h"
#include "ui/kit/object_base_wnd.h"
#include "ui/kit/prompter.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>

class QAction;
class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;
class TCurrencyFrame;

namespace Qmdataspace {
class TPaymentDocument;
} // namespace Qmdataspace

class TBasePaymentDocWnd : public TObjectBaseWnd {
  Q_OBJECT

public:
  explicit TBasePaymentDocWnd(QWidget* owner = nullptr);
  ~TBasePaymentDocWnd() override;

  // The edited document of the subclass's class; null outside an edit.
  virtual Qmdataspace::TPaymentDocument* GetDocument() const = 0;
  // Enables the parent's controls and the amount; subclasses add their own.
  virtual void UpdateInterface();
  // The amount box and the currency follow the amount-from-parent box.
  virtual void TakeAmountFromParent();
  virtual bool HasPaymentLink() const;
  virtual uint32_t GetPaymentLink() const;
  virtual bool CheckDuplication();
  virtual void KeepStoredCopy();
  virtual void RestoreStoredCopy();

  // Ends the previous edit (the parent found for it is freed), then the base's.
  void SetEditMode(int8_t mode) override;
  // A first load of a linked document opened alone finds and attaches its parent.
  void LoadControls(bool first) override;
  // The controls into the document; the subclass's checks when strict.
  bool ValidateObject(bool strict) override;
  bool SaveObject(bool closing) override;
  void PrintDocument(bool saveFirst, bool reload) override;
  void PreviewDocument(bool saveFirst, bool reload) override;
  void EmailDocument(bool saveFirst, bool reload, bool asGraphics, bool sign, bool sendByEmail) override;
  // The edited slip's file name (its number and its party's NIP).
  std::string OutputFileName() const override;
  // The edited slip's kind and number.
  std::string PrintJobTitle() const override;

  bool ConfirmOrFail(bool strict, const std::string& section, const std::string& prompt, const std::string& error) {
    return FEditor.ConfirmOrFail(strict, section, prompt, error);
  }
  // The questions and errors of the window; the kit's boxes unless a test sets another.
  void SetPrompter(tvx::IPrompter* prompter) { FPrompter.Target = prompter; }
  tvx::IPrompter& Prompter() { return FPrompter; }
  const tvx::paymentdocs::TPaymentDocEditor& Editor() const { return FEditor; }

  // --- the subclass's controls the base works with (not owned)
  QLabel* FAttachedToLabel = nullptr;
  QCheckBox* FPrintWithParentBox = nullptr;
  QLineEdit* FAmountEdit = nullptr;
  QCheckBox* FAmountFromParentBox = nullptr;
  TCurrencyFrame* FCurrencyFrame = nullptr;
  QLineEdit* FAgreementEdit = nullptr;

  // --- the buttons
  QWidget* ButtonPanel;
  QPushButton* BOK;
  QPushButton* BCancel;
  QPushButton* BPrint;
  QPushButton* BPreview;
  QPushButton* BPrinter;
  QPushButton* BPDF;
  QMenu* PdfMenu;
  QAction* popSaveAsPdf;
  QAction* popSaveAsSignedPdf;

  // The converters of the base's controls for the subclasses' tables: the link label, the two
  // boxes that follow the parent, the amount, the currency.
  static const tvx::kit::TFormConverter kAttachedToConverter;
  static const tvx::kit::TFormConverter kParentCheckConverter;
  static const tvx::kit::TFormConverter kAmountConverter;
  static const tvx::kit::TFormConverter kCurrencyConverter;

  // The rows of the base's controls in a subclass W's table, into W's members of their names.
  template <class W>
  static tvx::kit::TFormRow AmountRow() {
    return {tvx::kit::Into<&W::EAmount>, "EAmount", tvx::kit::Into<&W::LAmount>, "LAmount", 0, &kAmountConverter};
  }
  // Placed by the window beside the amount.
  template <class W>
  static tvx::kit::TFormRow AmountFromParentRow() {
    return {tvx::kit::Into<&W::CBAmountFromParent>, "CBAmountFromParent",   nullptr, "CBAmountFromParent",
            PAYMENTDOCUMENTDATA_AMOUNT_FROM_PARENT, &kParentCheckConverter, {},      tvx::kit::TRowPlace::Own};
  }
  template <class W>
  static tvx::kit::TFormRow CurrencyRow() {
    using tvx::kit::Into;
    return {Into<&W::CurrencyFrame>, "CurrencyFrame", Into<&W::LCurrency>, "LCurrency", 0, &kCurrencyConverter};
  }
  template <class W>
  static tvx::kit::TFormRow AgreementRow() {
    using tvx::kit::Into;
    return {Into<&W::EAgreement>,     "EAgreement", Into<&W::LAgreement>, "LAgreement", BASICDOCUMENTDATA_AGREEMENT,
            &tvx::kit::kTextConverter};
  }
  template <class W>
  static tvx::kit::TFormRow AttachedToRow() {
    return {tvx::kit::Into<&W::LAttachedTo>, "LAttachedTo", nullptr, nullptr, 0, &kAttachedToConverter};
  }
  template <class W>
  static tvx::kit::TFormRow PrintWithParentRow() {
    return {tvx::kit::Into<&W::CBPrintWithParent>, "CBPrintWithParent",   nullptr, "CBPrintWithParent",
            BASICDOCUMENTDATA_PRINT_WITH_PARENT,   &kParentCheckConverter};
  }

  // The picker of the payer and the payee: the customer's id, none after Cancel; the customers
  // picker of the catalog unless a test sets another.
  std::function<std::optional<uint32_t>(QWidget* parent)> PickCustomer;

protected:
  bool CloseQuery() override;
  // The editor stores the document in every mode.
  bool OutputStoresObject() const override { return true; }
  // Builds the window from its groups with the buttons below (from the subclass's constructor).
  void BuildTable(const std::vector<tvx::kit::TFormGroup>& groups);
  const tvx::kit::TFormTable& Table() const { return FTable; }
  // The subclass's controls of the same names as the base's to work with; the amount follows the
  // amount-from-parent box.
  template <class W>
  void BindBaseControls(W& window) {
    FAttachedToLabel = window.LAttachedTo;
    FPrintWithParentBox = window.CBPrintWithParent;
    FAmountEdit = window.EAmount;
    FAmountFromParentBox = window.CBAmountFromParent;
    FCurrencyFrame = window.CurrencyFrame;
    FAgreementEdit = window.EAgreement;
    ConnectAmountFromParent();
  }
  // The controls of `beside` at the right of their rows of `group`, the edits' column stretched
  // there and in `other`.
  void PlaceBesideEdits(const char* group, std::initializer_list<std::pair<QWidget*, int>> beside, const char* other);
  // The edited object as the subclass's document, loaded for editing when the window edits its own
  // stored one.
  template <class TDocument>
  TDocument* LoadEditedDocument(int8_t mode) {
    auto* document = dynamic_cast<TDocument*>(EditedObject);
    if (mode == emOwnObject && ObjectId != 0 && document) LoadObject(*document, kLoadForEditing);
    return document;
  }
  // The pick buttons' "..." and the link label's text (a language gives the label its bare text).
  void ShowPickAndLinkTexts(std::initializer_list<QToolButton*> picks);
  // The subclass's checks of a strict validation (after the controls were stored).
  virtual bool CheckDocument(bool strict) = 0;
  // The printer's sheet holds a slip; otherwise the error "ErrorSlipPaperSize".
  bool CheckSlipPaper();

  // The window's prompter: the test's or the kit's boxes.
  tvx::kit::TForwardingPrompter FPrompter;
  tvx::paymentdocs::TPaymentDocEditor FEditor{FPrompter};

private:
  void Guarded(const std::function<void()>& command);
  void ConnectAmountFromParent();

  tvx::kit::TFormTable FTable;
};

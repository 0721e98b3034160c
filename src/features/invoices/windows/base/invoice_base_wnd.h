// TInvoiceBaseWnd: the base of every invoice-family edit window: the button panel and the PDF
// menu, bound to the shared rules of TInvoiceBasePresenter; it serves the payments window as its
// slip host. Descendants build their controls, load and validate their document.
#pragma once

#include "core/objects/document_kind.h"
#include "features/invoices/rules/invoice_base_presenter.h"
#include "features/invoices/windows/base/invoice_payments_call.h"
#include "features/invoices/windows/frames/advanced_invoice_wnd.h"
#include "ui/kit/object_base_wnd.h"
#include "ui/kit/window_catalog.h"

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QHBoxLayout;
class QMenu;
class QWidget;
class TIssuerFrame;
class TProductsGridFrame;

class TInvoiceBaseWnd : public TObjectBaseWnd,
                        public tvx::invoicebase::IInvoiceEditor,
                        public tvx::invoicebase::IInvoiceSlipHost {
  Q_OBJECT

public:
  explicit TInvoiceBaseWnd(QWidget* owner = nullptr);
  ~TInvoiceBaseWnd() override;

  // --- TObjectBaseWnd
  bool SaveObject(bool closing) override;
  void MakeDocumentScript(std::vector<std::string>& lines) override;
  void PrintDocument(bool saveFirst, bool reload) override;
  void PreviewDocument(bool saveFirst, bool reload) override;
  // A print into a file chosen there proposes the document's file name, as printing does.
  void PrinterSetup() override;
  void EmailDocument(bool saveFirst, bool reload, bool asGraphics, bool sign, bool sendByEmail) override;
  void PrepareSendEmailWnd() override;
  void BeforeSendEmail(tvx::TEmailMessage& message) override;
  void AfterSendEmailWnd() override;
  void SetEditMode(int8_t mode) override;
  bool ValidateObject(bool check) override { return TObjectBaseWnd::ValidateObject(check); }
  void LoadControls(bool first) override { TObjectBaseWnd::LoadControls(first); }

  // --- the presenter's editor
  void DocumentStored(uint32_t id) override;
  // No Extras menu is offered: nothing in the window would open it, and the payments window
  // creates, opens and deletes the document's slips.
  void UpdateExtrasActions() override {}
  QWidget* Window() override { return this; }
  tvx::invoicebase::TInvoiceCopies Copies() override;

  // --- rules of the family
  void UpdateCaption();
  void LoadDocument(Qmdataspace::TDocumentKind kind, uint32_t id);

  // --- the payments window's host
  bool StoreDocumentNow() override;
  bool OutputRefusesSaving() const override { return FPresenter.OutputAction(); }
  bool SaveBeforeCreatingSlip() override;
  bool SaveBeforeEditingSlip() override;
  bool ValidateSilently() override { return FPresenter.ValidateSilently(); }
  void OnSlipCreated(Qmdataspace::TBasicDocument& /*slip*/) override {}
  void OnSlipEdited(Qmdataspace::TBasicDocument& /*slip*/) override {}
  bool SlipWindowExists(Qmdataspace::TDocumentKind kind) override;
  bool ShowSlipWindow(Qmdataspace::TBasicDocument& slip, QWidget* parent) override;
  bool SaveDataFile() override;
  void OnPaymentsEdited() override { FPresenter.PaymentsEdited = true; }
  tvx::IPrompter* PaymentsPrompter() override { return FPrompter; }

  tvx::invoicebase::TInvoiceBasePresenter& Presenter() { return FPresenter; }
  // The document was stored or output while the window was open.
  bool StoredFlag() const { return FPresenter.Stored || DocumentOutput; }
  // The kit's boxes unless a test sets another (before the window is first used).
  void SetPrompter(tvx::IPrompter* prompter);
  tvx::IPrompter& Prompter() const { return *FPrompter; }

  QWidget* ActionPanel;
  QPushButton* BCancel;
  QPushButton* BSave;
  QPushButton* BPrint;
  QPushButton* BExtras;
  QPushButton* BPreview;
  QPushButton* BPrinter;
  QPushButton* BPDF;
  QMenu* PdfMenu;
  QAction* popSaveAsPdf;
  QAction* popSaveAsSignedPdf;
  QAction* popEmail;

protected:
  bool CloseQuery() override;
  void showEvent(QShowEvent* event) override;
  // The presenter stores in every mode, and says once for the print and the PDF outputs alike.
  bool OutputStoresObject() const override { return true; }
  void TellStoredForOutput(bool print) override { FPresenter.TellStoredForOutput(print); }
  bool NothingToStore() const override { return FPresenter.NothingToStore(); }
  // The focus goes to the number frame; the grid arranges its columns.
  void FormShow() override;
  // The grid lets go of the document's lines.
  void FormClose(TCloseAction& action) override;
  // Esc: an open cell editor of the grid ends its edit, the grid's table keeps the key, anywhere
  // else the window closes with Cancel.
  bool FormKeyDown(QKeyEvent* event) override;
  // On activation the grid arranges its columns.
  bool event(QEvent* event) override;
  // The buttons' row at the window's foot: descendants add theirs beside them.
  void AddActionButton(QPushButton* button);
  // Runs a command; a failure of the store or the server shows its message.
  void Guarded(const std::function<void()>& command);

  void BPrintClick();
  void BPreviewClick();
  void BExtrasClick();
  void BPDFClick();
  void PdfClick(bool sign, bool byEmail);

  // A stored document the window edits in its own object comes from the store for editing.
  void LoadStoredDocument(TBasicDataObject* document, int8_t mode);
  // The window's dialog of a class: the one its owner set, else the catalog's shared one, else a
  // copy of the window's own.
  template <class TDialog>
  static TDialog& SetSharedOrOwn(TDialog* set, const char* className, std::unique_ptr<TDialog>& own) {
    if (set) return *set;
    if (auto* shared = tvx::kit::CatalogWindowAs<TDialog>(className)) return *shared;
    if (!own) own = std::make_unique<TDialog>();
    return *own;
  }

  // Ticks a box as loading does, so that its change handler lets it pass.
  void SetChecked(QCheckBox* box, bool checked);

  TCopiesChoice FCopies; // the copies chosen for printing from this window
  bool FLoading = false; // the controls are being filled from the document
  TProductsGridFrame* FItemsGrid = nullptr;
  TIssuerFrame* FIssuerFrame = nullptr;
  // The number frame, which takes the focus when the window is shown; may stay null.
  QWidget* FNumberFrame = nullptr;

private:
  tvx::IPrompter* FPrompter;
  tvx::invoicebase::TInvoiceBasePresenter FPresenter;
  QHBoxLayout* FButtons;
};

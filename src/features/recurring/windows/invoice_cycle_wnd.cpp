// The recurring invoice definition window.
#include "features/recurring/windows/invoice_cycle_wnd.h"

#include "core/base/text_lookup.h"
#include "core/base/wait_cursor.h"
#include "core/basics/ascii_text.h"
#include "core/data/basic_invoice.h"
#include "core/data/invoice_cycle.h"
#include "core/data/payment_terms.h"
#include "core/data/product.h"
#include "core/data/regular_invoice.h"
#include "core/data/sale_document.h"
#include "core/data/stock_managing_record.h"
#include "core/objects/object_list.h"
#include "core/objects/object_types.h"
#include "features/documents/windows/issuer_frame.h"
#include "features/documents/windows/payment_frames.h"
#include "features/invoices/windows/frames/advanced_invoice_wnd.h"
#include "features/invoices/windows/items/products_grid_frame.h"
#include "features/recurring/rules/cycle_generation.h"
#include "features/recurring/windows/customer_assignments_frame.h"
#include "features/recurring/windows/invoice_cycle_progress_wnd.h"
#include "ui/kit/control_events.h"
#include "ui/kit/date_frames.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/menus.h"
#include "ui/kit/prompter.h"
#include "ui/kit/window_catalog.h"
#include "ui/lists/base/object_list_base_wnd.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qmdataspace;
using namespace tvx::kit;
using namespace tvx::recurring;

// Builds, fills and reads back the window of one recurring invoice definition, and starts the run
// that makes its documents. The constructor lays out an invoice page and a customers page and
// wires the handlers. LoadControls copies the definition and its template document into the
// controls, and StoreControls copies them back. ValidateObject stores before it checks, and
// GenerateDocuments hands it to the generator as a callback, so what is on screen reaches the
// template that way. Handlers that fire while the controls are being filled are held off by
// FLoading. Nearly every method starts from Cycle() or Template(), which give null when there is
// nothing to edit.
TInvoiceCycleWnd* InvoiceCycleWnd = nullptr;

namespace {

// The rows of CBVAT and their kinds.
constexpr TDocumentKind kVatRowKinds[] = {dkVatInvoice, dkVatInvoiceMP, dkProFormaInvoice};

QGroupBox* Group(QWidget* parent, const char* name) { return MakeControl<QGroupBox>(parent, name); }

// The document kind, its dates and the advanced options.
void MakeInvoiceGroup(TInvoiceCycleWnd& w) {
  // Makes one combo box for each document family. LoadControls shows at most one of them, by the
  // definition's kind, so all three can share a single grid cell.
  w.GBInvoice = Group(w.TSInvoice, "GBInvoice");
  w.CBVAT = MakeControl<QComboBox>(w.GBInvoice, "CBVAT");
  w.CBMargin = MakeControl<QComboBox>(w.GBInvoice, "CBMargin");
  w.CBReceipt = MakeControl<QComboBox>(w.GBInvoice, "CBReceipt");
  for (QComboBox* box : {w.CBVAT, w.CBMargin, w.CBReceipt}) box->setCurrentIndex(0);
  // The margin and receipt families offer no choice here: their boxes only show the kind, and
  // StoreControls reads CBVAT alone.
  w.CBMargin->setEnabled(false);
  w.CBReceipt->setEnabled(false);
  w.IssueDateFrame = MakeDateFrame(w.GBInvoice, "IssueDateFrame");
  w.DateOfSaleFrame = MakeDateFrameEx(w.GBInvoice, "DateOfSaleFrame");
  w.BAdvanced = MakeControl<QPushButton>(w.GBInvoice, "BAdvanced");
  auto* invoice = new QGridLayout(w.GBInvoice);
  invoice->addWidget(MakeControl<QLabel>(w.GBInvoice, "LDocumentType"), 0, 0);
  auto* kinds = new QHBoxLayout;
  for (QComboBox* box : {w.CBVAT, w.CBMargin, w.CBReceipt}) kinds->addWidget(box);
  invoice->addLayout(kinds, 0, 1);
  // The two labelled rows take grid rows 1 and 2, which is why the advanced button below goes to
  // row 3. Another labelled row would have to push the button down.
  AddLabelledRows(invoice,
                  {{MakeControl<QLabel>(w.GBInvoice, "LDateOfIssue"), w.IssueDateFrame},
                   {MakeControl<QLabel>(w.GBInvoice, "LDateOfSale"), w.DateOfSaleFrame}},
                  /*firstRow=*/1);
  invoice->addWidget(w.BAdvanced, 3, 1, Qt::AlignLeft);
}

// The invoice page: the document group, the seller and the payment above the items.
void MakeInvoicePage(TInvoiceCycleWnd& w) {
  w.GBIssuer = Group(w.TSInvoice, "GBIssuer");
  w.IssuerFrame = new TIssuerFrame(w.GBIssuer);
  w.IssuerFrame->setObjectName(QStringLiteral("IssuerFrame"));
  (new QVBoxLayout(w.GBIssuer))->addWidget(w.IssuerFrame);

  w.GBPayment = Group(w.TSInvoice, "GBPayment");
  w.PaymentTermsFrame = new TPaymentTermsFrame(w.GBPayment);
  w.PaymentTermsFrame->setObjectName(QStringLiteral("PaymentTermsFrame"));
  w.CBDelayedOwnership = MakeControl<QCheckBox>(w.GBPayment, "CBDelayedOwnership");
  auto* payment = new QVBoxLayout(w.GBPayment);
  payment->addWidget(w.PaymentTermsFrame);
  payment->addWidget(w.CBDelayedOwnership);

  w.GBItems = Group(w.TSInvoice, "GBItems");
  w.ProductsGridFrame = new TProductsGridFrame(w.GBItems);
  w.ProductsGridFrame->setObjectName(QStringLiteral("ProductsGridFrame"));
  w.ProductsGridFrame->SetInventoryEnabled(false);
  (new QVBoxLayout(w.GBItems))->addWidget(w.ProductsGridFrame);

  auto* top = new QHBoxLayout;
  top->addWidget(w.GBInvoice);
  // The stretch of 1 gives the seller the spare width, while the document group and the payment
  // keep their natural size.
  top->addWidget(w.GBIssuer, 1);
  top->addWidget(w.GBPayment);
  auto* invoicePage = new QVBoxLayout(w.TSInvoice);
  invoicePage->addLayout(top);
  invoicePage->addWidget(w.GBItems, 1);
}

// The generate button with its menu and the buttons row below the description and the pages.
void LayOutCycleWindow(TInvoiceCycleWnd& w) {
  // Expects the description group, the page control and the save and cancel buttons to exist
  // already, since it only places them. That is why the constructor calls it after the pages are
  // made.
  w.BGenerate = MakeControl<QPushButton>(&w, "BGenerate");
  w.GeneratePopupMenu = MakeControl<QMenu>(&w, "GeneratePopupMenu");
  w.popGenerateAll = MakeListAction(w.GeneratePopupMenu, "popGenerateAll");
  w.popGenerateSelected = MakeListAction(w.GeneratePopupMenu, "popGenerateSelected");
  w.GeneratePopupMenu->addActions({w.popGenerateAll, w.popGenerateSelected});
  new TPaintMenu(w.GeneratePopupMenu, w.GeneratePopupMenu);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(w.BGenerate);
  buttons->addStretch(1);
  buttons->addWidget(w.BSave);
  buttons->addWidget(w.BCancel);

  auto* layout = new QVBoxLayout(&w);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addWidget(w.GBDescription);
  layout->addWidget(w.PageControl, 1);
  layout->addLayout(buttons);
}

} // namespace

// Controls are made first and handlers attached last, so no handler can run before the frames it
// reads exist. The result object is allocated at once, so LastGeneration can be read before any
// run.
TInvoiceCycleWnd::TInvoiceCycleWnd(QWidget* owner)
    : TObjectBaseWndEx(owner), FLastGeneration(std::make_unique<TGenerationResult>()) {
  SetFormDesign(this, "InvoiceCycleWnd");
  ObjectType = otInvoiceCycle;

  GBDescription = Group(this, "GBDescription");
  EDescription = MakeControl<QLineEdit>(GBDescription, "EDescription");
  EDescription->setMaxLength(255);
  (new QVBoxLayout(GBDescription))->addWidget(EDescription);

  PageControl = MakeControl<QTabWidget>(this, "PageControl");
  TSInvoice = MakeControl<QWidget>(PageControl, "TSInvoice");
  TSCustomers = MakeControl<QWidget>(PageControl, "TSCustomers");
  PageControl->addTab(TSInvoice, QStringLiteral("Faktura / rachunek"));
  // The page order matters: OnShellLoaded names tab 0 and UpdateControls names tab 1 by index. The
  // "%s" is a placeholder that goes when UpdateControls writes the whole caption with the number
  // of customers.
  PageControl->addTab(TSCustomers, QStringLiteral("Nabywcy (%s)"));

  MakeInvoiceGroup(*this);
  MakeInvoicePage(*this);
  CustomerToInvoiceAssignmentFrame = new TCustomerToCycleAssignmentsFrame(TSCustomers);
  (new QVBoxLayout(TSCustomers))->addWidget(CustomerToInvoiceAssignmentFrame);

  LayOutCycleWindow(*this);
  SetClientSize(900, 670);

  // A window of its own, not a child: the run shows it beside this one.
  ProgressWnd = new TInvoiceCycleProgressWnd();
  // The progress used by default. GenerateDocuments takes the public Progress pointer instead when
  // one is set.
  FOwnProgress = std::make_unique<TWindowCycleProgress>(*ProgressWnd, this);

  PaymentTermsFrame->OnPaymentModeChange = [this](TPaymentTermsFrame*) { OnPaymentModeChanged(); };
  // Both customer events lead to UpdateControls, which keeps the count in the tab caption in step
  // with the frame.
  CustomerToInvoiceAssignmentFrame->FOnObjectsChanged = [this](TObjectsFrame&) { OnCustomersChanged(); };
  CustomerToInvoiceAssignmentFrame->FOnObjectAdded = [this](TObjectsFrame&, TBasicDataObject*) { OnCustomerAdded(); };
  OnClick(BGenerate, TCommandKind::Acts, [this] { PopupAtControl(BGenerate, GeneratePopupMenu); });
  OnClick(popGenerateAll, TCommandKind::Outputs, [this] { GenerateDocuments(/*onlyChecked=*/false); });
  OnClick(popGenerateSelected, TCommandKind::Outputs, [this] { GenerateDocuments(/*onlyChecked=*/true); });
  OnClick(BAdvanced, TCommandKind::Acts, [this] { BAdvancedClick(); });
  IssueDateFrame->OnChange = [this](TTDateFrame*) { IssueDateChanged(); };
  BaseCaption = windowTitle();
}

TInvoiceCycleWnd::~TInvoiceCycleWnd() {
  // The frames are child widgets, so Qt destroys them only after this body has run. Letting go of
  // the lists here keeps them from holding pointers into a definition that may already be gone by
  // then.
  ProductsGridFrame->SetObjectList(nullptr);
  CustomerToInvoiceAssignmentFrame->SetObjectList(nullptr);
  // Made without a parent, so Qt does not delete it with this window.
  delete ProgressWnd;
  if (InvoiceCycleWnd == this) InvoiceCycleWnd = nullptr;
}

// Puts the texts of the current language over those of the design. An empty caption or an empty
// list of row names leaves the existing ones in place.
void TInvoiceCycleWnd::OnShellLoaded() {
  TObjectBaseWndEx::OnShellLoaded();
  const std::string caption = GTL_LngStr(kCycleSection, "InvoiceCycleWnd");
  if (!caption.empty()) BaseCaption = QString::fromStdString(caption);
  for (auto [box, key] :
       {std::pair{CBVAT, "CBVAT"}, std::pair{CBMargin, "CBMargin"}, std::pair{CBReceipt, "CBReceipt"}}) {
    const std::string rows = GTL_LngStr(kCycleSection, key);
    if (rows.empty()) continue;
    const int current = box->currentIndex();
    // The rows come as one text parted by semicolons, so "A;B;C" names rows 0, 1 and 2. The loop
    // only renames rows that exist and ignores surplus names, so the number of rows, and with it
    // the match to kVatRowKinds, cannot change here.
    QStringList items = QString::fromStdString(rows).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (int i = 0; i < items.size() && i < box->count(); ++i) box->setItemText(i, items[i]);
    box->setCurrentIndex(current);
  }
  PageControl->setTabText(0, QString::fromStdString(GTL_LngStr(kCycleSection, "TSInvoice")));
  UpdateControls();
}

// Looked up at each call, so a prompter set after construction is used from the next question on.
tvx::IPrompter& TInvoiceCycleWnd::Ask() const { return Prompter ? *Prompter : DefaultPrompter(); }

// The cast also gives null when no object is being edited, so callers test the result before they
// use it.
TInvoiceCycle* TInvoiceCycleWnd::Cycle() const { return dynamic_cast<TInvoiceCycle*>(EditedObject); }

TSaleDocument* TInvoiceCycleWnd::Template() const {
  TInvoiceCycle* cycle = Cycle();
  return cycle ? dynamic_cast<TSaleDocument*>(cycle->TemplateDocument()) : nullptr;
}

// Fills every control from the definition, whatever the argument says. It does nothing without a
// definition.
void TInvoiceCycleWnd::LoadControls(bool /*reload*/) {
  TInvoiceCycle* cycle = Cycle();
  if (!cycle) return;
  // Set before the first control is touched and cleared after the last, so that IssueDateChanged
  // does not take a date put in by this method for one typed by the user.
  FLoading = true;
  // Done before the customers frame gets the list, so the frame shows only the assignments that
  // are left. The user is warned only when something was removed.
  if (cycle->Assignments() && cycle->Assignments()->RemoveIncomplete()) Ask().Warning(kCycleSection, "BlankDeleteWarn");
  EDescription->setText(QString::fromStdString(cycle->Description.Value()));
  const TDocumentKind kind = DocumentKindOf(cycle->DocumentType.Value());
  CBReceipt->setVisible(kind == dkReceipt);
  CBMargin->setVisible(kind == dkMarginInvoice);
  CBVAT->setVisible(kind == dkVatInvoice || kind == dkVatInvoiceMP || kind == dkProFormaInvoice);
  // A kind outside the VAT family also lands on row 0. That is harmless only because StoreControls
  // ignores this box when the template is not the regular invoice.
  CBVAT->setCurrentIndex(kind == dkVatInvoiceMP ? 1 : kind == dkProFormaInvoice ? 2 : 0);
  TSaleDocument* document = Template();
  if (document && document->Data()) {
    IssueDateFrame->SetDate(document->Data()->DateOfIssue.Value());
    // Not every template has to have sale data, so the sale date and the ownership mark are filled
    // only when it is there.
    if (TSaleDocumentData* sale = document->SaleData()) {
      DateOfSaleFrame->SetDate(sale->DateOfSale.Value());
      DateOfSaleFrame->SetContinuous(sale->ContinuousSale.Value());
      CBDelayedOwnership->setChecked(sale->DelayedOwnershipTransfer.Value());
    }
    IssuerFrame->Document = document;
    IssuerFrame->Reload();
    PaymentTermsFrame->PaymentTerms = document->PaymentTerms();
    PaymentTermsFrame->LoadTerms();
    // The stock and fiscal details of the lines are brought up to date before the grid reads them.
    // Passing false keeps the tax rates stored in the template.
    if (auto* lines = dynamic_cast<TStockManagingRecordsListBase*>(document->Lines())) {
      lines->RefreshStockInfo();
      lines->RefreshFiscalInfo(/*updateTaxRate=*/false);
    }
    ProductsGridFrame->SetObjectList(document->Lines());
    ProductsGridFrame->Reload();
  }
  CustomerToInvoiceAssignmentFrame->SetObjectList(cycle->Assignments());
  CustomerToInvoiceAssignmentFrame->Reload();
  FLoading = false;
  UpdateControls();
}

// Writes the controls into the definition and its template. The name and the kind are stored even
// when there is no template document; everything after that needs one.
void TInvoiceCycleWnd::StoreControls() {
  TInvoiceCycle* cycle = Cycle();
  if (!cycle) return;
  cycle->Description.SetValue(std::string(TrimAsciiBlanks(EDescription->text().toStdString())));
  // The kind is taken from CBVAT only when the template is the regular invoice. For a receipt
  // definition the hidden box stands at row 0, and without this test storing would turn the
  // definition into a VAT invoice. The range test covers index -1, which Qt gives for no
  // selection.
  if (cycle->TemplateDocument() == cycle->RegularInvoice() && CBVAT->currentIndex() >= 0 &&
      CBVAT->currentIndex() < static_cast<int>(std::size(kVatRowKinds)))
    cycle->DocumentType.SetValue(ToNumber(kVatRowKinds[CBVAT->currentIndex()]));
  TSaleDocument* document = Template();
  if (!document || !document->Data()) return;
  document->Data()->DateOfIssue.SetValue(IssueDateFrame->Date());
  if (TSaleDocumentData* sale = document->SaleData()) {
    sale->DateOfSale.SetValue(DateOfSaleFrame->Date());
    sale->ContinuousSale.SetValue(DateOfSaleFrame->Continuous());
  }
  IssuerFrame->StoreIssuer();
  PaymentTermsFrame->StoreTerms();
  ProductsGridFrame->StoreAllItems(/*strict=*/true);
  if (TSaleDocumentData* sale = document->SaleData())
    sale->DelayedOwnershipTransfer.SetValue(CBDelayedOwnership->isChecked());
  CustomerToInvoiceAssignmentFrame->StoreAllItems(/*flag=*/true);
}

// Stores the controls in either mode, so even a lenient call changes the edited definition. Only a
// strict call checks the template, and a window without a definition passes.
bool TInvoiceCycleWnd::ValidateObject(bool strict) {
  StoreControls();
  if (!strict) return true;
  TInvoiceCycle* cycle = Cycle();
  return !cycle || ValidateCycleTemplate(*cycle, Ask(), /*strict=*/true);
}

void TInvoiceCycleWnd::IssueDateChanged() {
  // Without this, filling the date frame could overwrite a stored VAT date that differs from the
  // issue date.
  if (FLoading) return;
  TSaleDocument* document = Template();
  if (!document || !document->Data()) return;
  document->Data()->DateOfIssue.SetValue(IssueDateFrame->Date());
  if (TBasicInvoiceData* invoice = document->InvoiceData()) invoice->VatDate.SetValue(IssueDateFrame->Date());
}

void TInvoiceCycleWnd::OnPaymentModeChanged() {
  // Stored first because UpdateControls reads the payment mode from the document's terms and not
  // from the frame; in the other order it would work with the previous mode.
  PaymentTermsFrame->StoreTerms();
  UpdateControls();
}

void TInvoiceCycleWnd::UpdateControls() {
  const TSaleDocument* document = Template();
  const TPaymentTerms* terms = document ? document->PaymentTerms() : nullptr;
  // A missing document or missing terms count as pmSkip, which hides the ownership box.
  const uint32_t mode = terms ? terms->Mode.Value() : pmSkip;
  CBDelayedOwnership->setVisible(mode == pmCash || mode == pmTransfer);
  std::string caption =
      GTL_LngStr(kCycleSection, "TSCustomers", std::to_string(CustomerToInvoiceAssignmentFrame->GetItemCount()));
  // Used when the language has no text for the tab: two customers give "Nabywcy (2)".
  if (caption.empty()) caption = "Nabywcy (" + std::to_string(CustomerToInvoiceAssignmentFrame->GetItemCount()) + ")";
  PageControl->setTabText(1, QString::fromStdString(caption));
}

void TInvoiceCycleWnd::OnCustomerAdded() { UpdateControls(); }
void TInvoiceCycleWnd::OnCustomersChanged() { UpdateControls(); }

void TInvoiceCycleWnd::GenerateDocuments(bool onlyChecked) {
  TInvoiceCycle* cycle = Cycle();
  if (!cycle) return;
  // The generator gets two callbacks: one tells whether a customer is ticked in the frame, the
  // other stores and strictly checks the window's contents. Both use this window, which has to
  // outlive the run.
  TCycleGenerator generator(*cycle, Ask(), Progress ? *Progress : *FOwnProgress);
  TCustomerToCycleAssignmentsFrame& frame = *CustomerToInvoiceAssignmentFrame;
  *FLastGeneration = generator.Generate(
      onlyChecked, [&frame](const TCustomerToCycleAssignment& a) { return frame.IsObjectChecked(&a); },
      [this] { return ValidateObject(/*strict=*/true); });
  const TGenerationOutcome outcome = FLastGeneration->Outcome;
  // After a run that was broken off, exactly the customers still pending are ticked, so "generate
  // selected" can carry on without repeating those already served. With three customers and one
  // document made, the other two end up ticked. Other outcomes leave the ticks alone.
  if (outcome == TGenerationOutcome::Aborted || outcome == TGenerationOutcome::Failed)
    frame.CheckOnly({FLastGeneration->Pending.begin(), FLastGeneration->Pending.end()});
}

void TInvoiceCycleWnd::BAdvancedClick() {
  TSaleDocument* document = Template();
  auto* dialog = CatalogWindowAs<TAdvancedInvoiceWnd>("TAdvancedInvoiceWnd");
  if (!document || !dialog || !document->Data() || !document->InvoiceData()) return;
  // The dialog edits the document in place, so the old currency, territoriality and calculation
  // mode have to be kept before it opens; afterwards there would be nothing to compare with.
  const uint32_t currency = document->Data()->BaseCurrency.Value();
  const uint32_t territoriality = document->InvoiceData()->Territoriality.Value();
  const TCalcMode calcMode = CalcModeOf(document->InvoiceData()->CalcMode.Value());
  TCopiesChoice copies;
  if (dialog->Execute(*document, copies) != mrOk) return;
  const TCalcMode newMode = CalcModeOf(document->InvoiceData()->CalcMode.Value());
  // A new calculation mode on a regular invoice means recalculating the products from their net or
  // gross price, as the mode asks, and reloading the grid. Deleted lines and lines without a
  // product are passed over, and any other mode only reloads.
  if (newMode != calcMode && dynamic_cast<TRegularInvoice*>(document)) {
    if ((newMode == icmFromNet || newMode == icmFromGross) && document->Lines())
      for (uint32_t i = 0; i < document->Lines()->Count(); ++i) {
        auto* line = dynamic_cast<TStockManagingRecordBase*>(document->Lines()->ItemAt(i));
        if (!line || line->Deleted() || !line->Product()) continue;
        line->Product()->CalcBy.SetValue(newMode == icmFromNet ? pcbNet : pcbGross);
        line->Product()->RecalcPrices();
      }
    ProductsGridFrame->Reload();
  } else {
    if (document->Data()->BaseCurrency.Value() != currency) ProductsGridFrame->RefreshSummary();
    if (document->InvoiceData()->Territoriality.Value() != territoriality) ProductsGridFrame->ResetTaxRates();
  }
  IssuerFrame->RefreshText();
}

void TInvoiceCycleWnd::FormShow() {
  TObjectBaseWndEx::FormShow();
  // The window is shared and keeps its state between uses, so it is put back on the invoice page
  // each time it is shown.
  PageControl->setCurrentWidget(TSInvoice);
}

void TInvoiceCycleWnd::FormClose(TCloseAction& action) {
  // The grid lets go of the lines before the base class closes the window, so it does not point to
  // them afterwards. LoadControls attaches the next definition's lines.
  ProductsGridFrame->SetObjectList(nullptr);
  TObjectBaseWndEx::FormClose(action);
}

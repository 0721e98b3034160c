// The regular invoice window: its controls, loading, validation, switches and fiscal receipt.
#include "docs/invoices/windows/regular_invoice_wnd.h"

#include "base/wait_cursor.h"
#include "data/basic_document.h"
#include "data/basic_invoice.h"
#include "data/currency.h"
#include "data/customer.h"
#include "data/document_kinds.h"
#include "data/margin_invoice.h"
#include "data/payment_terms.h"
#include "data/product.h"
#include "data/regular_invoice.h"
#include "data/regular_invoice_records_list.h"
#include "data/sale_document.h"
#include "data/stock_managing_record.h"
#include "docs/invoices/base/invoice_document_service.h"
#include "docs/invoices/frames/issuer_frame.h"
#include "docs/invoices/frames/payment_frames.h"
#include "docs/invoices/frames/serial_no_frame.h"
#include "docs/invoices/items/products_grid_frame.h"
#include "docs/invoices/windows/document_window_frames.h"
#include "docs/invoices/windows/document_window_rules.h"
#include "docs/invoices/windows/regular_invoice_rules.h"
#include "gui/kit/core/date_frames.h"
#include "gui/kit/core/form_builder.h"
#include "gui/kit/core/prompter.h"
#include "masterdata/customers/customer_frame.h"
#include "network/client.h"
#include "objects/object_list.h"
#include "objects/object_types.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace Qmdataspace;
using namespace tvx::kit;
using namespace tvx::invoicewindows;
using tvx::invoicebase::InvoiceDocumentService;

namespace {

// Passed to SetPartyMode once, in the constructor; no later step in this window changes the
// purchaser frame's mode.
constexpr uint8_t kDocumentParty = 0;
// Compared with the invoice's CalcMode before a fiscal receipt is made; a different mode needs the
// user's consent.
constexpr uint32_t kCalcByGross = 2;

// Cuts spaces, tabs and line breaks from both ends and keeps those inside. For "  ab " first is 2
// and the last kept position is 3, so the length is 3 - 2 + 1 = 2 and the result is "ab". Text
// made of blanks alone has no first position and gives an empty string.
std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Every line not deleted sells a fiscal product with a fiscal name.
bool AllLinesFiscal(const TBasicObjectList* lines) {
  // A null list passes, and so does a list whose lines are all deleted, because the loop then has
  // nothing to reject.
  if (!lines) return true;
  for (uint32_t i = 0; i < lines->CountNotDeleted(); ++i) {
    // The index runs over the lines not deleted, so it must go with CountNotDeleted and not with a
    // count of all lines. A line of another class gives a null product here and fails the test, as
    // does a line without a product.
    const auto* line = dynamic_cast<const TStockManagingRecordBase*>(lines->NotDeletedItemAt(i));
    const TProduct* product = line ? line->Product() : nullptr;
    if (!product || !product->Fiscal.Value() || Trimmed(product->FiscalName.Value()).empty()) return false;
  }
  return true;
}

QGroupBox* MakeGroup(QWidget* parent, const char* name, const QString& caption) {
  return MakeControl<QGroupBox>(parent, name, caption);
}

} // namespace

// Builds the controls, lays them out and only then connects the callbacks, so nothing set up here
// reaches a handler. No document exists yet: SetEditMode brings it, LoadControls copies it into
// the controls, the handlers below write single changes back at once, and ValidateObject stores
// everything before a check or a save.
TRegularInvoiceWnd::TRegularInvoiceWnd(QWidget* owner) : TInvoiceBaseWnd(owner) {
  SetFormDesign(this, "RegularInvoiceWnd", QStringLiteral("Faktura"));
  ObjectType = otRegularInvoice;

  BFiscalReceipt = MakeButton(this, ActionPanel, "BFiscalReceipt", QStringLiteral("Paragon..."), mrNone);
  AddActionButton(BFiscalReceipt);

  GBInvoice = MakeGroup(this, "GBInvoice", QStringLiteral("Faktura:"));
  LDocumentType = MakeControl<QLabel>(GBInvoice, "LDocumentType", QStringLiteral("Rodzaj:"));
  CBInvoiceType = MakeControl<QComboBox>(GBInvoice, "CBInvoiceType");
  CBInvoiceType->addItems(
      {QStringLiteral("VAT"), QStringLiteral("kasowa"), QStringLiteral("pro forma"), QStringLiteral("wewnętrzna")});
  // Hidden from the start, because whether the margin procedure or the kind combo shows depends on
  // the document's class, which is known only after SetEditMode.
  LMarginProcedure = MakeControl<QLabel>(GBInvoice, "LMarginProcedure", QStringLiteral("Procedura:"));
  LMarginProcedure->hide();
  MarginProcedureFrame = new TMarginProcedureFrame(GBInvoice);
  MarginProcedureFrame->hide();
  LSerialNo = MakeControl<QLabel>(GBInvoice, "LSerialNo", QStringLiteral("Numer kolejny:"));
  SerialNoFrame = new TSerialNoFrame(GBInvoice);
  LDateOfIssue = MakeControl<QLabel>(GBInvoice, "LDateOfIssue", QStringLiteral("Data wystawienia:"));
  IssueDateFrame = new TTDateFrame(GBInvoice);
  IssueDateFrame->setObjectName(QStringLiteral("IssueDateFrame"));
  LDateOfSale = MakeControl<QLabel>(GBInvoice, "LDateOfSale", QStringLiteral("Data sprzedaży:"));
  DateOfSaleFrame = new TDateFrameEx(GBInvoice);
  DateOfSaleFrame->setObjectName(QStringLiteral("DateOfSaleFrame"));
  LDuplicate = MakeControl<QLabel>(GBInvoice, "LDuplicate", QStringLiteral("Data duplikatu:"));
  DuplicateFrame = new TTDateFrame(GBInvoice);
  DuplicateFrame->setObjectName(QStringLiteral("DuplicateFrame"));
  BAdvanced = MakeControl<QPushButton>(GBInvoice, "BAdvanced", QStringLiteral("Zaawansowane..."));
  CBSimplified = MakeControl<QCheckBox>(GBInvoice, "CBSimplified", QStringLiteral("Faktura uproszczona"));
  CBExempted = MakeControl<QCheckBox>(GBInvoice, "CBExempted", QStringLiteral("Zwolnienie z podatku"));
  auto* header = new QGridLayout(GBInvoice);
  // The returned row is where the grid goes on: the simplified box takes row, the exempted box row
  // + 1 and the button row + 2. A pair added to this list needs no renumbering below, but the kind
  // must stay the first pair, since the margin procedure is placed in row 0.
  int row = AddLabelledRows(header, {{LDocumentType, CBInvoiceType},
                                     {LSerialNo, SerialNoFrame},
                                     {LDateOfIssue, IssueDateFrame},
                                     {LDateOfSale, DateOfSaleFrame},
                                     {LDuplicate, DuplicateFrame}});
  // The margin procedure shares the kind's row: only one of them shows.
  header->addWidget(LMarginProcedure, 0, 0);
  header->addWidget(MarginProcedureFrame, 0, 1);
  header->addWidget(CBSimplified, row++, 0, 1, 2);
  header->addWidget(CBExempted, row++, 0, 1, 2);
  header->addWidget(BAdvanced, row, 1, Qt::AlignRight);

  GBIssuer = MakeGroup(this, "GBIssuer", QStringLiteral("Sprzedawca:"));
  IssuerFrame = new TIssuerFrame(GBIssuer);
  (new QVBoxLayout(GBIssuer))->addWidget(IssuerFrame);

  GBRecipient = MakeGroup(this, "GBRecipient", QStringLiteral("Nabywca:"));
  PurchaserFrame = new TCustomerFrame(GBRecipient);
  PurchaserFrame->setObjectName(QStringLiteral("PurchaserFrame"));
  CBUndefinedRecipient = MakeControl<QCheckBox>(GBRecipient, "CBUndefinedRecipient", QStringLiteral("Nieoznaczony"));
  auto* recipient = new QVBoxLayout(GBRecipient);
  recipient->addWidget(CBUndefinedRecipient);
  recipient->addWidget(PurchaserFrame);

  GBItems = MakeGroup(this, "GBItems", QStringLiteral("Towary i usługi:"));
  ProductsGridFrame = new TProductsGridFrame(GBItems);
  ProductsGridFrame->setObjectName(QStringLiteral("ProductsGridFrame"));
  (new QVBoxLayout(GBItems))->addWidget(ProductsGridFrame);

  GBPayment = MakeGroup(this, "GBPayment", QStringLiteral("Płatność i termin:"));
  PaymentTermsFrame = new TPaymentTermsFrame(GBPayment);
  PaymentTermsFrame->setObjectName(QStringLiteral("PaymentTermsFrame"));
  LAgreement = MakeControl<QLabel>(GBPayment, "LAgreement", QStringLiteral("Sygn. umowy:"));
  EAgreement = MakeControl<QLineEdit>(GBPayment, "EAgreement");
  CBDelayedOwnership = MakeControl<QCheckBox>(
      GBPayment, "CBDelayedOwnership", QStringLiteral("Odroczone przeniesienie własności towaru do chwili zapłaty"));
  auto* payment = new QGridLayout(GBPayment);
  payment->addWidget(PaymentTermsFrame, 0, 0, 1, 2);
  payment->addWidget(LAgreement, 1, 0);
  payment->addWidget(EAgreement, 1, 1);
  payment->addWidget(CBDelayedOwnership, 2, 0, 1, 2);

  auto* top = new QHBoxLayout;
  top->addWidget(GBInvoice);
  top->addWidget(GBIssuer, 1);
  top->addWidget(GBRecipient, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(GBItems, 1);
  layout->addWidget(GBPayment);
  layout->addWidget(ActionPanel);
  SetClientSize(1100, 760);

  PurchaserFrame->SetPartyMode(kDocumentParty);
  // Discounts shown in the lines can depend on the purchaser, so picking another one redraws those
  // cells.
  PurchaserFrame->OnCustomerPicked = [this](TCustomerFrame*) { ProductsGridFrame->RefreshDiscountCells(); };
  PaymentTermsFrame->OnPaymentModeChange = [this](TPaymentTermsFrame*) { PaymentTermsChanged(); };
  // A hit in the number search replaces the document in this same window.
  SerialNoFrame->FOnSearch = [this](TSerialNoFrame*, uint32_t kind, uint32_t id) { LoadDocument(kind, id); };
  IssueDateFrame->OnChange = [this](TTDateFrame*) { IssueDateChanged(); };
  DateOfSaleFrame->OnChange = [this](TDateFrameEx*) { SaleDateChanged(); };
  // These pointers belong to the window base, which reaches the derived window's frames through
  // them. They must be set before the base works with a document.
  FItemsGrid = ProductsGridFrame;
  FIssuerFrame = IssuerFrame;
  FNumberFrame = SerialNoFrame;
  // The grid only reports the stock commands; the presenter carries them out, and each call runs
  // inside Guarded. The presenter is fetched at the time of the call, not when the callback is
  // set.
  ProductsGridFrame->FOnDrawGDN = [this](TProductsGridFrame&) {
    Guarded([this] { Presenter().DrawGoodsDispatchedNote(); });
  };
  ProductsGridFrame->FOnAcceptStocks = [this](TProductsGridFrame&) { Guarded([this] { Presenter().AcceptStocks(); }); };
  ProductsGridFrame->FOnVerifyAvailability = [this](TProductsGridFrame&) {
    Guarded([this] { Presenter().CheckStockAvailability(); });
  };

  // activated fires only for a choice made by the user. The setCurrentIndex calls in LoadControls
  // and in the refusal branch of CBInvoiceTypeSelect therefore don't start the handler, which has
  // no FLoading test of its own.
  connect(CBInvoiceType, qOverload<int>(&QComboBox::activated), this, [this](int) { CBInvoiceTypeSelect(); });
  // toggled, unlike activated, also fires when code changes a box. This is why the three checkbox
  // handlers return at once while FLoading is set.
  connect(CBSimplified, &QCheckBox::toggled, this, [this](bool) { CBSimplifiedClick(); });
  connect(CBExempted, &QCheckBox::toggled, this, [this](bool) { CBExemptedClick(); });
  connect(CBUndefinedRecipient, &QCheckBox::toggled, this, [this](bool) { CBUndefinedRecipientClick(); });
  connect(BAdvanced, &QPushButton::clicked, this, [this] { ShowAdvancedOptions(); });
  connect(BFiscalReceipt, &QPushButton::clicked, this, [this] { Guarded([this] { BFiscalReceiptClick(); }); });
}

// The grid is a child widget and is deleted only when the QWidget part is destroyed, after this
// body. Taking the list away here keeps it from holding the document's lines while the base
// classes are torn down.
TRegularInvoiceWnd::~TRegularInvoiceWnd() { ProductsGridFrame->SetObjectList(nullptr); }

TAdvancedInvoiceWnd& TRegularInvoiceWnd::Advanced() {
  // FOwnAdvanced is a unique_ptr, so a dialog created into it lives as long as this window and is
  // reused by the next call.
  return SetSharedOrOwn(AdvancedWnd, "TAdvancedInvoiceWnd", FOwnAdvanced);
}

// Null until SetEditMode has met a regular or a margin invoice; callers have to allow for that.
TBasicInvoice* TRegularInvoiceWnd::GetDocument() { return FDocument; }

// Either reason is enough: the invoice has a receipt, or the window was opened from the fiscal
// windows. The result bars the internal invoice kind and goes into the state that UpdateInterface
// evaluates.
bool TRegularInvoiceWnd::IsFiscalRelated() const { return FHasFiscalReceipt || OpenedFromFiscalWindows; }

// --- edit mode and loading

void TRegularInvoiceWnd::SetEditMode(int8_t mode) {
  // The base goes first, and EditedObject is read only after it returns.
  TInvoiceBaseWnd::SetEditMode(mode);
  // Both fields are reset before the casts, so an object of neither class leaves no pointer to the
  // document edited before. FDocument and FDocumentClass must change together, because IsMargin
  // looks at the class alone.
  FDocument = nullptr;
  FDocumentClass = kNoClass;
  if (auto* regular = dynamic_cast<TRegularInvoice*>(EditedObject)) {
    FDocument = regular;
    FDocumentClass = kRegularClass;
  } else if (auto* margin = dynamic_cast<TMarginInvoice*>(EditedObject)) {
    FDocument = margin;
    FDocumentClass = kMarginClass;
  }
  // The stored data has to be in the document before LoadControls copies it to the screen. With a
  // null FDocument, LoadControls returns without touching a control.
  LoadStoredDocument(FDocument, mode);
  LoadControls(/*first=*/true);
}

// Copies the document into the controls. With first set it also does the work needed once per
// document: the source check, the copies setting, stock and product matching, the remark phrases
// and the receipt query. A later call with first false refreshes the screen without repeating
// these.
void TRegularInvoiceWnd::LoadControls(bool first) {
  if (!FDocument || !FDocument->Data()) return;
  // Filling the controls sets off their change callbacks; the flag makes those handlers return, so
  // loading doesn't write back into the document. The rollback restores the former value on every
  // way out, exceptions included.
  const QScopedValueRollback<bool> loading(FLoading, true);

  TBasicDocumentData& data = *FDocument->Data();
  TBasicInvoiceData& part = *FDocument->InvoiceData();
  TSaleDocumentData& sale = *FDocument->SaleData();
  tvx::invoicebase::IInvoiceDocumentService& service = InvoiceDocumentService();
  if (FDocument->Id() == 0 || first) UpdateCaption();
  if (first) {
    // Remembered so that CBInvoiceTypeSelect can tell a return to the loaded kind from a real
    // change.
    FLoadedKind = data.DocumentType.Value();
    if (part.SourceId.Value() != 0 && part.SourceKind.Value() != 0 &&
        !service.Exists(DocumentKindToObjectType(part.SourceKind.Value()), part.SourceId.Value())) {
      // The source document is gone, so id and kind are cleared as a pair; one without the other
      // would point nowhere. An invoice that has no source never gets as far as the Exists call.
      part.SourceId.SetValue(0);
      part.SourceKind.SetValue(0);
    }
  }
  if (auto* margin = dynamic_cast<TMarginInvoice*>(FDocument); margin && margin->MarginData())
    MarginProcedureFrame->SetProcedure(margin->MarginData()->Procedure.Value());
  else
    CBInvoiceType->setCurrentIndex(KindToComboIndex(data.DocumentType.Value()));
  // Only a duplicate looks up an existing document by its number; for other invoices the search is
  // off.
  SerialNoFrame->SetSearchEnabled(data.Duplicate.Value());
  SerialNoFrame->LoadFromDocument(*FDocument, 0);
  IssueDateFrame->SetDate(data.DateOfIssue.Value());
  DateOfSaleFrame->SetDate(sale.DateOfSale.Value());
  DateOfSaleFrame->SetContinuous(sale.ContinuousSale.Value());
  DuplicateFrame->SetDate(data.DuplicateDate.Value());
  // Read from the settings on the first load only. ShowAdvancedOptions hands FCopies to its
  // dialog, and reading it again on a refresh would drop a choice made there.
  if (first) FCopies = CopiesFromSettings();
  SetChecked(CBSimplified, part.Simplified.Value());
  SetChecked(CBExempted, part.Exempted.Value());
  IssuerFrame->Document = FDocument;
  IssuerFrame->Reload();
  // The frame works on the document's own purchaser. The pointer and the simplified state are set
  // before LoadCustomer so that it fills the fields for the right customer and form.
  PurchaserFrame->FCustomer = FDocument->Purchaser();
  PurchaserFrame->SetSimplified(part.Simplified.Value());
  PurchaserFrame->LoadCustomer();
  SetChecked(CBUndefinedRecipient, data.UndefinedRecipient.Value());
  PaymentTermsFrame->PaymentTerms = FDocument->PaymentTerms();
  PaymentTermsFrame->LoadTerms();
  EAgreement->setText(QString::fromStdString(data.Agreement.Value()));
  SetChecked(CBDelayedOwnership, sale.DelayedOwnershipTransfer.Value());
  ProductsGridFrame->SetObjectList(FDocument->Lines());
  // The lines learn their stock and their products' fiscal data; their VAT rates stay as stored.
  auto* lines = dynamic_cast<TStockManagingRecordsListBase*>(FDocument->Lines());
  if (first && lines && lines->CountNotDeleted() > 0) {
    // Both calls come before the grid's Reload below, so the cells show the refreshed stock and
    // product data straight away.
    service.RefreshStock(*lines);
    service.MatchProducts(*lines, /*takeRates=*/false);
  }
  ProductsGridFrame->Reload();
  // The receipt query goes to the server, so its answer is kept in FHasFiscalReceipt. The && order
  // skips the call for margin invoices and for new ones, whose id is 0, and the flag is then
  // false.
  if (first) {
    ReloadInvoiceRemarksPhrases();
    // A margin invoice has no fiscal receipt of its own.
    FHasFiscalReceipt = !IsMargin() && FDocument->Id() != 0 &&
                        Network::Client().HasFiscalReceipt(FDocument->ObjectType(), FDocument->Id());
  }
  // Comes last because visibility is worked out from the document and from FHasFiscalReceipt,
  // which was settled just above.
  UpdateInterface();
}

// Works in two steps: it first stores every control in the document, then checks the result if
// asked. With check false it returns true after storing, however incomplete the data are, so true
// means "stored" there and "valid" only with check set. Without a document it returns false. A new
// control needs a line both here and in LoadControls, or its value is lost.
bool TRegularInvoiceWnd::ValidateObject(bool check) {
  if (!FDocument || !FDocument->Data()) return false;
  TBasicDocumentData& data = *FDocument->Data();
  TBasicInvoiceData& part = *FDocument->InvoiceData();
  TSaleDocumentData& sale = *FDocument->SaleData();
  if (auto* margin = dynamic_cast<TMarginInvoice*>(FDocument); margin && margin->MarginData())
    margin->MarginData()->Procedure.SetValue(MarginProcedureFrame->GetProcedure());
  else
    data.DocumentType.SetValue(ComboIndexToKind(CBInvoiceType->currentIndex()));
  data.SerialNo.SetValue(SerialNoFrame->GetSerialNo());
  data.DateOfIssue.SetValue(IssueDateFrame->Date());
  sale.DateOfSale.SetValue(DateOfSaleFrame->Date());
  sale.ContinuousSale.SetValue(DateOfSaleFrame->Continuous());
  data.DuplicateDate.SetValue(DuplicateFrame->Date());
  part.Simplified.SetValue(CBSimplified->isChecked());
  part.Exempted.SetValue(CBExempted->isChecked());
  IssuerFrame->StoreIssuer();
  PurchaserFrame->StoreCustomer();
  data.UndefinedRecipient.SetValue(CBUndefinedRecipient->isChecked());
  PaymentTermsFrame->StoreTerms();
  // An agreement number of blanks alone is stored as empty text.
  data.Agreement.SetValue(Trimmed(EAgreement->text().toStdString()));
  sale.DelayedOwnershipTransfer.SetValue(CBDelayedOwnership->isChecked());
  // The lines are stored without strictness in both modes; judging them is left to
  // CheckRegularInvoice, which needs all the values above already in the document.
  ProductsGridFrame->StoreAllItems(/*strict=*/false);
  if (!check) return true;
  return CheckRegularInvoice(*FDocument, Presenter());
}

void TRegularInvoiceWnd::AutoSaveDictionaries() {
  // Works on the document, not the controls, so values typed since the last store aren't seen
  // here.
  if (FDocument) AutoSaveRegularInvoiceDictionaries(*FDocument);
}

void TRegularInvoiceWnd::RefreshLines() { ProductsGridFrame->Reload(); }

void TRegularInvoiceWnd::DocumentStored(uint32_t id) {
  // The base handles the new id first; the caption is then built from the stored document.
  TInvoiceBaseWnd::DocumentStored(id);
  UpdateCaption();
}

// Switches every line to net or gross calculation. Only icmFromNet gives net and any other value
// gives gross, so the caller must filter out modes that are neither. A margin invoice fails the
// cast and its lines stay as they are.
void TRegularInvoiceWnd::SetCalculationMode(uint32_t mode) {
  auto* invoice = dynamic_cast<TRegularInvoice*>(FDocument);
  if (invoice && invoice->RecordsList())
    invoice->RecordsList()->SetCalcByForAll(mode == icmFromNet ? pcbNet : pcbGross);
}

// --- the interface

void TRegularInvoiceWnd::UpdateInterface() {
  if (!FDocument || !FDocument->Data()) return;
  UpdateExtrasActions();
  TRegularInvoiceState state;
  state.Regular = !IsMargin();
  state.Kind = FDocument->Data()->DocumentType.Value();
  state.Simplified = FDocument->InvoiceData()->Simplified.Value();
  state.Exempted = FDocument->InvoiceData()->Exempted.Value();
  state.Duplicate = FDocument->Data()->Duplicate.Value();
  // A document without payment terms counts as mode 0.
  state.PaymentMode = FDocument->PaymentTerms() ? FDocument->PaymentTerms()->Mode.Value() : 0;
  state.UndefinedRecipient = FDocument->Data()->UndefinedRecipient.Value();
  state.FiscalRelated = IsFiscalRelated();
  state.FromInventoryList = OpenedFromInventoryList;
  state.FromFiscalWindows = OpenedFromFiscalWindows;
  state.FiscalReceiptWindow = InvoiceDocumentService().DocumentWindowExists(dkFiscalReceipt);
  const TRegularInvoiceControls c = RegularInvoiceControls(state);
  CBSimplified->setVisible(c.SimplifiedVisible);
  CBSimplified->setEnabled(c.SimplifiedEnabled);
  CBExempted->setVisible(c.ExemptedVisible);
  CBExempted->setEnabled(c.ExemptedEnabled);
  LMarginProcedure->setVisible(c.MarginProcedureVisible);
  MarginProcedureFrame->setVisible(c.MarginProcedureVisible);
  CBInvoiceType->setVisible(c.KindComboVisible);
  LDocumentType->setVisible(c.KindComboVisible);
  DuplicateFrame->setVisible(c.DuplicateVisible);
  LDuplicate->setVisible(c.DuplicateVisible);
  CBDelayedOwnership->setVisible(c.DelayedOwnershipVisible);
  CBUndefinedRecipient->setVisible(c.UndefinedRecipientVisible);
  PurchaserFrame->SetReceiverPayerEnabled(c.ReceiverAndPayer);
  PurchaserFrame->SetEnabled(c.PurchaserEnabled);
  BFiscalReceipt->setVisible(c.FiscalReceiptVisible);
  BFiscalReceipt->setEnabled(c.FiscalReceiptEnabled);
  ProductsGridFrame->SetInventoryEnabled(c.InventoryEnabled);
  LDateOfSale->setEnabled(c.DateOfSaleEnabled);
  DateOfSaleFrame->SetEnabled(c.DateOfSaleEnabled);
}

// Notes four values, lets the dialog edit the document and then does only the recalculation that
// the differences call for. Leaving the dialog with anything but mrOk skips all of it.
void TRegularInvoiceWnd::ShowAdvancedOptions() {
  if (!FDocument || !FDocument->Data()) return;
  const TBasicDocumentData& data = *FDocument->Data();
  const TBasicInvoiceData& part = *FDocument->InvoiceData();
  // These must be copies: data and part refer to the live document, so after Execute they show the
  // new values, and comparing through them alone would find no change.
  const uint32_t currency = data.BaseCurrency.Value();
  const uint32_t territoriality = part.Territoriality.Value();
  const uint32_t mode = part.CalcMode.Value();
  const bool reverse = part.ReverseCharge.Value();
  if (Advanced().Execute(*FDocument, FCopies) != mrOk) return;
  if (part.CalcMode.Value() != mode) {
    const uint32_t now = part.CalcMode.Value();
    // Lines are converted only for the net and gross modes. Another mode leaves each line's own
    // basis alone, and the grid is merely reloaded.
    if (now == icmFromNet || now == icmFromGross) SetCalculationMode(now);
    ProductsGridFrame->Reload();
  } else {
    // With the mode unchanged, each difference has its own smaller update: a new currency touches
    // just the summary, while reverse charge and territoriality reset the tax rates. Several can
    // apply at once.
    if (data.BaseCurrency.Value() != currency) ProductsGridFrame->RefreshSummary();
    if (part.ReverseCharge.Value() != reverse) ProductsGridFrame->ResetTaxRatesAlt();
    if (part.Territoriality.Value() != territoriality) ProductsGridFrame->ResetTaxRates();
  }
  IssuerFrame->RefreshText();
}

// --- handlers

void TRegularInvoiceWnd::CBInvoiceTypeSelect() {
  // Takes over a newly chosen kind, or refuses it, and drops the options that the kind can't have.
  if (!FDocument || !FDocument->Data()) return;
  TBasicDocumentData& data = *FDocument->Data();
  const uint32_t previous = data.DocumentType.Value();
  const uint32_t kind = ComboIndexToKind(CBInvoiceType->currentIndex());
  if (IsFiscalRelated() && kind == dkInternalInvoice) {
    // The document hasn't been changed yet at this point, so putting the combo back to the
    // previous kind is enough to undo the choice.
    CBInvoiceType->setCurrentIndex(KindToComboIndex(previous));
    Prompter().Error(kRegularInvoiceSection, "ErrorInternalInFiscalRelated");
    return;
  }
  data.DocumentType.SetValue(kind);
  // A return to the loaded kind passes 0, as LoadControls does; any other choice passes the kind
  // being left. Loaded as VAT and switched to pro forma, the call gets the VAT kind; switched back
  // to VAT, it gets 0.
  SerialNoFrame->LoadFromDocument(*FDocument, kind == FLoadedKind ? 0 : previous);
  // Reverse charge, simplified and exempted are kept for VAT kinds only. Each is cleared in the
  // document and, where it has a box, on the screen too; otherwise ValidateObject would store the
  // old tick again.
  if (!IsVatInvoiceKind(kind)) {
    TBasicInvoiceData& part = *FDocument->InvoiceData();
    part.ReverseCharge.SetValue(false);
    if (part.Simplified.Value()) {
      part.Simplified.SetValue(false);
      PurchaserFrame->SetSimplified(false);
      SetChecked(CBSimplified, false);
    }
    if (part.Exempted.Value()) {
      FDocument->ClearExempted();
      SetChecked(CBExempted, false);
      // ClearExempted works on the whole document, so the sale date is read back from it to keep
      // the control in step.
      DateOfSaleFrame->SetDate(FDocument->SaleData()->DateOfSale.Value());
    }
    ProductsGridFrame->Reload();
  }
  UpdateInterface();
  // The caption of an unsaved invoice follows its kind; that of a saved one stays.
  if (FDocument->Id() == 0) UpdateCaption();
}

void TRegularInvoiceWnd::CBSimplifiedClick() {
  if (FLoading || !FDocument) return;
  TBasicInvoiceData& part = *FDocument->InvoiceData();
  if (CBSimplified->isChecked()) {
    // SetSimplified acts on the document as a whole, so the lines are shown again. Clearing the
    // option changes just the flag and needs no reload.
    FDocument->SetSimplified();
    ProductsGridFrame->Reload();
  } else {
    part.Simplified.SetValue(false);
  }
  // Takes the value from the document, which both branches have set by now.
  PurchaserFrame->SetSimplified(part.Simplified.Value());
  UpdateInterface();
}

void TRegularInvoiceWnd::CBExemptedClick() {
  if (FLoading || !FDocument) return;
  if (CBExempted->isChecked()) {
    FDocument->SetExempted();
    // An exempted invoice has its VAT date on the date of issue; IssueDateChanged keeps it there
    // when that date moves.
    FDocument->InvoiceData()->VatDate.SetValue(IssueDateFrame->Date());
  } else {
    // The exemption has to be gone before the rates are matched again. Here takeRates is true,
    // while LoadControls passes false to leave stored rates alone.
    FDocument->ClearExempted();
    // The lines take their products' stored VAT rates again.
    if (auto* lines = dynamic_cast<TStockManagingRecordsListBase*>(FDocument->Lines()))
      Guarded([&] { InvoiceDocumentService().MatchProducts(*lines, /*takeRates=*/true); });
  }
  // Both branches can change the dates and the lines, so the control and the grid are refreshed
  // from the document in either case.
  DateOfSaleFrame->SetDate(FDocument->SaleData()->DateOfSale.Value());
  ProductsGridFrame->Reload();
  UpdateInterface();
}

void TRegularInvoiceWnd::CBUndefinedRecipientClick() {
  if (FLoading || !FDocument) return;
  // Written at once because UpdateInterface takes the purchaser's state from the document.
  FDocument->Data()->UndefinedRecipient.SetValue(CBUndefinedRecipient->isChecked());
  UpdateInterface();
}

void TRegularInvoiceWnd::IssueDateChanged() {
  if (FLoading || !FDocument) return;
  FDocument->Data()->DateOfIssue.SetValue(IssueDateFrame->Date());
  // The number frame reads the document, so the new date must be stored before this call.
  SerialNoFrame->LoadFromDocument(*FDocument, 0);
  // For a taxed invoice the change ends here. For an exempted one the sale and VAT dates follow:
  // with the issue date moved to the 10th, all three become the 10th, in the document and in the
  // sale date control.
  if (!FDocument->InvoiceData()->Exempted.Value()) return;
  FDocument->SaleData()->DateOfSale.SetValue(IssueDateFrame->Date());
  DateOfSaleFrame->SetDate(IssueDateFrame->Date());
  FDocument->InvoiceData()->VatDate.SetValue(IssueDateFrame->Date());
}

void TRegularInvoiceWnd::SaleDateChanged() {
  if (FLoading || !FDocument) return;
  // Only the VAT date is written at once; the sale date itself reaches the document in
  // ValidateObject.
  FDocument->InvoiceData()->VatDate.SetValue(DateOfSaleFrame->Date());
}

void TRegularInvoiceWnd::PaymentTermsChanged() {
  if (FLoading) return;
  // Stored first, because UpdateInterface reads the payment mode from the document and would
  // otherwise decide by the old one.
  PaymentTermsFrame->StoreTerms();
  UpdateInterface();
}

// Makes a fiscal receipt from the invoice. The refusals that need no stored data come first, then
// validation, the tests on stored values, the questions, the save and finally the receipt. Any
// step that fails or is declined ends the handler, and no receipt is made.
void TRegularInvoiceWnd::BFiscalReceiptClick() {
  if (!FDocument || !FDocument->Data() || IsMargin()) return;
  if (!InvoiceDocumentService().DocumentWindowExists(dkFiscalReceipt)) return;
  IPrompter& prompter = Prompter();
  if (FHasFiscalReceipt) return prompter.Error(kRegularInvoiceSection, "ErrorAlreadyHasFiscalReceipt");
  // The kind is read from the combo, since ValidateObject hasn't yet stored the controls.
  if (ComboIndexToKind(CBInvoiceType->currentIndex()) == dkInternalInvoice)
    return prompter.Error(kRegularInvoiceSection, "ErrorInternalInFiscalRelated");
  {
    // The braces end the output scope as soon as validation is over, so the prompts that follow
    // run outside it. The save below is wrapped in the same way.
    tvx::invoicebase::TInvoiceBasePresenter::TOutputScope scope(Presenter());
    if (!ValidateObject(/*check=*/true)) return;
  }
  // This test and the next two read the document, so they count on the validation above having
  // stored the controls.
  if (FDocument->Data()->BaseCurrency.Value() != kHomeCurrencyId)
    return prompter.Error(kRegularInvoiceSection, "ErrorFiscalReceiptNotInPLN");
  if (!AllLinesFiscal(FDocument->Lines())) return prompter.Error(kRegularInvoiceSection, "ErrorNonFiscalProducts");
  if (FDocument->InvoiceData()->CalcMode.Value() != kCalcByGross &&
      !prompter.Ask(kRegularInvoiceSection, "CalculationModesDifferPrompt"))
    return;
  // Only an invoice never saved, with id 0, needs this question; one already saved is stored again
  // without asking.
  if (FDocument->Id() == 0 && !prompter.Ask(kRegularInvoiceSection, "BeforeFiscalReceiptSavePrompt")) return;
  {
    tvx::invoicebase::TInvoiceBasePresenter::TOutputScope scope(Presenter());
    if (!SaveObject(/*closing=*/false)) return;
  }
  tvx::invoicebase::IInvoiceDocumentService& service = InvoiceDocumentService();
  // If no receipt comes of it, FHasFiscalReceipt stays false and the command can be tried again.
  if (!service.NewFiscalReceipt(*FDocument, this)) return;
  TWaitCursor wait;
  // Set here without asking the server again. UpdateInterface then treats the invoice as
  // fiscal-related, and a second attempt is refused at the top of this handler.
  FHasFiscalReceipt = true;
  UpdateInterface();
  service.ReloadFiscalReceiptsList();
}

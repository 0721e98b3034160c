// The receipt window: its controls, loading, validation and dictionary copies.
#include "docs/invoices/windows/receipt_wnd.h"

#include "base/settings.h"
#include "data/basic_document.h"
#include "data/basic_invoice.h"
#include "data/customer.h"
#include "data/document_kinds.h"
#include "data/payment_terms.h"
#include "data/product.h"
#include "data/receipt.h"
#include "data/sale_document.h"
#include "data/stock_managing_record.h"
#include "docs/invoices/base/invoice_document_service.h"
#include "docs/invoices/frames/issuer_frame.h"
#include "docs/invoices/frames/payment_frames.h"
#include "docs/invoices/frames/serial_no_frame.h"
#include "docs/invoices/items/products_grid_frame.h"
#include "docs/invoices/windows/document_window_rules.h"
#include "docs/invoices/windows/regular_invoice_rules.h"
#include "gui/kit/core/date_frames.h"
#include "gui/kit/core/form_builder.h"
#include "masterdata/customers/customer_frame.h"
#include "objects/object_list.h"
#include "objects/object_types.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qmdataspace;
using namespace tvx::kit;
using namespace tvx::invoicewindows;
using tvx::invoicebase::InvoiceDocumentService;

namespace {
constexpr uint8_t kDocumentParty = 0;
} // namespace

// Lays out the receipt's groups, then wires the callbacks. No receipt is attached yet; SetEditMode
// supplies it.
TReceiptWnd::TReceiptWnd(QWidget* owner) : TInvoiceBaseWnd(owner) {
  SetFormDesign(this, "ReceiptWnd", QStringLiteral("Rachunek"));
  ObjectType = otReceipt;

  GBInvoice = MakeControl<QGroupBox>(this, "GBInvoice", QStringLiteral("Rachunek:"));
  LSerialNo = MakeControl<QLabel>(GBInvoice, "LSerialNo", QStringLiteral("Numer kolejny:"));
  SerialNoFrame = new TSerialNoFrame(GBInvoice);
  LDateOfIssue = MakeControl<QLabel>(GBInvoice, "LDateOfIssue", QStringLiteral("Data wystawienia:"));
  IssueDateFrame = new TTDateFrame(GBInvoice);
  IssueDateFrame->setObjectName(QStringLiteral("IssueDateFrame"));
  LDuplicate = MakeControl<QLabel>(GBInvoice, "LDuplicate", QStringLiteral("Data duplikatu:"));
  DuplicateFrame = new TTDateFrame(GBInvoice);
  DuplicateFrame->setObjectName(QStringLiteral("DuplicateFrame"));
  BAdvanced = MakeControl<QPushButton>(GBInvoice, "BAdvanced", QStringLiteral("Zaawansowane..."));
  auto* header = new QGridLayout(GBInvoice);
  // The helper returns a row number, and the advanced options button is placed in that row.
  int row = AddLabelledRows(header,
                            {{LSerialNo, SerialNoFrame}, {LDateOfIssue, IssueDateFrame}, {LDuplicate, DuplicateFrame}});
  header->addWidget(BAdvanced, row, 1, Qt::AlignRight);

  GBIssuer = MakeControl<QGroupBox>(this, "GBIssuer", QStringLiteral("Sprzedawca:"));
  IssuerFrame = new TIssuerFrame(GBIssuer);
  (new QVBoxLayout(GBIssuer))->addWidget(IssuerFrame);

  GBRecipient = MakeControl<QGroupBox>(this, "GBRecipient", QStringLiteral("Nabywca:"));
  PurchaserFrame = new TCustomerFrame(GBRecipient);
  PurchaserFrame->setObjectName(QStringLiteral("PurchaserFrame"));
  (new QVBoxLayout(GBRecipient))->addWidget(PurchaserFrame);

  GBItems = MakeControl<QGroupBox>(this, "GBItems", QStringLiteral("Towary i usługi:"));
  ProductsGridFrame = new TProductsGridFrame(GBItems);
  ProductsGridFrame->setObjectName(QStringLiteral("ProductsGridFrame"));
  CBDelayedOwnership = MakeControl<QCheckBox>(
      GBItems, "CBDelayedOwnership", QStringLiteral("Odroczone przeniesienie własności towaru do chwili zapłaty"));
  auto* items = new QVBoxLayout(GBItems);
  items->addWidget(ProductsGridFrame, 1);
  items->addWidget(CBDelayedOwnership);

  GBPayment = MakeControl<QGroupBox>(this, "GBPayment", QStringLiteral("Płatność i termin:"));
  PaymentTermsFrame = new TPaymentTermsFrame(GBPayment);
  PaymentTermsFrame->setObjectName(QStringLiteral("PaymentTermsFrame"));
  LAgreement = MakeControl<QLabel>(GBPayment, "LAgreement", QStringLiteral("Sygn. umowy:"));
  EAgreement = MakeControl<QLineEdit>(GBPayment, "EAgreement");
  auto* payment = new QGridLayout(GBPayment);
  payment->addWidget(PaymentTermsFrame, 0, 0, 1, 2);
  payment->addWidget(LAgreement, 1, 0);
  payment->addWidget(EAgreement, 1, 1);

  auto* top = new QHBoxLayout;
  top->addWidget(GBInvoice);
  top->addWidget(GBIssuer, 1);
  top->addWidget(GBRecipient, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(GBItems, 1);
  layout->addWidget(GBPayment);
  layout->addWidget(ActionPanel);
  SetClientSize(1100, 720);

  PurchaserFrame->SetPartyMode(kDocumentParty);
  // A newly picked purchaser may bring other discounts, so the discount cells are refreshed
  // without reloading the whole grid.
  PurchaserFrame->OnCustomerPicked = [this](TCustomerFrame*) { ProductsGridFrame->RefreshDiscountCells(); };
  PaymentTermsFrame->OnPaymentModeChange = [this](TPaymentTermsFrame*) { PaymentTermsChanged(); };
  SerialNoFrame->FOnSearch = [this](TSerialNoFrame*, uint32_t kind, uint32_t id) { LoadDocument(kind, id); };
  IssueDateFrame->OnChange = [this](TTDateFrame*) { IssueDateChanged(); };
  FItemsGrid = ProductsGridFrame;
  FIssuerFrame = IssuerFrame;
  FNumberFrame = SerialNoFrame;
  // As with the other grid commands below, the presenter is fetched when the command runs, not
  // when the window is built.
  ProductsGridFrame->FOnDrawGDN = [this](TProductsGridFrame&) {
    Guarded([this] { Presenter().DrawGoodsDispatchedNote(); });
  };
  ProductsGridFrame->FOnAcceptStocks = [this](TProductsGridFrame&) { Guarded([this] { Presenter().AcceptStocks(); }); };
  ProductsGridFrame->FOnVerifyAvailability = [this](TProductsGridFrame&) {
    Guarded([this] { Presenter().CheckStockAvailability(); });
  };
  connect(BAdvanced, &QPushButton::clicked, this, [this] { ShowAdvancedOptions(); });
}

// Detaches the grid from the receipt's lines while the grid still exists; as a child widget it is
// deleted only later, by the base destructor.
TReceiptWnd::~TReceiptWnd() { ProductsGridFrame->SetObjectList(nullptr); }

TAdvancedInvoiceWnd& TReceiptWnd::Advanced() {
  return SetSharedOrOwn(AdvancedWnd, "TAdvancedInvoiceWnd", FOwnAdvanced);
}

TBasicInvoice* TReceiptWnd::GetDocument() { return FDocument; }

// The base call must come first, since EditedObject is read after it. For an object that is not a
// receipt FDocument becomes null and LoadControls does nothing.
void TReceiptWnd::SetEditMode(int8_t mode) {
  TInvoiceBaseWnd::SetEditMode(mode);
  FDocument = dynamic_cast<TReceipt*>(EditedObject);
  LoadStoredDocument(FDocument, mode);
  LoadControls(/*first=*/true);
}

// Shows the receipt in the controls. Each frame first gets its pointer into the receipt and is
// then told to load; ValidateObject later has the same frames store back, so the pointers must
// stay valid in between.
void TReceiptWnd::LoadControls(bool first) {
  if (!FDocument || !FDocument->Data()) return;
  // Keeps IssueDateChanged and PaymentTermsChanged from writing to the receipt while the controls
  // are being filled. The guard restores the former value on every exit.
  const QScopedValueRollback<bool> loading(FLoading, true);

  TBasicDocumentData& data = *FDocument->Data();
  TBasicInvoiceData& part = *FDocument->InvoiceData();
  tvx::invoicebase::IInvoiceDocumentService& service = InvoiceDocumentService();
  // Every load: a receipt stored by the payments window gets its number in the caption too.
  UpdateCaption();
  // Checks on a fresh load whether the source document still exists. The service goes by object
  // type, so the document kind is converted first. A link with either half zero, such as id 15
  // with kind 0, is not looked up.
  if (first && part.SourceId.Value() != 0 && part.SourceKind.Value() != 0 &&
      !service.Exists(DocumentKindToObjectType(part.SourceKind.Value()), part.SourceId.Value())) {
    // Id and kind are cleared together, since one without the other does not identify a document.
    part.SourceId.SetValue(0);
    part.SourceKind.SetValue(0);
  }
  SerialNoFrame->SetSearchEnabled(data.Duplicate.Value());
  SerialNoFrame->LoadFromDocument(*FDocument, 0);
  IssueDateFrame->SetDate(data.DateOfIssue.Value());
  DuplicateFrame->SetDate(data.DuplicateDate.Value());
  // The copies come from the settings on a fresh load only; a later load keeps the number chosen
  // in the advanced options.
  if (first) FCopies = CopiesFromSettings();
  IssuerFrame->Document = FDocument;
  IssuerFrame->Reload();
  PurchaserFrame->FCustomer = FDocument->Purchaser();
  PurchaserFrame->LoadCustomer();
  PaymentTermsFrame->PaymentTerms = FDocument->PaymentTerms();
  PaymentTermsFrame->LoadTerms();
  EAgreement->setText(QString::fromStdString(data.Agreement.Value()));
  CBDelayedOwnership->setChecked(FDocument->SaleData()->DelayedOwnershipTransfer.Value());
  ProductsGridFrame->SetObjectList(FDocument->Lines());
  // Stock is refreshed for a stored receipt on a fresh load; one with id 0 skips it, and so does a
  // list of another type, for which the cast gives null. It precedes Reload so that the grid shows
  // the new figures.
  if (first && FDocument->Id() != 0)
    if (auto* lines = dynamic_cast<TStockManagingRecordsListBase*>(FDocument->Lines())) service.RefreshStock(*lines);
  ProductsGridFrame->Reload();
  if (first) ReloadInvoiceRemarksPhrases();
  // Comes last because it decides what is visible from the receipt's data, which may have been
  // changed above.
  UpdateInterface();
}

// Stores the controls and frames into the receipt, then tests it if check is set. With check false
// it returns true however incomplete the receipt is, and false means that there is no receipt to
// store into.
bool TReceiptWnd::ValidateObject(bool check) {
  if (!FDocument || !FDocument->Data()) return false;
  TBasicDocumentData& data = *FDocument->Data();
  data.SerialNo.SetValue(SerialNoFrame->GetSerialNo());
  data.DateOfIssue.SetValue(IssueDateFrame->Date());
  data.DuplicateDate.SetValue(DuplicateFrame->Date());
  IssuerFrame->StoreIssuer();
  PurchaserFrame->StoreCustomer();
  PaymentTermsFrame->StoreTerms();
  // Outer white space is dropped: "  12/A " is stored as "12/A", and a field of blanks as empty
  // text.
  data.Agreement.SetValue(EAgreement->text().trimmed().toStdString());
  FDocument->SaleData()->DelayedOwnershipTransfer.SetValue(CBDelayedOwnership->isChecked());
  // Must precede the check, so that MissingParts sees the lines as they stand in the grid.
  ProductsGridFrame->StoreAllItems(/*strict=*/false);
  if (!check) return true;
  // Collects what the check needs. Without a purchaser the tax number keeps its default value, and
  // the absent party is left for MissingParts to report.
  TReceiptFacts facts;
  facts.Missing = FDocument->MissingParts();
  if (FDocument->Purchaser()) facts.PurchaserNip = FDocument->Purchaser()->Nip.Value();
  return CheckReceipt(facts, Presenter());
}

void TReceiptWnd::AutoSaveDictionaries() {
  if (!FDocument || !FDocument->InvoiceData()) return;
  const uint32_t discountType = FDocument->InvoiceData()->DiscountType.Value();
  CopyPartyToDictionary(FDocument->Purchaser(), [&](const TCustomer& party) {
    // The e-mail counts as given only if it holds something other than spaces: an empty text and "
    // " give false, " a@b" gives true.
    return CustomerDictionaryColumns(discountType, !party.Email.Value().empty() &&
                                                       party.Email.Value().find_first_not_of(" ") != std::string::npos);
  });
  // The products share one set of columns that depends on the discount type alone, so the product
  // passed to the lambda is not used.
  CopyLineProductsToDictionary(FDocument->Lines(),
                               [&](const TProduct&) { return ReceiptProductColumns(discountType); });
}

void TReceiptWnd::RefreshLines() { ProductsGridFrame->Reload(); }

// The base takes the new id first, then the caption is rebuilt from the stored receipt.
void TReceiptWnd::DocumentStored(uint32_t id) {
  TInvoiceBaseWnd::DocumentStored(id);
  UpdateCaption();
}

// Shows or hides controls according to the receipt, not the widgets, so a changed control must be
// stored before this is called.
void TReceiptWnd::UpdateInterface() {
  if (!FDocument || !FDocument->Data()) return;
  UpdateExtrasActions();
  const bool duplicate = FDocument->Data()->Duplicate.Value();
  DuplicateFrame->setVisible(duplicate);
  LDuplicate->setVisible(duplicate);
  // A receipt without payment terms is treated as paid in cash when deciding whether to offer the
  // delayed transfer of ownership.
  CBDelayedOwnership->setVisible(
      DelayedOwnershipOffered(FDocument->PaymentTerms() ? FDocument->PaymentTerms()->Mode.Value() : pmCash));
  PurchaserFrame->SetReceiverPayerEnabled(DocumentKindHasReceiverAndPayer(dkReceipt));
}

void TReceiptWnd::ShowAdvancedOptions() {
  if (!FDocument || !FDocument->Data()) return;
  // After OK the lines and the issuer's text are refreshed without comparing old and new options;
  // after any other result the window stays as it was.
  if (Advanced().Execute(*FDocument, FCopies) != mrOk) return;
  ProductsGridFrame->Reload();
  IssuerFrame->RefreshText();
}

// Stores the new date before reloading the number frame, which takes its data from the receipt.
// During loading it does nothing.
void TReceiptWnd::IssueDateChanged() {
  if (FLoading || !FDocument) return;
  FDocument->Data()->DateOfIssue.SetValue(IssueDateFrame->Date());
  SerialNoFrame->LoadFromDocument(*FDocument, 0);
}

void TReceiptWnd::PaymentTermsChanged() {
  if (FLoading) return;
  // The frame's terms are the receipt's own, so storing them first lets UpdateInterface read the
  // new payment mode. In the reverse order the delayed ownership box would follow the previous
  // mode.
  PaymentTermsFrame->StoreTerms();
  UpdateInterface();
}

// The VAT RR invoice window: its controls, the party roles by who prints it, loading, validation
// and dictionary copies.
#include "docs/invoices/windows/rr_invoice_wnd.h"

#include "base/text_lookup.h"
#include "data/basic_document.h"
#include "data/basic_invoice.h"
#include "data/customer.h"
#include "data/document_kinds.h"
#include "data/payment_terms.h"
#include "data/product.h"
#include "data/regular_invoice_records_list.h"
#include "data/rr_invoice.h"
#include "data/sale_document.h"
#include "data/stock_managing_record.h"
#include "docs/invoices/base/invoice_document_service.h"
#include "docs/invoices/frames/issuer_frame.h"
#include "docs/invoices/frames/payment_frames.h"
#include "docs/invoices/frames/serial_no_frame.h"
#include "docs/invoices/items/products_grid_frame.h"
#include "docs/invoices/windows/document_window_rules.h"
#include "docs/invoices/windows/regular_invoice_rules.h"
#include "docs/invoices/windows/rr_advanced_wnd.h"
#include "gui/kit/core/date_frames.h"
#include "gui/kit/core/form_builder.h"
#include "masterdata/customers/customer_frame.h"
#include "objects/object_types.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

using namespace Qmdataspace;
using namespace tvx::kit;
using namespace tvx::invoicewindows;
using tvx::invoicebase::InvoiceDocumentService;

namespace {

// Only the starting mode; UpdateInterface replaces it with the one that fits the printing party.
constexpr uint8_t kPlainParty = 0;

// Looks the caption up in the language texts and falls back to a built-in one if the lookup gives
// nothing. Any key other than "Purchaser" falls back to the supplier's caption.
QString PartyCaption(const char* key) {
  const std::string text = GTL_LngStr(kRRInvoiceSection, key);
  if (!text.empty()) return QString::fromStdString(text);
  // The string_view makes this a comparison of characters; == on two const char* would compare
  // addresses.
  return std::string_view(key) == "Purchaser" ? QStringLiteral("Nabywca:") : QStringLiteral("Dostawca:");
}

// Text of blanks alone counts as none: "  " gives false, while " a" finds its first letter at
// position 1 and gives true.
bool HasText(const std::string& text) { return text.find_first_not_of(" \t\r\n") != std::string::npos; }

} // namespace

// Builds the controls and connects them last. The frames get their data later, when SetEditMode
// runs LoadControls. Unlike the regular invoice there is no kind, simplified or exempted control,
// and so no handler for them.
TRRInvoiceWnd::TRRInvoiceWnd(QWidget* owner) : TInvoiceBaseWnd(owner) {
  SetFormDesign(this, "RRInvoiceWnd", QStringLiteral("Faktura VAT RR"));
  ObjectType = otRRInvoice;

  GBInvoice = MakeControl<QGroupBox>(this, "GBInvoice", QStringLiteral("Faktura:"));
  LSerialNo = MakeControl<QLabel>(GBInvoice, "LSerialNo", QStringLiteral("Numer kolejny:"));
  SerialNoFrame = new TSerialNoFrame(GBInvoice);
  LDateOfIssue = MakeControl<QLabel>(GBInvoice, "LDateOfIssue", QStringLiteral("Data wystawienia:"));
  IssueDateFrame = new TTDateFrame(GBInvoice);
  IssueDateFrame->setObjectName(QStringLiteral("IssueDateFrame"));
  LDateOfTransaction = MakeControl<QLabel>(GBInvoice, "LDateOfTransaction", QStringLiteral("Data nabycia:"));
  DateOfTransactionFrame = new TTDateFrame(GBInvoice);
  DateOfTransactionFrame->setObjectName(QStringLiteral("DateOfTransactionFrame"));
  BAdvanced = MakeControl<QPushButton>(GBInvoice, "BAdvanced", QStringLiteral("Zaawansowane..."));
  auto* header = new QGridLayout(GBInvoice);
  // The returned row is the one after the labelled pairs and takes the button, so a pair added
  // here moves it down by itself.
  int row = AddLabelledRows(
      header,
      {{LSerialNo, SerialNoFrame}, {LDateOfIssue, IssueDateFrame}, {LDateOfTransaction, DateOfTransactionFrame}});
  header->addWidget(BAdvanced, row, 1, Qt::AlignRight);

  // The two party blocks take their captions from who prints the invoice (UpdateInterface).
  GBIssuer = new QGroupBox(PartyCaption("Purchaser"), this);
  GBIssuer->setObjectName(QStringLiteral("GBIssuer"));
  IssuerFrame = new TIssuerFrame(GBIssuer);
  (new QVBoxLayout(GBIssuer))->addWidget(IssuerFrame);

  GBRecipient = new QGroupBox(PartyCaption("Supplier"), this);
  GBRecipient->setObjectName(QStringLiteral("GBRecipient"));
  PurchaserFrame = new TCustomerFrame(GBRecipient);
  PurchaserFrame->setObjectName(QStringLiteral("PurchaserFrame"));
  (new QVBoxLayout(GBRecipient))->addWidget(PurchaserFrame);

  GBItems = MakeControl<QGroupBox>(this, "GBItems", QStringLiteral("Towary i usługi:"));
  ProductsGridFrame = new TProductsGridFrame(GBItems);
  ProductsGridFrame->setObjectName(QStringLiteral("ProductsGridFrame"));
  (new QVBoxLayout(GBItems))->addWidget(ProductsGridFrame);

  GBPayment = MakeControl<QGroupBox>(this, "GBPayment", QStringLiteral("Płatność i termin:"));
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

  PaymentTermsFrame->OnPaymentModeChange = [this](TPaymentTermsFrame*) { PaymentTermsChanged(); };
  PurchaserFrame->SetPartyMode(kPlainParty);
  // Discounts shown in the lines can depend on the picked customer, so those cells are redrawn.
  PurchaserFrame->OnCustomerPicked = [this](TCustomerFrame*) { ProductsGridFrame->RefreshDiscountCells(); };
  // A document found by its number is loaded into this same window.
  SerialNoFrame->FOnSearch = [this](TSerialNoFrame*, uint32_t kind, uint32_t id) { LoadDocument(kind, id); };
  IssueDateFrame->OnChange = [this](TTDateFrame*) { IssueDateChanged(); };
  // The grid's stock commands stay unset: a purchase moves no goods out of the stock here.
  FItemsGrid = ProductsGridFrame;
  connect(BAdvanced, &QPushButton::clicked, this, [this] { ShowAdvancedOptions(); });
}

// The grid, a child widget, outlives this body; taking the list away first keeps it from holding
// the document's lines during the rest of the destruction.
TRRInvoiceWnd::~TRRInvoiceWnd() { ProductsGridFrame->SetObjectList(nullptr); }

// A dialog created into FOwnAdvanced is freed with this window.
TRRAdvancedWnd& TRRInvoiceWnd::Advanced() { return SetSharedOrOwn(AdvancedWnd, "TRRAdvancedWnd", FOwnAdvanced); }

TBasicInvoice* TRRInvoiceWnd::GetDocument() { return FDocument; }

// The base runs first, then the edited object is taken over and loaded, and only then shown. An
// object of another class makes FDocument null, and the methods that need a document then return
// early.
void TRRInvoiceWnd::SetEditMode(int8_t mode) {
  TInvoiceBaseWnd::SetEditMode(mode);
  FDocument = dynamic_cast<TRRInvoice*>(EditedObject);
  LoadStoredDocument(FDocument, mode);
  LoadControls(/*first=*/true);
}

// Copies the document into the controls. Only the number of copies depends on first; everything
// else is filled again on each call.
void TRRInvoiceWnd::LoadControls(bool first) {
  if (!FDocument || !FDocument->Data()) return;
  // Keeps the date and payment handlers from writing back while the controls are being filled, and
  // restores the flag on every way out.
  const QScopedValueRollback<bool> loading(FLoading, true);

  TBasicDocumentData& data = *FDocument->Data();
  UpdateCaption();
  SerialNoFrame->SetSearchEnabled(data.Duplicate.Value());
  SerialNoFrame->LoadFromDocument(*FDocument, 0);
  IssueDateFrame->SetDate(data.DateOfIssue.Value());
  // The transaction date has no field of its own: it is kept in the sale data's DateOfSale, and
  // ValidateObject stores it there again.
  DateOfTransactionFrame->SetDate(FDocument->SaleData()->DateOfSale.Value());
  // Later loads keep FCopies, which the advanced options dialog also receives.
  if (first) FCopies = CopiesFromSettings();
  IssuerFrame->Document = FDocument;
  IssuerFrame->Reload();
  // The frame gets the document's own customer before LoadCustomer fills the fields from it.
  PurchaserFrame->FCustomer = FDocument->Purchaser();
  PurchaserFrame->LoadCustomer();
  PaymentTermsFrame->PaymentTerms = FDocument->PaymentTerms();
  PaymentTermsFrame->LoadTerms();
  EAgreement->setText(QString::fromStdString(data.Agreement.Value()));
  ProductsGridFrame->SetObjectList(FDocument->Lines());
  ProductsGridFrame->Reload();
  // No handler is connected to this box, so a plain setChecked is enough; its value is read back
  // in ValidateObject.
  CBDelayedOwnership->setChecked(FDocument->SaleData()->DelayedOwnershipTransfer.Value());
  UpdateInterface();
}

// Stores every control in the document and, with check set, judges the result. With check false,
// true means only that the values were stored; without a document the answer is false.
bool TRRInvoiceWnd::ValidateObject(bool check) {
  if (!FDocument || !FDocument->Data()) return false;
  TBasicDocumentData& data = *FDocument->Data();
  data.SerialNo.SetValue(SerialNoFrame->GetSerialNo());
  data.DateOfIssue.SetValue(IssueDateFrame->Date());
  FDocument->SaleData()->DateOfSale.SetValue(DateOfTransactionFrame->Date());
  IssuerFrame->StoreIssuer();
  PurchaserFrame->StoreCustomer();
  PaymentTermsFrame->StoreTerms();
  // Blanks around the agreement number are dropped, so blanks alone are stored as empty text.
  data.Agreement.SetValue(EAgreement->text().trimmed().toStdString());
  FDocument->SaleData()->DelayedOwnershipTransfer.SetValue(CBDelayedOwnership->isChecked());
  ProductsGridFrame->StoreAllItems(/*strict=*/false);
  // The identity questions belong to a strict validation only, as in the other windows: the
  // silent ones that printing and slips run first would ask them a second time.
  if (!check) return true;
  // CheckRRInvoice gets plain values instead of the document. They are gathered after the storing
  // above, so they describe what is on the screen now.
  TRRInvoiceFacts facts;
  facts.Missing = FDocument->MissingParts();
  facts.PrintedBy = data.PrintedBy.Value();
  // Supplier and purchaser are asked for by role, because which of them the customer frame shows
  // depends on who prints the invoice. A missing party leaves its numbers at their defaults.
  if (const TCustomer* supplier = FDocument->SupplierParty()) {
    facts.SupplierNip = supplier->Nip.Value();
    facts.SupplierPesel = supplier->Pesel.Value();
  }
  if (const TCustomer* purchaser = FDocument->PurchaserParty()) facts.PurchaserNip = purchaser->Nip.Value();
  return CheckRRInvoice(facts, Presenter());
}

// Copies the customer and the line products to the dictionaries. The two lambdas choose the
// columns for each record, so the rules stay in the shared functions and this method supplies only
// the document's values.
void TRRInvoiceWnd::AutoSaveDictionaries() {
  if (!FDocument || !FDocument->InvoiceData() || !FDocument->Data()) return;
  // Both values are read once, up front, and the lambdas capture them by reference. That holds
  // only while the lambdas run inside this call, so they mustn't be kept for later.
  const uint32_t discountType = FDocument->InvoiceData()->DiscountType.Value();
  const uint32_t printedBy = FDocument->Data()->PrintedBy.Value();
  CopyPartyToDictionary(FDocument->Purchaser(), [&](const TCustomer& party) {
    // An email of blanks alone counts as missing when the columns are chosen.
    return RRCustomerColumns(printedBy, party.Category.Value(), HasText(party.Email.Value()), discountType);
  });
  CopyLineProductsToDictionary(FDocument->Lines(), [&](const TProduct& product) {
    return ProductDictionaryColumns(product.Fiscal.Value(), discountType);
  });
}

void TRRInvoiceWnd::RefreshLines() { ProductsGridFrame->Reload(); }

void TRRInvoiceWnd::DocumentStored(uint32_t id) {
  // The base takes the new id first; the caption is then rebuilt from the document.
  TInvoiceBaseWnd::DocumentStored(id);
  UpdateCaption();
}

// The customer's fields are filled again from the document after a slip is made, so changes to
// that customer show at once. OnSlipEdited does the same.
void TRRInvoiceWnd::OnSlipCreated(TBasicDocument&) { PurchaserFrame->LoadCustomer(); }

void TRRInvoiceWnd::OnSlipEdited(TBasicDocument&) { PurchaserFrame->LoadCustomer(); }

// Sets all lines to net for icmFromNet and to gross for any other value, so ShowAdvancedOptions
// first asks whether the new mode recalculates at all.
void TRRInvoiceWnd::SetCalculationMode(uint32_t mode) {
  if (FDocument && FDocument->RecordsList())
    FDocument->RecordsList()->SetCalcByForAll(mode == icmFromNet ? pcbNet : pcbGross);
}

// Fits the window to the document: who prints it decides both captions and the mode of the
// customer frame, and the payment mode decides whether delayed ownership is offered. It reads only
// the document, so changes must be stored before the call.
void TRRInvoiceWnd::UpdateInterface() {
  if (!FDocument || !FDocument->Data()) return;
  UpdateExtrasActions();
  const TRRPartyLayout parties = RRPartyLayout(FDocument->Data()->PrintedBy.Value());
  GBIssuer->setTitle(PartyCaption(parties.IssuerCaptionKey));
  GBRecipient->setTitle(PartyCaption(parties.RecipientCaptionKey));
  PurchaserFrame->SetPartyMode(parties.RecipientPartyMode);
  // A document without payment terms is treated as paid in cash.
  CBDelayedOwnership->setVisible(
      DelayedOwnershipOffered(FDocument->PaymentTerms() ? FDocument->PaymentTerms()->Mode.Value() : pmCash));
}

void TRRInvoiceWnd::ShowAdvancedOptions() {
  if (!FDocument || !FDocument->InvoiceData()) return;
  // Copied before the dialog opens, because the dialog works on this same document and the old
  // mode couldn't be read afterwards.
  const uint32_t before = FDocument->InvoiceData()->CalcMode.Value();
  if (Advanced().Execute(*FDocument, FCopies) != mrOk) return;
  const uint32_t after = FDocument->InvoiceData()->CalcMode.Value();
  if (after != before) {
    // A change that doesn't recalculate leaves the lines' basis alone, yet the grid is reloaded
    // for any change of mode.
    if (CalculationModeRecalculates(before, after)) SetCalculationMode(after);
    ProductsGridFrame->Reload();
  }
  // The party captions and the supplier's fields follow a changed printed-by.
  UpdateInterface();
  // The issuer's text is refreshed even if the calculation mode stayed the same, since the dialog
  // may have changed other values.
  IssuerFrame->RefreshText();
}

void TRRInvoiceWnd::IssueDateChanged() {
  if (FLoading || !FDocument) return;
  // The date goes into the document before the number frame reads it. During loading the flag
  // stops this, so a stored number isn't worked out again for each date set.
  FDocument->Data()->DateOfIssue.SetValue(IssueDateFrame->Date());
  SerialNoFrame->LoadFromDocument(*FDocument, 0);
}

void TRRInvoiceWnd::PaymentTermsChanged() {
  if (FLoading) return;
  // UpdateInterface reads the payment mode from the document, so the terms are stored before it
  // decides on the delayed ownership box.
  PaymentTermsFrame->StoreTerms();
  UpdateInterface();
}

// The correcting invoice window: its controls, loading, the corrected invoice taken over,
// validation and the purchaser's dictionary copy.
#include "docs/invoices/windows/crt_invoice_wnd.h"

#include "base/text_lookup.h"
#include "basics/ascii_text.h"
#include "data/basic_document.h"
#include "data/basic_invoice.h"
#include "data/crt_invoice.h"
#include "data/customer.h"
#include "data/document_kinds.h"
#include "data/product.h"
#include "data/regular_invoice.h"
#include "docs/invoices/base/invoice_document_service.h"
#include "docs/invoices/frames/issuer_frame.h"
#include "docs/invoices/frames/serial_no_frame.h"
#include "docs/invoices/items/products_grid_frame.h"
#include "docs/invoices/windows/document_window_frames.h"
#include "docs/invoices/windows/document_window_rules.h"
#include "docs/invoices/windows/regular_invoice_rules.h"
#include "gui/kit/core/date_frames.h"
#include "gui/kit/core/form_builder.h"
#include "masterdata/customers/customer_frame.h"
#include "objects/data_object_factory.h"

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

// Edits a correcting invoice in a window whose frames all work on the same document object.
// SetEditMode takes that object from EditedObject, hands it to LoadStoredDocument and then fills
// the controls. LoadControls copies the document to the controls and ValidateObject copies them
// back, so a field added to one usually belongs in the other as well. Choosing a corrected invoice
// changes the document first and then reloads the controls from it. While the controls are being
// filled, FLoading keeps the handlers of the issue date and the two check boxes from writing to
// the document.
constexpr uint8_t kDocumentParty = 0;

QGroupBox* MakeGroup(QWidget* parent, const char* name, const QString& caption) {
  return MakeControl<QGroupBox>(parent, name, caption);
}

} // namespace

TCrtInvoiceWnd::TCrtInvoiceWnd(QWidget* owner) : TInvoiceBaseWnd(owner) {
  SetFormDesign(this, "CrtInvoiceWnd", QStringLiteral("Faktura korygująca"));
  ObjectType = otCrtInvoice;

  GBInvoice = MakeGroup(this, "GBInvoice", QStringLiteral("Korekta:"));
  LSerialNo = MakeControl<QLabel>(GBInvoice, "LSerialNo", QStringLiteral("Numer kolejny:"));
  SerialNoFrame = new TSerialNoFrame(GBInvoice);
  LDateOfIssue = MakeControl<QLabel>(GBInvoice, "LDateOfIssue", QStringLiteral("Data wystawienia:"));
  IssueDateFrame = new TTDateFrame(GBInvoice);
  IssueDateFrame->setObjectName(QStringLiteral("IssueDateFrame"));
  LDuplicate = MakeControl<QLabel>(GBInvoice, "LDuplicate", QStringLiteral("Data duplikatu:"));
  DuplicateFrame = new TTDateFrame(GBInvoice);
  DuplicateFrame->setObjectName(QStringLiteral("DuplicateFrame"));
  CBSimplified = MakeControl<QCheckBox>(GBInvoice, "CBSimplified", QStringLiteral("Faktura uproszczona"));
  CBExempted = MakeControl<QCheckBox>(GBInvoice, "CBExempted", QStringLiteral("Zwolnienie z podatku"));
  BAdvanced = MakeControl<QPushButton>(GBInvoice, "BAdvanced", QStringLiteral("Zaawansowane..."));
  auto* header = new QGridLayout(GBInvoice);
  // The returned index is used as the first free row. If it is 3, the check boxes go to rows 3 and
  // 4 and the button to row 5, so another labelled pair in the list pushes them down without
  // further edits.
  int row = AddLabelledRows(header,
                            {{LSerialNo, SerialNoFrame}, {LDateOfIssue, IssueDateFrame}, {LDuplicate, DuplicateFrame}});
  header->addWidget(CBSimplified, row++, 0, 1, 2);
  header->addWidget(CBExempted, row++, 0, 1, 2);
  header->addWidget(BAdvanced, row, 1, Qt::AlignRight);

  GBSeller = MakeGroup(this, "GBSeller", QStringLiteral("Sprzedawca:"));
  IssuerFrame = new TIssuerFrame(GBSeller);
  (new QVBoxLayout(GBSeller))->addWidget(IssuerFrame);

  GBCorrected = MakeGroup(this, "GBCorrected", QStringLiteral("Faktura korygowana:"));
  CrtFrame = new TCrtFrame(GBCorrected);
  (new QVBoxLayout(GBCorrected))->addWidget(CrtFrame);

  GBPurchaser = MakeGroup(this, "GBPurchaser", QStringLiteral("Nabywca:"));
  PurchaserFrame = new TCustomerFrame(GBPurchaser);
  PurchaserFrame->setObjectName(QStringLiteral("PurchaserFrame"));
  (new QVBoxLayout(GBPurchaser))->addWidget(PurchaserFrame);

  GBItems = MakeGroup(this, "GBItems", QStringLiteral("Towary i usługi:"));
  ProductsGridFrame = new TProductsGridFrame(GBItems);
  ProductsGridFrame->setObjectName(QStringLiteral("ProductsGridFrame"));
  LSettlement = MakeControl<QLabel>(GBItems, "LSettlement", QStringLiteral("Sposób rozliczenia korekty:"));
  ESettlement = MakeControl<QLineEdit>(GBItems, "ESettlement");
  auto* settlement = new QHBoxLayout;
  settlement->addWidget(LSettlement);
  settlement->addWidget(ESettlement, 1);
  auto* items = new QVBoxLayout(GBItems);
  items->addWidget(ProductsGridFrame, 1);
  items->addLayout(settlement);

  auto* left = new QVBoxLayout;
  left->addWidget(GBInvoice);
  left->addWidget(GBCorrected);
  auto* top = new QHBoxLayout;
  top->addLayout(left);
  // Seller and purchaser have the same stretch and share the spare width, while the left column
  // with stretch 0 gets none of it.
  top->addWidget(GBSeller, 1);
  top->addWidget(GBPurchaser, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(GBItems, 1);
  layout->addWidget(ActionPanel);
  SetClientSize(1100, 720);

  PurchaserFrame->SetPartyMode(kDocumentParty);
  PurchaserFrame->OnCustomerPicked = [this](TCustomerFrame*) { ProductsGridFrame->RefreshDiscountCells(); };
  SerialNoFrame->FOnSearch = [this](TSerialNoFrame*, uint32_t kind, uint32_t id) { LoadDocument(kind, id); };
  CrtFrame->FOnSearch = [this](TCrtFrame*, uint32_t kind, uint32_t id) {
    Guarded([&] { LoadCorrectedInvoice(kind, id); });
  };
  IssueDateFrame->OnChange = [this](TTDateFrame*) { IssueDateChanged(); };
  // The base class reaches the line grid and the issuer block through these two pointers, so they
  // are set once both frames exist.
  FItemsGrid = ProductsGridFrame;
  FIssuerFrame = IssuerFrame;
  // The grid's stock commands stay unset: a correction moves no stock from here.
  connect(CBSimplified, &QCheckBox::toggled, this, [this](bool) { CBSimplifiedClick(); });
  connect(CBExempted, &QCheckBox::toggled, this, [this](bool) { CBExemptedClick(); });
  connect(BAdvanced, &QPushButton::clicked, this, [this] { ShowAdvancedOptions(); });
}

// The grid is a child widget and is deleted only after this body, in the QWidget destructor. Its
// list belongs to the document, which may be gone by then, so the grid lets go of it here.
TCrtInvoiceWnd::~TCrtInvoiceWnd() { ProductsGridFrame->SetObjectList(nullptr); }

TAdvancedInvoiceWnd& TCrtInvoiceWnd::Advanced() {
  return SetSharedOrOwn(AdvancedWnd, "TAdvancedInvoiceWnd", FOwnAdvanced);
}

TBasicInvoice* TCrtInvoiceWnd::GetDocument() { return FDocument; }

void TCrtInvoiceWnd::SetEditMode(int8_t mode) {
  TInvoiceBaseWnd::SetEditMode(mode);
  // A typed view of EditedObject that this class does not delete. It is null when the object is of
  // another type, and loading, validation and the handlers then return early.
  FDocument = dynamic_cast<TCrtInvoice*>(EditedObject);
  LoadStoredDocument(FDocument, mode);
  LoadControls(/*first=*/true);
}

void TCrtInvoiceWnd::LoadControls(bool first) {
  if (!FDocument || !FDocument->Data() || !FDocument->InvoiceData()) return;
  // The guard puts the old value back on leaving the method, also after an exception. Without the
  // flag, a change reported while the date is being filled in would reach IssueDateChanged and
  // overwrite the document's VAT date with the issue date.
  const QScopedValueRollback<bool> loading(FLoading, true);

  const TBasicDocumentData& data = *FDocument->Data();
  const TBasicInvoiceData& part = *FDocument->InvoiceData();
  UpdateCaption();
  SerialNoFrame->SetSearchEnabled(data.Duplicate.Value());
  SerialNoFrame->LoadFromDocument(*FDocument, 0);
  IssueDateFrame->SetDate(data.DateOfIssue.Value());
  DuplicateFrame->SetDate(data.DuplicateDate.Value());
  // Read from the settings only when the window opens on a document. The reload after a corrected
  // invoice is taken over passes false, so the current FCopies stays.
  if (first) FCopies = CopiesFromSettings();
  SetChecked(CBSimplified, part.Simplified.Value());
  SetChecked(CBExempted, part.Exempted.Value());
  IssuerFrame->Document = FDocument;
  IssuerFrame->Reload();
  // The frame reads from the document it points to, so the pointer has to be set before the load.
  CrtFrame->FDocument = FDocument;
  CrtFrame->LoadFromDocument();
  // The frame gets the document's own purchaser object, and StoreCustomer in ValidateObject relies
  // on this pointer. It is set again on each load to follow the document.
  PurchaserFrame->FCustomer = FDocument->Purchaser();
  PurchaserFrame->LoadCustomer();
  ESettlement->setText(QString::fromStdString(FDocument->CrtData() ? FDocument->CrtData()->Settlement.Value() : ""));
  ProductsGridFrame->SetObjectList(FDocument->Records());
  ProductsGridFrame->Reload();
  UpdateInterface();
}

// Copies the controls into the document and, only when check is set, judges the result. Without
// check it returns true once everything is stored; without a document or its data it returns false
// and stores nothing.
bool TCrtInvoiceWnd::ValidateObject(bool check) {
  if (!FDocument || !FDocument->Data() || !FDocument->InvoiceData()) return false;
  TBasicDocumentData& data = *FDocument->Data();
  TBasicInvoiceData& part = *FDocument->InvoiceData();
  data.SerialNo.SetValue(SerialNoFrame->GetSerialNo());
  data.DateOfIssue.SetValue(IssueDateFrame->Date());
  data.DuplicateDate.SetValue(DuplicateFrame->Date());
  part.Simplified.SetValue(CBSimplified->isChecked());
  part.Exempted.SetValue(CBExempted->isChecked());
  IssuerFrame->StoreIssuer();
  PurchaserFrame->StoreCustomer();
  CrtFrame->StoreToDocument();
  if (FDocument->CrtData()) FDocument->CrtData()->Settlement.SetValue(ESettlement->text().trimmed().toStdString());
  ProductsGridFrame->StoreAllItems(/*strict=*/false);
  if (!check) return true;
  // The facts are gathered after the store, so the rules see what the user has just typed and not
  // the values loaded earlier. CheckCrtInvoice gets plain values and the presenter, never the
  // document or the controls.
  TCrtInvoiceFacts facts;
  facts.Missing = FDocument->MissingParts();
  // A territoriality of 0 counts as domestic; any other value does not.
  facts.Domestic = part.Territoriality.Value() == 0;
  if (FDocument->Purchaser()) facts.PurchaserNip = FDocument->Purchaser()->Nip.Value();
  facts.RateChanges = FDocument->Records() && FDocument->Records()->AnyTaxRateChanged();
  facts.Duplicate = data.Duplicate.Value();
  return CheckCrtInvoice(facts, Presenter());
}

void TCrtInvoiceWnd::AutoSaveDictionaries() {
  // A simplified invoice leaves the dictionary untouched.
  if (!FDocument || !FDocument->InvoiceData() || FDocument->InvoiceData()->Simplified.Value()) return;
  const uint32_t discountType = FDocument->InvoiceData()->DiscountType.Value();
  CopyPartyToDictionary(FDocument->Purchaser(), [&](const TCustomer& party) {
    // The second argument tells whether the party has an e-mail address. One made only of blanks
    // trims to an empty text and counts as none.
    return CustomerDictionaryColumns(discountType, !TrimAsciiBlanks(party.Email.Value()).empty());
  });
}

void TCrtInvoiceWnd::RefreshLines() { ProductsGridFrame->Reload(); }

void TCrtInvoiceWnd::DocumentStored(uint32_t id) {
  TInvoiceBaseWnd::DocumentStored(id);
  // The caption is rebuilt after the base class has dealt with the new id.
  UpdateCaption();
}

void TCrtInvoiceWnd::SetCalculationMode(uint32_t mode) {
  // Two outcomes only: icmFromNet makes the lines count from net, and every other mode makes them
  // count from gross.
  if (FDocument && FDocument->Records()) FDocument->Records()->SetCalcByForAll(mode == icmFromNet ? pcbNet : pcbGross);
}

void TCrtInvoiceWnd::LoadCorrectedInvoice(uint32_t kind, uint32_t id) {
  if (!FDocument) return;
  // The source invoice lives only until the end of this method, so the correction must not keep
  // pointers into it.
  std::unique_ptr<TBasicDataObject> made = CreateDataObject(DocumentKindToObjectType(kind), /*withoutParts=*/false);
  auto* invoice = dynamic_cast<TBasicInvoice*>(made.get());
  // A null object or one that is not an invoice ends here, before anything in the correction has
  // changed.
  if (!invoice) return;
  InvoiceDocumentService().Load(*invoice, id, /*forEditing=*/false);
  // A regular invoice is told apart first because its fill call takes one more argument, the
  // translated title; the other invoices go through the general call.
  if (auto* regular = dynamic_cast<TRegularInvoice*>(invoice))
    regular->FillCorrectingInvoice(*FDocument, /*zeroAfter=*/false, GTL_LngStr("PRODUCTSGRIDFRAME", "CrtTitle"));
  else
    invoice->FillCorrectingInvoice(*FDocument, /*zeroAfter=*/false);
  LoadControls(/*first=*/false);
}

// --- the interface

void TCrtInvoiceWnd::UpdateInterface() {
  // The state of both check boxes is worked out from both flags together, so a handler that
  // changes either flag has to call this method afterwards.
  if (!FDocument || !FDocument->Data() || !FDocument->InvoiceData()) return;
  UpdateExtrasActions();
  const bool duplicate = FDocument->Data()->Duplicate.Value();
  DuplicateFrame->setVisible(duplicate);
  LDuplicate->setVisible(duplicate);
  const TCrtInvoiceControls controls =
      CrtInvoiceControls(FDocument->InvoiceData()->Simplified.Value(), FDocument->InvoiceData()->Exempted.Value());
  CBSimplified->setEnabled(controls.SimplifiedEnabled);
  CBExempted->setEnabled(controls.ExemptedEnabled);
  PurchaserFrame->SetReceiverPayerEnabled(DocumentKindHasReceiverAndPayer(dkCrtInvoice));
}

void TCrtInvoiceWnd::ShowAdvancedOptions() {
  if (!FDocument || !FDocument->Data() || !FDocument->InvoiceData()) return;
  const TBasicDocumentData& data = *FDocument->Data();
  const TBasicInvoiceData& part = *FDocument->InvoiceData();
  // These four are copies taken before the dialog opens, while data and part are references into
  // the document. After OK the same expressions give the new values, and comparing the two shows
  // what was changed.
  const uint32_t currency = data.BaseCurrency.Value();
  const uint32_t territoriality = part.Territoriality.Value();
  const uint32_t mode = part.CalcMode.Value();
  const bool reverse = part.ReverseCharge.Value();
  if (Advanced().Execute(*FDocument, FCopies) != mrOk) return;
  // A changed calculation mode reloads the whole grid, which makes the narrower refreshes below
  // unnecessary. With the mode unchanged, a new currency alone refreshes just the summary, and a
  // new currency together with a new territoriality refreshes the summary and resets the tax
  // rates.
  if (part.CalcMode.Value() != mode) {
    // The lines are switched only if this pair of old and new modes calls for it, and before the
    // reload, so that the grid shows the result.
    if (CalculationModeRecalculates(mode, part.CalcMode.Value())) SetCalculationMode(part.CalcMode.Value());
    ProductsGridFrame->Reload();
  } else {
    if (data.BaseCurrency.Value() != currency) ProductsGridFrame->RefreshSummary();
    if (part.ReverseCharge.Value() != reverse) ProductsGridFrame->ResetTaxRatesAlt();
    if (part.Territoriality.Value() != territoriality) ProductsGridFrame->ResetTaxRates();
  }
  IssuerFrame->RefreshText();
}

// --- handlers

void TCrtInvoiceWnd::IssueDateChanged() {
  if (FLoading || !FDocument) return;
  // The VAT date follows the issue date, even if the two differed before.
  FDocument->InvoiceData()->VatDate.SetValue(IssueDateFrame->Date());
  FDocument->Data()->DateOfIssue.SetValue(IssueDateFrame->Date());
  // The number frame reads from the document, so it is reloaded only after the new date has been
  // stored there.
  SerialNoFrame->LoadFromDocument(*FDocument, 0);
}

void TCrtInvoiceWnd::CBSimplifiedClick() {
  if (FLoading || !FDocument) return;
  if (CBSimplified->isChecked()) {
    // SetSimplified works on the whole document, hence the grid reload; the other branch changes
    // only the flag.
    FDocument->SetSimplified();
    ProductsGridFrame->Reload();
  } else {
    FDocument->InvoiceData()->Simplified.SetValue(false);
  }
  UpdateInterface();
}

void TCrtInvoiceWnd::CBExemptedClick() {
  if (FLoading || !FDocument) return;
  // The dates typed in the corrected-invoice block first, so that the switch moves from them.
  CrtFrame->StoreToDocument();
  if (CBExempted->isChecked())
    FDocument->SetExempted();
  else
    FDocument->ClearExempted();
  // The switch may have moved dates and changed lines, so the block and the grid are both read
  // again from the document.
  CrtFrame->LoadFromDocument();
  ProductsGridFrame->Reload();
  UpdateInterface();
}

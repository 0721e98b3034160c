// The regular invoice window: its form, loading and storing its own controls, the switches and
// the fiscal receipt.
#include "features/invoices/windows/kinds/regular_invoice_wnd.h"

#include "core/base/wait_cursor.h"
#include "core/data/basic_document.h"
#include "core/data/basic_invoice.h"
#include "core/data/currency.h"
#include "core/data/customer.h"
#include "core/data/document_kinds.h"
#include "core/data/margin_invoice.h"
#include "core/data/payment_terms.h"
#include "core/data/product.h"
#include "core/data/regular_invoice.h"
#include "core/data/sale_document.h"
#include "core/data/stock_managing_record.h"
#include "core/network/client.h"
#include "core/objects/object_list.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "features/customers/windows/customer_frame.h"
#include "features/documents/rules/document_service.h"
#include "features/documents/windows/document_form_groups.h"
#include "features/documents/windows/serial_no_frame.h"
#include "features/invoices/rules/document_window_rules.h"
#include "features/invoices/rules/regular_invoice_rules.h"
#include "features/invoices/windows/items/products_grid_frame.h"
#include "features/invoices/windows/items/small_invoice_dialogs.h"
#include "features/invoices/windows/kinds/document_window_frames.h"
#include "features/products/rules/products_list_logic.h"
#include "ui/kit/control_events.h"
#include "ui/kit/date_frames.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/prompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using namespace Qmdataspace;
using namespace tvx::kit;
using namespace tvx::invoicebase;
using namespace tvx::docshared;
using namespace tvx::invoicewindows;

namespace {

// Strips blanks, tabs and line breaks from both ends. For "  ab " the first kept position is 2 and
// the last is 3, so 3 - 2 + 1 = 2 characters are returned.
std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  // Text with nothing but white space ends here: substr throws when its start is npos.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Every line not deleted sells a fiscal product with a fiscal name.
bool AllLinesFiscal(const TBasicObjectList* lines) {
  // A null list passes, and so does an empty one, because the loop then finds no line to refuse.
  if (!lines) return true;
  for (uint32_t i = 0; i < lines->CountNotDeleted(); ++i) {
    // A line of another class or without a product counts as not fiscal, so a single such line
    // refuses the whole document.
    const auto* line = dynamic_cast<const TStockManagingRecordBase*>(lines->NotDeletedItemAt(i));
    const TProduct* product = line ? line->Product() : nullptr;
    if (!product || !product->Fiscal.Value() || Trimmed(product->FiscalName.Value()).empty()) return false;
  }
  return true;
}

// The date of sale frame: the date and whether the sale is continuous.
void LoadSaleDate(QWidget& control, TObjectProperty*, TBasicDataObject& object) {
  // The casts are unchecked, so this converter pair fits only a row whose control is a
  // TDateFrameEx on a form that edits a TSaleDocument.
  const TSaleDocumentData& sale = *static_cast<TSaleDocument&>(object).SaleData();
  auto& frame = static_cast<TDateFrameEx&>(control);
  frame.SetDate(sale.DateOfSale.Value());
  frame.SetContinuous(sale.ContinuousSale.Value());
}
void StoreSaleDate(QWidget& control, TObjectProperty*, TBasicDataObject& object) {
  // One control feeds two properties here, which is why the property argument is ignored and the
  // form row passes 0 in its place. SaleDateChanged also calls this directly, with a null
  // property.
  TSaleDocumentData& sale = *static_cast<TSaleDocument&>(object).SaleData();
  const auto& frame = static_cast<const TDateFrameEx&>(control);
  sale.DateOfSale.SetValue(frame.Date());
  sale.ContinuousSale.SetValue(frame.Continuous());
}
const TFormConverter kSaleDateConverter{&LoadSaleDate, &StoreSaleDate};

// The invoice's form: the kind (or a margin invoice's procedure in its place), number, dates and
// switches; the seller; the purchaser (or none named); the lines; the payment. Which of the
// header's controls show is the window's own rule.
// clang-format off
const TDocumentForm& RegularInvoiceForm() {
  using W = TRegularInvoiceWnd;
  // Built on the first call and shared by all windows of this class. It refers to controls through
  // member pointers, so it holds nothing that belongs to one window.
  static const TDocumentForm form{
      "RegularInvoiceWnd", otRegularInvoice,
      {W::InvoiceGroup({
            {Into<&W::CBInvoiceType>, "CBInvoiceType", Into<&W::LDocumentType>, "LDocumentType"},
            {Into<&W::MarginProcedureFrame>, nullptr, Into<&W::LMarginProcedure>, "LMarginProcedure", 0, nullptr, {},
             TRowPlace::SameRow},
            NumberRowOf<W>(), W::IssueDateRow(),
            {Into<&W::DateOfSaleFrame>, "DateOfSaleFrame", Into<&W::LDateOfSale>, "LDateOfSale", 0,
             &kSaleDateConverter},
            W::DuplicateRow(), W::SimplifiedRow(), W::ExemptedRow(), W::AdvancedRow()}),
       W::IssuerGroup(),
       W::Group(Into<&W::GBRecipient>, "GBRecipient", TGroupPlace::Top, 1, {
            {Into<&W::CBUndefinedRecipient>, "CBUndefinedRecipient", nullptr, "CBUndefinedRecipient",
             BASICDOCUMENTDATA_UNDEFINED_RECIPIENT, &kCheckConverter},
            W::PurchaserRow()}),
       W::ItemsGroup(),
       W::PaymentGroup({W::PaymentTermsRow(), W::AgreementRow(), W::DelayedOwnershipRow()})},
      {1100, 760}, TStockCommands::StockAndNotes, /*FocusNumber=*/true};
  return form;
}
// clang-format on

} // namespace

TRegularInvoiceWnd::TRegularInvoiceWnd(QWidget* owner) : TInvoiceFormWnd(owner) {
  BFiscalReceipt = MakeButton(this, ActionPanel, "BFiscalReceipt", mrNone);
  AddActionButton(BFiscalReceipt);
  BuildForm(RegularInvoiceForm());
  FCaptionOnEveryLoad = false;
  SetDesign(this, CBInvoiceType, nullptr, "CBInvoiceType");
  // The kind and the margin procedure share one row, so the procedure starts hidden and
  // UpdateOwnInterface shows whichever of the two fits the document.
  LMarginProcedure->hide();
  MarginProcedureFrame->hide();

  DateOfSaleFrame->OnChange = [this](TDateFrameEx*) { SaleDateChanged(); };
  // The combo's activated signal comes only from a user's choice, so setting the index while
  // loading or undoing a choice does not run the handler. The check boxes' toggled signal also
  // comes from changes made in code, which is why their handlers test FLoading first.
  connect(CBInvoiceType, qOverload<int>(&QComboBox::activated), this, [this](int) { CBInvoiceTypeSelect(); });
  connect(CBSimplified, &QCheckBox::toggled, this, [this](bool) { CBSimplifiedClick(); });
  connect(CBExempted, &QCheckBox::toggled, this, [this](bool) { CBExemptedClick(); });
  connect(CBUndefinedRecipient, &QCheckBox::toggled, this, [this](bool) { CBUndefinedRecipientClick(); });
  OnClick(BFiscalReceipt, TCommandKind::Outputs, [this] { Guarded([this] { BFiscalReceiptClick(); }); });
}

TRegularInvoiceWnd::~TRegularInvoiceWnd() = default;

bool TRegularInvoiceWnd::IsFiscalRelated() const { return FHasFiscalReceipt || OpenedFromFiscalWindows; }

// Both fields are reset first, so an object that is neither kind of invoice leaves no document and
// kNoClass behind instead of the values of the previous edit. Every other method tells the two
// classes apart by what is set here.
TBasicInvoice* TRegularInvoiceWnd::TakeDocument(TBasicDataObject* edited) {
  FDocument = nullptr;
  FDocumentClass = kNoClass;
  if (auto* regular = dynamic_cast<TRegularInvoice*>(edited)) {
    FDocument = regular;
    FDocumentClass = kRegularClass;
  } else if (auto* margin = dynamic_cast<TMarginInvoice*>(edited)) {
    FDocument = margin;
    FDocumentClass = kMarginClass;
  }
  return FDocument;
}

void TRegularInvoiceWnd::BeforeLoad(bool first) {
  if (first) {
    // Taken on the first load only, so later reloads do not move it: CBInvoiceTypeSelect compares
    // a newly chosen kind with the one the document was opened with.
    FLoadedKind = DocumentKindOf(FDocument->Data()->DocumentType.Value());
    ClearMissingSource();
  }
  // The purchaser frame lays itself out for a simplified invoice over the document's purchaser.
  PurchaserFrame->FCustomer = FDocument->Purchaser();
  PurchaserFrame->SetSimplified(FDocument->InvoiceData()->Simplified.Value());
}

void TRegularInvoiceWnd::LinesLoaded(bool first) {
  // The lines learn their stock and their products' fiscal data; their VAT rates stay as stored.
  auto* lines = dynamic_cast<TStockManagingRecordsListBase*>(FDocument->Lines());
  // Reloads stop here, so stock and product data are fetched once for an opened document, and not
  // at all when every line is deleted.
  if (!first || !lines || lines->CountNotDeleted() == 0) return;
  DocumentService().RefreshStock(*lines);
  DocumentService().MatchProducts(*lines, /*takeRates=*/false);
}

void TRegularInvoiceWnd::LoadOwnControls(bool first) {
  // A margin invoice fills the procedure frame and any other document fills the kind combo.
  // StoreOwnControls branches on the same condition, and the two must stay alike, or a value would
  // be read from a control that was never filled.
  if (auto* margin = dynamic_cast<TMarginInvoice*>(FDocument); margin && margin->MarginData())
    MarginProcedureFrame->SetProcedure(margin->MarginData()->Procedure.Value());
  else
    CBInvoiceType->setCurrentIndex(KindToComboIndex(DocumentKindOf(FDocument->Data()->DocumentType.Value())));
  // The rest is needed once per opened document. The server is asked about a receipt last, after
  // the tests for a margin invoice and for Id 0, an invoice not saved yet, so neither of those
  // causes a call.
  if (!first) return;
  ReloadInvoiceRemarksPhrases();
  // A margin invoice has no fiscal receipt of its own.
  FHasFiscalReceipt = !IsMargin() && FDocument->Id() != 0 &&
                      Network::Client().HasFiscalReceipt(FDocument->ObjectType(), FDocument->Id());
}

// The combo holds a position, not a kind, so the index goes through ComboIndexToKind, the
// counterpart of the KindToComboIndex used for loading.
void TRegularInvoiceWnd::StoreOwnControls(bool) {
  if (auto* margin = dynamic_cast<TMarginInvoice*>(FDocument); margin && margin->MarginData())
    margin->MarginData()->Procedure.SetValue(MarginProcedureFrame->GetProcedure());
  else
    FDocument->Data()->DocumentType.SetValue(ToNumber(ComboIndexToKind(CBInvoiceType->currentIndex())));
}

bool TRegularInvoiceWnd::CheckDocument() { return CheckRegularInvoice(*FDocument, Presenter()); }

void TRegularInvoiceWnd::AutoSaveDictionaries() {
  // May be called with no document taken, and then does nothing.
  if (FDocument) AutoSaveRegularInvoiceDictionaries(*FDocument, Prompter());
}

// --- the interface

void TRegularInvoiceWnd::UpdateOwnInterface() {
  // The state is read from the document and not from the controls. A handler therefore has to
  // write its change to the document before it calls UpdateInterface, or the controls would be set
  // for the old values.
  TRegularInvoiceState state;
  state.Regular = !IsMargin();
  state.Kind = DocumentKindOf(FDocument->Data()->DocumentType.Value());
  state.Simplified = FDocument->InvoiceData()->Simplified.Value();
  state.Exempted = FDocument->InvoiceData()->Exempted.Value();
  state.Duplicate = FDocument->Data()->Duplicate.Value();
  // An invoice without payment terms is passed on as mode 0.
  state.PaymentMode = FDocument->PaymentTerms() ? FDocument->PaymentTerms()->Mode.Value() : 0;
  state.UndefinedRecipient = FDocument->Data()->UndefinedRecipient.Value();
  state.FiscalRelated = IsFiscalRelated();
  state.FromInventoryList = OpenedFromInventoryList;
  state.FromFiscalWindows = OpenedFromFiscalWindows;
  state.FiscalReceiptWindow = DocumentService().DocumentWindowExists(dkFiscalReceipt);
  // RegularInvoiceControls makes the decisions and the lines below only apply them, so a change in
  // what shows or is enabled belongs in that function.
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

// --- handlers

void TRegularInvoiceWnd::CBInvoiceTypeSelect() {
  if (!FDocument || !FDocument->Data()) return;
  TBasicDocumentData& data = *FDocument->Data();
  // Read before the document is changed: it is needed both to put the combo back and to tell the
  // number frame what the kind was.
  const TDocumentKind previous = DocumentKindOf(data.DocumentType.Value());
  const TDocumentKind kind = ComboIndexToKind(CBInvoiceType->currentIndex());
  // Refused before anything is written, so putting the combo back is all there is to undo.
  if (IsFiscalRelated() && kind == dkInternalInvoice) {
    CBInvoiceType->setCurrentIndex(KindToComboIndex(previous));
    Prompter().Error(kRegularInvoiceSection, "ErrorInternalInFiscalRelated");
    return;
  }
  data.DocumentType.SetValue(ToNumber(kind));
  // Going back to the kind the document was opened with passes dkNone instead of the previous
  // kind. For an invoice opened as VAT, choosing pro forma passes the VAT kind, and choosing VAT
  // again passes dkNone, not pro forma.
  SerialNoFrame->DocumentChanged(*FDocument, kind == FLoadedKind ? dkNone : previous,
                                 tvx::docshared::TSerialNoEvent::Kind);
  // Reverse charge, simplified and exempted are kept for VAT kinds only. Each is cleared in the
  // document together with the control that shows it, so the window and the document stay in step.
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
      // The frame is filled again from the document, so it shows the date of sale that holds after
      // ClearExempted.
      DateOfSaleFrame->SetDate(FDocument->SaleData()->DateOfSale.Value());
    }
    ProductsGridFrame->Reload();
  }
  UpdateInterface();
  // Only an unsaved invoice, with Id 0, gets a new caption when its kind changes.
  if (FDocument->Id() == 0) UpdateCaption();
}

void TRegularInvoiceWnd::CBSimplifiedClick() {
  // Loading sets the box too and so raises the same signal. Without this test, opening an invoice
  // would change it as if the user had clicked.
  if (FLoading || !FDocument) return;
  TBasicInvoiceData& part = *FDocument->InvoiceData();
  // The two directions differ: switching on goes through the document's SetSimplified and reloads
  // the grid, while switching off clears just the flag and leaves the lines as they are.
  if (CBSimplified->isChecked()) {
    FDocument->SetSimplified();
    ProductsGridFrame->Reload();
  } else {
    part.Simplified.SetValue(false);
  }
  PurchaserFrame->SetSimplified(part.Simplified.Value());
  UpdateInterface();
}

void TRegularInvoiceWnd::CBExemptedClick() {
  if (FLoading || !FDocument) return;
  if (CBExempted->isChecked()) {
    FDocument->SetExempted();
    // While the invoice is exempt its VAT date equals the issue date. OwnIssueDateChanged keeps it
    // so when the issue date moves later.
    FDocument->InvoiceData()->VatDate.SetValue(IssueDateFrame->Date());
  } else {
    FDocument->ClearExempted();
    // The lines take their products' stored VAT rates again.
    if (auto* lines = dynamic_cast<TStockManagingRecordsListBase*>(FDocument->Lines()))
      Guarded([&] { DocumentService().MatchProducts(*lines, /*takeRates=*/true); });
  }
  // Done for both directions, after the document has settled, so that the date and the lines shown
  // are the document's own.
  DateOfSaleFrame->SetDate(FDocument->SaleData()->DateOfSale.Value());
  ProductsGridFrame->Reload();
  UpdateInterface();
}

void TRegularInvoiceWnd::CBUndefinedRecipientClick() {
  if (FLoading || !FDocument) return;
  // Stored before the refresh, because UpdateOwnInterface reads this flag from the document.
  FDocument->Data()->UndefinedRecipient.SetValue(CBUndefinedRecipient->isChecked());
  UpdateInterface();
}

void TRegularInvoiceWnd::OwnIssueDateChanged() {
  // Other invoices keep their dates when the issue date changes. For an exempt one, moving the
  // issue date from 10 to 12 May makes both the date of sale and the VAT date 12 May.
  if (!FDocument->InvoiceData()->Exempted.Value()) return;
  FDocument->SaleData()->DateOfSale.SetValue(IssueDateFrame->Date());
  DateOfSaleFrame->SetDate(IssueDateFrame->Date());
  FDocument->InvoiceData()->VatDate.SetValue(IssueDateFrame->Date());
}

void TRegularInvoiceWnd::SaleDateChanged() {
  if (FLoading || !FDocument) return;
  // The VAT date follows each change of the date of sale made in the window, replacing the one
  // stored before.
  FDocument->InvoiceData()->VatDate.SetValue(DateOfSaleFrame->Date());
  // The advanced options' rate goes by the date of sale as the window shows it.
  StoreSaleDate(*DateOfSaleFrame, nullptr, *FDocument);
}

// The steps run from refusals to questions to the save, and the receipt is made last, so leaving
// early at any point creates no receipt.
void TRegularInvoiceWnd::BFiscalReceiptClick() {
  if (!FDocument || !FDocument->Data() || IsMargin()) return;
  if (!DocumentService().DocumentWindowExists(dkFiscalReceipt)) return;
  tvx::IPrompter& prompter = Prompter();
  if (FHasFiscalReceipt) return prompter.Error(kRegularInvoiceSection, "ErrorAlreadyHasFiscalReceipt");
  if (ComboIndexToKind(CBInvoiceType->currentIndex()) == dkInternalInvoice)
    return prompter.Error(kRegularInvoiceSection, "ErrorInternalInFiscalRelated");
  {
    // The scope object lives only to the closing brace, so it covers the validation and not the
    // messages and questions after it. The save below is wrapped in the same way.
    tvx::invoicebase::TInvoiceBasePresenter::TOutputScope scope(Presenter());
    if (!ValidateObject(/*check=*/true)) return;
  }
  // A receipt is made only from an invoice whose base currency is the home one.
  if (FDocument->Data()->BaseCurrency.Value() != kHomeCurrencyId)
    return prompter.Error(kRegularInvoiceSection, "ErrorFiscalReceiptNotInPLN");
  if (!AllLinesFiscal(FDocument->Lines())) {
    // The names for the message come from the stock line list. If the lines are of another class,
    // the refusal is still shown, with an empty list of names.
    const auto* lines = dynamic_cast<const TStockManagingRecordsListBase*>(FDocument->Lines());
    return prompter.Error(
        kRegularInvoiceSection, "ErrorNonFiscalProducts",
        tvx::products::NonFiscalRefusalArgs(lines ? lines->NonFiscalProductNames() : std::vector<std::string>{}));
  }
  // A mode other than from gross does not refuse the receipt but needs the user's consent, and
  // answering no ends the command.
  if (CalcModeOf(FDocument->InvoiceData()->CalcMode.Value()) != icmFromGross &&
      !prompter.Ask(kRegularInvoiceSection, "CalculationModesDifferPrompt"))
    return;
  // Only an invoice never saved brings up this question. One already stored is saved again below
  // without asking, so the receipt is made from what the window shows.
  if (FDocument->Id() == 0 && !prompter.Ask(kRegularInvoiceSection, "BeforeFiscalReceiptSavePrompt")) return;
  {
    tvx::invoicebase::TInvoiceBasePresenter::TOutputScope scope(Presenter());
    if (!SaveObject(/*closing=*/false)) return;
  }
  if (!DocumentService().NewFiscalReceipt(*FDocument, this)) return;
  TWaitCursor wait;
  // Set only after the receipt was made, and without asking the server again. From here on another
  // click is refused and IsFiscalRelated answers true, which rules out the internal kind.
  FHasFiscalReceipt = true;
  UpdateInterface();
}

// The document form: the standard sections' rows and converters, and the window base that loads,
// stores and rules its table.
#include "features/invoices/windows/base/invoice_form_wnd.h"

#include "core/data/basic_document.h"
#include "core/data/basic_invoice.h"
#include "core/data/document_kinds.h"
#include "core/data/payment_terms.h"
#include "core/data/product.h"
#include "core/data/regular_invoice_records_list.h"
#include "core/data/sale_document.h"
#include "core/objects/object_property.h"
#include "core/objects/property_ids.h"
#include "features/customers/windows/customer_frame.h"
#include "features/documents/rules/document_service.h"
#include "features/documents/windows/document_form_groups.h"
#include "features/documents/windows/issuer_frame.h"
#include "features/documents/windows/payment_frames.h"
#include "features/documents/windows/serial_no_frame.h"
#include "features/invoices/rules/document_form_rules.h"
#include "features/invoices/rules/grid_summary.h"
#include "features/invoices/rules/products_grid.h"
#include "features/invoices/windows/items/products_grid_frame.h"
#include "ui/kit/control_events.h"
#include "ui/kit/date_frames.h"
#include "ui/kit/document_window_parts.h"
#include "ui/kit/form_builder.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

using namespace Qmdataspace;
using namespace tvx::kit;

namespace tvx::invoicebase {

namespace {

// The purchaser frame edits the document's own party.
constexpr uint8_t kDocumentParty = 0;

} // namespace

// A document that is not a sale document, or a sale document without payment terms, is judged as
// if it were paid in cash: the rule is then asked about pmCash, so the row needs no null checks of
// its own.
bool OffersDelayedOwnership(const TBasicDataObject& document) {
  const auto* sale = dynamic_cast<const TSaleDocument*>(&document);
  return DelayedOwnershipOffered(sale && sale->PaymentTerms() ? sale->PaymentTerms()->Mode.Value() : pmCash);
}

} // namespace tvx::invoicebase

using namespace tvx::invoicebase;
using W = TInvoiceFormWnd;

TInvoiceFormWnd::TInvoiceFormWnd(QWidget* owner) : TInvoiceBaseWnd(owner) {}

// The grid points at lines that belong to the document, so the list is taken away before the base
// destructors run and nothing that happens to the grid afterwards can reach them.
TInvoiceFormWnd::~TInvoiceFormWnd() {
  if (ProductsGridFrame) ProductsGridFrame->SetObjectList(nullptr);
}

// clang-format off
TFormRow W::IssueDateRow() {
  // Into names the window member that receives the made control, so a row can be described by a
  // static function before a window exists. A member whose row a table leaves out stays null,
  // which is why the code below tests each control before using it.
  return {Into<&W::IssueDateFrame>, "IssueDateFrame", Into<&W::LDateOfIssue>, "LDateOfIssue",
          BASICDOCUMENTDATA_DATE_OF_ISSUE, &kDateConverter};
}
TFormRow W::DuplicateRow() {
  // The rule is applied in UpdateInterface, separately from the loading of the date.
  return {Into<&W::DuplicateFrame>, "DuplicateFrame", Into<&W::LDuplicate>, "LDuplicate",
          BASICDOCUMENTDATA_DUPLICATE_DATE, &kDateConverter, {TRuleEffect::Show, &IsDuplicate}};
}
TFormRow W::SimplifiedRow(TFormRule rule) {
  return {Into<&W::CBSimplified>, "CBSimplified", nullptr, "CBSimplified", BASICINVOICEDATA_SIMPLIFIED, &kCheckConverter, rule};
}
TFormRow W::ExemptedRow(TFormRule rule) {
  return {Into<&W::CBExempted>, "CBExempted", nullptr, "CBExempted", BASICINVOICEDATA_EXEMPTED, &kCheckConverter, rule};
}
// The button carries no document value, so the row has no converter; BuildForm connects its click.
TFormRow W::AdvancedRow() { return {Into<&W::BAdvanced>, "BAdvanced", nullptr, "BAdvanced"}; }
// Property id 0 names no single property: the converter alone links the whole frame with the
// document.
TFormRow W::IssuerRow() { return {Into<&W::IssuerFrame>, nullptr, nullptr, nullptr, 0, &kIssuerConverter}; }
TFormRow W::PurchaserRow() {
  return {Into<&W::PurchaserFrame>, "PurchaserFrame", nullptr, nullptr, 0, &kPurchaserConverter};
}
// The lines do not pass through the table: LoadControls hands them to the grid and ValidateObject
// stores them from it.
TFormRow W::ItemsRow() { return {Into<&W::ProductsGridFrame>, "ProductsGridFrame", nullptr, nullptr}; }
TFormRow W::DelayedOwnershipRow() {
  // The rule reads the payment mode from the document, not from the payment frame, so the terms
  // must be stored before the rules are applied, as PaymentTermsChanged does.
  return {Into<&W::CBDelayedOwnership>, "CBDelayedOwnership", nullptr, "CBDelayedOwnership",
          SALEDOCUMENTDATA_DELAYED_OWNERSHIP_TRANSFER, &kCheckConverter, {TRuleEffect::Show, &OffersDelayedOwnership}};
}
TFormRow W::PaymentTermsRow() {
  return {Into<&W::PaymentTermsFrame>, "PaymentTermsFrame", nullptr, nullptr, 0, &kPaymentTermsConverter};
}
TFormRow W::AgreementRow() {
  return {Into<&W::EAgreement>, "EAgreement", Into<&W::LAgreement>, "LAgreement", BASICDOCUMENTDATA_AGREEMENT,
          &kTextConverter};
}
// clang-format on

TFormGroup W::Group(TMakeControl make, const char* name, TGroupPlace place, int stretch, std::vector<TFormRow> rows) {
  return NamedGroup(make, name, place, stretch, std::move(rows));
}
TFormGroup W::InvoiceGroup(std::vector<TFormRow> rows) {
  return Group(Into<&W::GBInvoice>, "GBInvoice", TGroupPlace::Top, 0, std::move(rows));
}
TFormGroup W::IssuerGroup() { return Group(Into<&W::GBIssuer>, "GBIssuer", TGroupPlace::Top, 1, {IssuerRow()}); }
TFormGroup W::RecipientGroup() {
  return Group(Into<&W::GBRecipient>, "GBRecipient", TGroupPlace::Top, 1, {PurchaserRow()});
}
TFormGroup W::ItemsGroup(std::vector<TFormRow> rows) {
  return Group(Into<&W::GBItems>, "GBItems", TGroupPlace::Body, 1, std::move(rows));
}
TFormGroup W::PaymentGroup(std::vector<TFormRow> rows) {
  return Group(Into<&W::GBPayment>, "GBPayment", TGroupPlace::Body, 0, std::move(rows));
}

void TInvoiceFormWnd::BuildForm(const TDocumentForm& form) {
  SetFormDesign(this, form.Name);
  ObjectType = form.ObjectType;
  // Build has to come before everything below, because it is what fills the control members; ahead
  // of it they are all null and no handler would be connected.
  FTable.Build(*this, form.Groups, ActionPanel);
  SetClientSize(form.ClientSize.width(), form.ClientSize.height());

  FItemsGrid = ProductsGridFrame;
  FIssuerFrame = IssuerFrame;
  // A form that asks for the number focus but has no number frame leaves FNumberFrame null, which
  // the base allows.
  if (form.FocusNumber) FNumberFrame = SerialNoFrame;
  if (SerialNoFrame)
    SerialNoFrame->FOnSearch = [this](TSerialNoFrame*, TDocumentKind kind, uint32_t id) { LoadDocument(kind, id); };
  if (IssueDateFrame) IssueDateFrame->OnChange = [this](TTDateFrame*) { IssueDateChanged(); };
  if (PurchaserFrame) {
    PurchaserFrame->SetPartyMode(kDocumentParty);
    if (ProductsGridFrame)
      PurchaserFrame->OnCustomerPicked = [this](TCustomerFrame*) { ProductsGridFrame->RefreshDiscountCells(); };
  }
  if (PaymentTermsFrame)
    PaymentTermsFrame->OnPaymentModeChange = [this](TPaymentTermsFrame*) { PaymentTermsChanged(); };
  if (BAdvanced) OnClick(BAdvanced, TCommandKind::Acts, [this] { ShowAdvancedOptions(); });
  ConnectStockCommands(form.Stock);
}

// The levels add up: Stock connects two handlers, StockAndNotes these and the dispatched note.
// Each command runs in Guarded, so that a failure ends in a message and does not escape into the
// grid.
void TInvoiceFormWnd::ConnectStockCommands(TStockCommands commands) {
  if (!ProductsGridFrame || commands == TStockCommands::None) return;
  if (commands == TStockCommands::StockAndNotes)
    ProductsGridFrame->FOnDrawGDN = [this](TProductsGridFrame&) {
      Guarded([this] { Presenter().DrawGoodsDispatchedNote(); });
    };
  ProductsGridFrame->FOnAcceptStocks = [this](TProductsGridFrame&) { Guarded([this] { Presenter().AcceptStocks(); }); };
  ProductsGridFrame->FOnVerifyAvailability = [this](TProductsGridFrame&) {
    Guarded([this] { Presenter().CheckStockAvailability(); });
  };
}

// The base goes first, since EditedObject is read right after it. The document is then picked and
// brought from the store before the controls are filled from it.
void TInvoiceFormWnd::SetEditMode(int8_t mode) {
  TInvoiceBaseWnd::SetEditMode(mode);
  FFormDocument = TakeDocument(EditedObject);
  LoadStoredDocument(FFormDocument, mode);
  LoadControls(/*first=*/true);
  // A document handed over is stored at its first output: what the store holds is not known.
  if (mode == emOwnObject) Presenter().KeepStoredImage();
}

void TInvoiceFormWnd::ReleaseObject() {
  TInvoiceBaseWnd::ReleaseObject();
  // TakeDocument is called with null, not bypassed by a plain assignment, so that the descendant
  // can forget its own pointer to the document as well.
  FFormDocument = TakeDocument(nullptr);
  if (ProductsGridFrame) {
    ProductsGridFrame->SetObjectList(nullptr);
    ProductsGridFrame->Reload();
  }
}

bool TInvoiceFormWnd::DocumentComplete() const { return FFormDocument && FFormDocument->Data(); }

void TInvoiceFormWnd::LoadControls(bool first) {
  if (!DocumentComplete()) return;
  // The flag covers the whole load, hooks included. Without it, filling the date or the payment
  // terms would run their change handlers and write back into the document. The rollback restores
  // the earlier value on every way out, so a nested load does not clear the flag of the outer one.
  const QScopedValueRollback<bool> loading(FLoading, true);
  // With FCaptionOnEveryLoad unset, a reload (first is false) of a document with id 15 keeps its
  // caption, while one with id 0 still gets it anew.
  if (FCaptionOnEveryLoad || first || FFormDocument->Id() == 0) UpdateCaption();
  BeforeLoad(first);
  FTable.Load(*FFormDocument);
  // The copies are read from the settings on the first load only, so a choice made later in this
  // window survives reloads.
  if (first) FCopies = CopiesFromSettings();
  if (ProductsGridFrame) {
    ProductsGridFrame->SetObjectList(FFormDocument->Lines());
    LinesLoaded(first);
    ProductsGridFrame->Reload();
  }
  LoadOwnControls(first);
  UpdateInterface();
}

// With check false the controls are only stored and the result is true, except that an incomplete
// document or a refused cell edit gives false in both modes.
bool TInvoiceFormWnd::ValidateObject(bool check) {
  if (!DocumentComplete()) return false;
  // A cell's text the line could not take stops here: its message is shown and its editor open.
  if (ProductsGridFrame && !ProductsGridFrame->CommitEdit(/*saving=*/true)) return false;
  // Storing precedes the checks because CheckDocument judges the document, not the controls. A
  // failed validation therefore leaves the entered values in the document.
  FTable.Store(*FFormDocument);
  StoreOwnControls(check);
  if (ProductsGridFrame) ProductsGridFrame->StoreAllItems(/*strict=*/false);
  if (!check) return true;
  // A line added by Tab or Insert and left empty is no line of the document: it goes, not asked of.
  if (ProductsGridFrame) ProductsGridFrame->DropUntouchedLastLines();
  // Lines the program cannot hold go into no store.
  if (ProductsGridFrame && !ProductsGridFrame->Grid().TotalsFit()) {
    Prompter().Error(kProductsGridSection, "ErrorTotalsTooLarge");
    return false;
  }
  return CheckDocument();
}

void TInvoiceFormWnd::RefreshLines() {
  if (ProductsGridFrame) ProductsGridFrame->Reload();
}

void TInvoiceFormWnd::DocumentStored(uint32_t id) {
  TInvoiceBaseWnd::DocumentStored(id);
  // The caption is set here even where FCaptionOnEveryLoad is unset.
  UpdateCaption();
}

void TInvoiceFormWnd::OnShellLoaded() {
  TInvoiceBaseWnd::OnShellLoaded();
  if (ProductsGridFrame) ProductsGridFrame->RefreshInterface();
  UpdateInterface();
}

void TInvoiceFormWnd::UpdateInterface() {
  if (!DocumentComplete()) return;
  UpdateExtrasActions();
  FTable.ApplyRules(*FFormDocument);
  // The window's own hook runs after the table's rules, so what it sets on a control has the last
  // word.
  UpdateOwnInterface();
}

// A source counts only when both its id and its kind are set: id 42 with kind 0 is left as it is.
// When the document is gone both are zeroed together, so no half of the reference remains.
void TInvoiceFormWnd::ClearMissingSource() {
  TBasicInvoiceData* part = FFormDocument ? FFormDocument->InvoiceData() : nullptr;
  if (!part || part->SourceId.Value() == 0 || part->SourceKind.Value() == 0) return;
  if (tvx::docshared::DocumentService().Exists(DocumentKindToObjectType(DocumentKindOf(part->SourceKind.Value())),
                                               part->SourceId.Value()))
    return;
  part->SourceId.SetValue(0);
  part->SourceKind.SetValue(0);
}

void TInvoiceFormWnd::IssueDateChanged() {
  if (FLoading || !FFormDocument || !FFormDocument->Data()) return;
  // The date goes into the document first, because the number frame is handed the document and not
  // the date.
  FFormDocument->Data()->DateOfIssue.SetValue(IssueDateFrame->Date());
  if (SerialNoFrame)
    SerialNoFrame->DocumentChanged(*FFormDocument, Qmdataspace::dkNone, tvx::docshared::TSerialNoEvent::IssueDate);
  OwnIssueDateChanged();
}

void TInvoiceFormWnd::PaymentTermsChanged() {
  if (FLoading) return;
  // The terms are stored before the interface is updated: OffersDelayedOwnership then sees the
  // newly chosen mode and the delayed ownership box appears or hides at once.
  PaymentTermsFrame->StoreTerms();
  UpdateInterface();
}

// icmFromNet sets the lines to pcbNet, every other mode to pcbGross. Without a document, or with
// lines of another list class, nothing happens.
void TInvoiceFormWnd::SetCalculationMode(TCalcMode mode) {
  if (auto* lines = FFormDocument ? dynamic_cast<TRegularInvoiceRecordsListBase*>(FFormDocument->Lines()) : nullptr)
    lines->SetCalcByForAll(mode == icmFromNet ? pcbNet : pcbGross);
}

int TInvoiceFormWnd::ExecuteAdvanced() {
  return SetSharedOrOwn(AdvancedWnd, "TAdvancedInvoiceWnd", FOwnAdvanced).Execute(*FFormDocument, FCopies);
}

// The values are copied, so the result stays as it was while the dialog changes the document. Both
// document parts are dereferenced unchecked: the caller must have made sure that they exist, as
// ShowAdvancedOptions does.
TInvoiceFormWnd::TAdvancedSnapshot TInvoiceFormWnd::AdvancedSnapshot() const {
  const TBasicDocumentData& data = *FFormDocument->Data();
  const TBasicInvoiceData& part = *FFormDocument->InvoiceData();
  return {data.BaseCurrency.Value(), part.Territoriality.Value(), CalcModeOf(part.CalcMode.Value()),
          part.ReverseCharge.Value()};
}

void TInvoiceFormWnd::AdvancedChanged(const TAdvancedSnapshot& before) {
  if (!ProductsGridFrame) return;
  const TAdvancedSnapshot now = AdvancedSnapshot();
  // A changed calculation mode ends in a full reload of the grid, and the narrower updates below
  // are not run. They are independent of each other: if currency and reverse charge both changed,
  // the summary is refreshed and ResetTaxRatesAlt is called.
  if (now.CalcMode != before.CalcMode) {
    // Not every change of mode recalculates: when the rule says no, the lines keep their price
    // basis and the grid is only reloaded.
    if (CalculationModeRecalculates(before.CalcMode, now.CalcMode)) SetCalculationMode(now.CalcMode);
    ProductsGridFrame->Reload();
    return;
  }
  if (now.Currency != before.Currency) ProductsGridFrame->RefreshSummary();
  if (now.ReverseCharge != before.ReverseCharge) ProductsGridFrame->ResetTaxRatesAlt();
  if (now.Territoriality != before.Territoriality) ProductsGridFrame->ResetTaxRates();
}

void TInvoiceFormWnd::ShowAdvancedOptions() {
  if (!DocumentComplete() || !FFormDocument->InvoiceData()) return;
  // The snapshot has to be taken before the dialog runs over the document, or there would be
  // nothing to compare with. Any result but OK leaves the lines and the issuer's text untouched.
  const TAdvancedSnapshot before = AdvancedSnapshot();
  if (ExecuteAdvanced() != mrOk) return;
  AdvancedChanged(before);
  // The issuer's text is refreshed after every OK, even when none of the values in the snapshot
  // changed.
  if (IssuerFrame) IssuerFrame->RefreshText();
}

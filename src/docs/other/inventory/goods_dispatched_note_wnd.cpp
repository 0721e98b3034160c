// The goods dispatched note window.
#include "docs/other/inventory/goods_dispatched_note_wnd.h"

#include "base/settings.h"
#include "base/text_lookup.h"
#include "base/wait_cursor.h"
#include "data/customer.h"
#include "data/document_kinds.h"
#include "data/goods_notes.h"
#include "data/product.h"
#include "docs/invoices/base/document_form_wnd.h"
#include "docs/invoices/base/invoice_document_service.h"
#include "docs/invoices/frames/issuer_frame.h"
#include "docs/invoices/frames/serial_no_frame.h"
#include "docs/invoices/items/products_grid_frame.h"
#include "docs/other/inventory/inventory_dialogs.h"
#include "docs/other/inventory/inventory_frames.h"
#include "docs/other/inventory/inventory_note_form.h"
#include "gui/kit/core/app_services.h"
#include "gui/kit/core/calendar_wnd.h"
#include "gui/kit/core/date_frames.h"
#include "gui/kit/core/form_builder.h"
#include "gui/kit/core/popup_parent.h"
#include "gui/kit/core/window_catalog.h"
#include "masterdata/customers/customer_frame.h"
#include "print/generators/goods_note_script.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QWindow>

#include <cmath>
#include <memory>

using namespace Qmdataspace;
using namespace tvx::kit;
using namespace tvx::inventory;

namespace {

// Runs the edit window of a goods dispatched note. One table ties each control to a document
// value: Load fills the controls, ApplyRules shows or hides them, and Validate stores them back.
// LoadControls takes the note from the edited object and keeps it in FNote, which the handlers
// check before they act. Handlers that check, accept, draw from or set options on the note run
// Validate first or hand it on as a callback, so the work sees what is on screen. UpdateInterface
// then derives enabled states from the document, not from the controls.
constexpr uint8_t kDocumentParty = 0;

using W = TGoodsDispatchedNoteWnd;
using tvx::invoicebase::kDateConverter;
using tvx::invoicebase::kIssuerConverter;
using tvx::invoicebase::kNumberConverter;
using tvx::invoicebase::kPurchaserConverter;

// The window's table: the document (kind, date, number, corrected note, advanced options) at the
// left, the issuer and the recipient beside it, the goods below.
const std::vector<TFormGroup>& NoteForm() {
  // Built on the first call and kept for the program's life, so the returned reference stays
  // valid. The Show rule makes the corrected document row depend on the note's kind; ApplyRules
  // evaluates it again each time UpdateInterface runs, which is how the row appears when the user
  // switches to a correction.
  static const std::vector<TFormGroup> groups{
      {Into<&W::GBDocument>,
       "GBDocument",
       "GBDocument",
       TGroupPlace::Top,
       2,
       {{Into<&W::CBType>, "CBType", Into<&W::LType>, "LType", 0,
         &kNoteKindConverter<&DispatchedKindOfItem, &ItemOfDispatchedKind>},
        {Into<&W::IssueDateFrame>, "IssueDateFrame", Into<&W::LDateOfIssue>, "LDateOfIssue",
         BASICDOCUMENTDATA_DATE_OF_ISSUE, &kDateConverter},
        {Into<&W::SerialNoFrame>, "SerialNoFrame", Into<&W::LSerialNo>, "LSerialNo", BASICDOCUMENTDATA_SERIAL_NO,
         &kNumberConverter},
        {Into<&W::CorrectedDocumentFrame>,
         "CorrectedDocumentFrame",
         Into<&W::LCorrectedDocument>,
         "LCorrectedDocument",
         0,
         &kCorrectedNoteConverter,
         {TRuleEffect::Show, &IsNoteCorrection<dkGoodsDispatchedNoteCorrection>}},
        {Into<&W::BAdvanced>, "BAdvanced", nullptr, "BAdvanced"}}},
      {Into<&W::GBIssuer>,
       "GBIssuer",
       "GBIssuer",
       TGroupPlace::Top,
       3,
       {{Into<&W::IssuerFrame>, "IssuerFrame", nullptr, nullptr, 0, &kIssuerConverter}}},
      {Into<&W::GBRecipient>,
       "GBRecipient",
       "GBRecipient",
       TGroupPlace::Top,
       3,
       {{Into<&W::RecipientFrame>, "RecipientFrame", nullptr, nullptr, 0, &kPurchaserConverter},
        {Into<&W::CBUndefinedRecipient>, "CBUndefinedRecipient", nullptr, "CBUndefinedRecipient",
         BASICDOCUMENTDATA_UNDEFINED_RECIPIENT, &kCheckConverter}}},
      {Into<&W::GBItems>,
       "GBItems",
       "GBItems",
       TGroupPlace::Body,
       1,
       {{Into<&W::ProductsGridFrame>, "ProductsGridFrame", nullptr, nullptr}}},
  };
  return groups;
}

// The open windows a note is shown from when it belongs to a sale document.
bool IsSaleContextWindow(const QWidget* widget) {
  // Starts at the widget itself and climbs through its parents, so a focused cell deep inside a
  // list window still matches by the window's object name. A null widget skips the loop and gives
  // false, which lets callers pass the focus widget unchecked.
  for (; widget; widget = widget->parentWidget()) {
    const QString name = widget->objectName();
    if (name == QLatin1String("InvoicesListWnd") || name == QLatin1String("FiscalReceiptWnd") ||
        name == QLatin1String("FiscalReceiptsListWnd"))
      return true;
  }
  return false;
}

} // namespace

TGoodsDispatchedNoteWnd::TGoodsDispatchedNoteWnd(QWidget* owner)
    : TInventoryDocumentBaseWnd(owner, kDispatchedNoteSection) {
  SetFormDesign(this, "GoodsDispatchedNoteWnd", QStringLiteral("WZ / Korekta WZ"));
  ObjectType = otGoodsDispatchedNote;

  BVerifyAvailability =
      MakeButton(this, ButtonPanel, "BVerifyAvailability", DesignText(this, "BVerifyAvailability"), mrNone);
  BAccept = MakeButton(this, ButtonPanel, "BAccept", DesignText(this, "BAccept"), mrNone);
  BDrawInvoice = MakeButton(this, ButtonPanel, "BDrawInvoice", DesignText(this, "BDrawInvoice"), mrNone);
  // Inserting at 0, 1 and 2 puts these three ahead of whatever the button row already holds, in
  // this order.
  ButtonLayout()->insertWidget(0, BVerifyAvailability);
  ButtonLayout()->insertWidget(1, BAccept);
  ButtonLayout()->insertWidget(2, BDrawInvoice);
  DrawInvoiceMenu = MakeControl<QMenu>(this, "DrawInvoiceMenu");
  const auto item = [this](const char* name) {
    QAction* action = DrawInvoiceMenu->addAction(DesignText(this, name));
    action->setObjectName(QString::fromLatin1(name));
    return action;
  };
  popDrawVAT = item("popDrawVAT");
  popDrawMP = item("popDrawMP");
  popDrawMargin = item("popDrawMargin");
  popDrawReceipt = item("popDrawReceipt");
  DrawInvoiceMenu->addSeparator()->setObjectName(QStringLiteral("N1"));
  popDrawFiscalReceipt = item("popDrawFiscalReceipt");

  // Build creates the controls and fills the member pointers named in the table. They are null
  // until then, so everything below that touches CBType, RecipientFrame or the other table
  // controls has to stay after this call.
  FTable.Build(*this, NoteForm(), ButtonPanel);
  FillNoteKindItems(*CBType, DesignText(this, "CBType"));
  RecipientFrame->SetMode(kDocumentParty);
  RecipientFrame->OnCustomerPicked = [this](TCustomerFrame*) { RecipientChanged(); };
  IssueDateFrame->OnChange = [this](TTDateFrame*) { IssueDateChanged(); };
  CorrectedDocumentFrame->FSearchKind = dkGoodsDispatchedNote;
  CorrectedDocumentFrame->FOnDocumentPicked = [this](TInventoryCorrectedDocumentFrame*) {
    Guarded([this] { CorrectedDocumentPicked(); });
  };
  ProductsGridFrame->SetPrompter(&FPrompter);

  // Qt emits activated when the user picks an item, not when code sets the index, so loading a
  // note does not run the kind switch.
  connect(CBType, &QComboBox::activated, this, [this](int) { Guarded([this] { KindChosen(); }); });
  // The box writes to the document at once because UpdateInterface reads the flag from there to
  // enable or disable the recipient. Qt emits clicked for user action and not for setChecked, so
  // filling the box from a document does not come back through here.
  connect(CBUndefinedRecipient, &QCheckBox::clicked, this, [this] {
    if (FNote && FNote->Data()) FNote->Data()->UndefinedRecipient.SetValue(CBUndefinedRecipient->isChecked());
    UpdateInterface();
  });
  connect(BAdvanced, &QPushButton::clicked, this, [this] { Guarded([this] { ShowAdvanced(); }); });
  connect(BVerifyAvailability, &QPushButton::clicked, this, [this] { Guarded([this] { VerifyAvailability(); }); });
  connect(BAccept, &QPushButton::clicked, this, [this] { Guarded([this] { AcceptNote(); }); });
  connect(BDrawInvoice, &QPushButton::clicked, this, [this] { PopupAtControl(BDrawInvoice, DrawInvoiceMenu); });
  const std::pair<QAction*, TDocumentKind> draws[] = {{popDrawVAT, dkVatInvoice},
                                                      {popDrawMP, dkVatInvoiceMP},
                                                      {popDrawMargin, dkMarginInvoice},
                                                      {popDrawReceipt, dkReceipt}};
  for (const auto& [action, kind] : draws) {
    // The kind is copied to a plain variable because a lambda cannot capture a structured binding
    // before C++20. It is captured by value since the draws array is gone once the constructor
    // ends.
    const TDocumentKind drawn = kind;
    connect(action, &QAction::triggered, this, [this, drawn] { Guarded([this, drawn] { DrawSaleDocument(drawn); }); });
  }
  connect(popDrawFiscalReceipt, &QAction::triggered, this, [this] { Guarded([this] { DrawFiscalReceipt(); }); });
  SetClientSize(980, 620);
}

// Detaches the grid from the note's records while the frame still exists: Qt deletes child widgets
// in the QWidget destructor, which runs after this body.
TGoodsDispatchedNoteWnd::~TGoodsDispatchedNoteWnd() {
  if (ProductsGridFrame) ProductsGridFrame->SetObjectList(nullptr);
}

// Gives the dialog in three steps: the pointer already set, else the one in the window catalog,
// else a new one with this window as its Qt parent, which then deletes it. The result is cached,
// so later calls get the same dialog along with the headers chosen in it.
TGoodsDispatchedNoteAdvancedWnd& TGoodsDispatchedNoteWnd::Advanced() {
  if (!AdvancedWnd) AdvancedWnd = CatalogWindowAs<TGoodsDispatchedNoteAdvancedWnd>("TGoodsDispatchedNoteAdvancedWnd");
  if (!AdvancedWnd) {
    AdvancedWnd = new TGoodsDispatchedNoteAdvancedWnd(this);
  }
  return *AdvancedWnd;
}

// Repeats the texts the constructor took from the form design, this time from the language
// section. UpdateInterface comes last because it sets the title, though it does nothing while no
// note is loaded.
void TGoodsDispatchedNoteWnd::OnShellLoaded() {
  TInventoryDocumentBaseWnd::OnShellLoaded();
  BaseCaption = QString::fromStdString(GTL_LngStr(kDispatchedNoteSection, "GoodsDispatchedNoteWnd"));
  FillNoteKindItems(*CBType, QString::fromStdString(GTL_LngStr(kDispatchedNoteSection, "CBType")));
  UpdateInterface();
}

TDocumentKind TGoodsDispatchedNoteWnd::GetSelectedKind() const { return DispatchedKindOfItem(CBType->currentIndex()); }

// Blocks the combo's signals until the function returns, so setting the item from code notifies
// nobody. The document's own kind is left as it is; KindChosen is what changes that.
void TGoodsDispatchedNoteWnd::SetSelectedKind(TDocumentKind kind) {
  const QSignalBlocker quiet(CBType);
  CBType->setCurrentIndex(ItemOfDispatchedKind(kind));
}

void TGoodsDispatchedNoteWnd::RecipientChanged() { ProductsGridFrame->RefreshDiscountCells(); }

// The floor drops the time of day, so 45000.75 is stored as 45000. The number frame is loaded
// again after the date is stored, and the date frame is set last from the document, so it shows
// the stored value.
void TGoodsDispatchedNoteWnd::IssueDateChanged() {
  if (!FNote || !FNote->Data()) return;
  FNote->Data()->DateOfIssue.SetValue(std::floor(IssueDateFrame->Date()));
  SerialNoFrame->LoadFromDocument(*FNote, dkNone);
  IssueDateFrame->SetDate(FNote->Data()->DateOfIssue.Value());
}

void TGoodsDispatchedNoteWnd::LoadControls(bool fresh) {
  // The cast gives null when the edited object is absent or of another type. Both pointers are
  // then cleared together before the early return, so no handler keeps working on the previous
  // note.
  FNote = dynamic_cast<TGoodsDispatchedNote*>(EditedObject);
  FInventoryDocument = FNote;
  if (!FNote || !FNote->Data()) return;
  FInvoiced = NoteInvoiced(*FNote);
  // Remembers the kind the note had when opened. Reloads with fresh false leave it alone, so
  // KindChosen can still compare against the opening kind after the user has switched or picked a
  // corrected note.
  if (fresh) FLoadedKind = DocumentKindOf(FNote->Data()->DocumentType.Value());
  FTable.Load(*FNote);
  ProductsGridFrame->SetObjectList(FNote->Records());
  // The records' stock and fiscal data are refreshed before Reload, so the grid draws the new
  // values. A reload that is not fresh skips this, and a caller that needs it must refresh the
  // records itself, as CorrectedDocumentPicked does.
  if (fresh && FNote->Records()) {
    FNote->Records()->RefreshStockInfo();
    FNote->Records()->RefreshFiscalInfo(false);
  }
  ProductsGridFrame->Reload();
  if (fresh) {
    if (auto* remarks = CatalogWindowAs<TInventoryRemarksWnd>("TInventoryRemarksWnd")) remarks->LoadDictionary();
    Advanced().ResetHeaders();
  }
  UpdateInterface();
}

// Looks first at the window this one is transient for, matching its native handle to a top-level
// widget. If that finds no sale window, the widget holding the focus decides. The answer can
// therefore change with the focus and is worked out afresh on each call.
bool TGoodsDispatchedNoteWnd::OpenedFromSaleContext() const {
  if (const QWindow* handle = windowHandle(); handle && handle->transientParent())
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->windowHandle() == handle->transientParent() && IsSaleContextWindow(top)) return true;
  return IsSaleContextWindow(QApplication::focusWidget());
}

// Brings the controls in line with the note and is called after each change of kind, acceptance,
// recipient flag or drawn document. Without a note it leaves the controls as they are.
void TGoodsDispatchedNoteWnd::UpdateInterface() {
  if (!FNote || !FNote->Data()) return;
  const bool accepted = FNote->IsAccepted();
  const TDocumentKind kind = DocumentKindOf(FNote->Data()->DocumentType.Value());
  setWindowTitle(QString::fromStdString(GTL_LngStr(kDispatchedNoteSection, accepted ? "CaptionAccepted" : "Caption")));
  const bool undefined = FNote->Data()->UndefinedRecipient.Value();
  RecipientFrame->SetHasReceiverAndPayer(DocumentKindHasReceiverAndPayer(kind));
  RecipientFrame->SetEnabled(!undefined);
  for (QWidget* control :
       {static_cast<QWidget*>(BVerifyAvailability), static_cast<QWidget*>(BAccept), static_cast<QWidget*>(CBType)})
    control->setEnabled(!accepted);
  // Drawing depends on the invoiced state and on where the window was opened from, not on
  // acceptance. An accepted note with no sale document, opened outside the sale windows, has
  // checking, accepting and the kind locked but can still be drawn from.
  BDrawInvoice->setEnabled(!FInvoiced && !OpenedFromSaleContext());
  popDrawFiscalReceipt->setEnabled(AppServices().HasDocumentWindow(dkFiscalReceipt));
  FTable.ApplyRules(*FNote);
  CorrectedDocumentFrame->SetSearchEnabled(!accepted);
  ProductsGridFrame->UpdateInterface();
}

// SwitchDispatchedKind changes the note and reports what the window must follow up: which kind the
// number frame compares with, and whether the corrected document's text must go. The invoiced
// state is read again because the note has changed.
void TGoodsDispatchedNoteWnd::KindChosen() {
  if (!FNote) return;
  const TKindSwitch change = SwitchDispatchedKind(*FNote, GetSelectedKind(), FLoadedKind);
  SerialNoFrame->LoadFromDocument(*FNote, change.CompareKind);
  FInvoiced = NoteInvoiced(*FNote);
  if (change.ClearCorrected) CorrectedDocumentFrame->SetText("");
  UpdateInterface();
}

// The order matters. An open cell edit is committed first, and if the grid refuses it nothing is
// stored and the result is false. Then the controls go into the note, the undefined recipient is
// cleared, the goods are stored, and only then is the finished note checked. Callers that pass
// false and ignore the result use this just to bring the note up to date.
bool TGoodsDispatchedNoteWnd::Validate(bool verbose) {
  if (!FNote || !FNote->Data()) return false;
  if (!ProductsGridFrame->CommitEdit()) return false;
  FTable.Store(*FNote);
  ClearUndefinedRecipient(*FNote);
  ProductsGridFrame->StoreAllItems(verbose);
  return CheckDispatchedNote(FEditor, *FNote, verbose);
}

bool TGoodsDispatchedNoteWnd::ValidateObject(bool verbose) { return Validate(verbose); }

void TGoodsDispatchedNoteWnd::VerifyAvailability() {
  if (!FNote) return;
  Validate(false);
  switch (CheckDispatchAvailability(*FNote)) {
  // With no stock-managed products the grid is not reloaded, hence the return; the other two
  // outcomes fall out of the switch to the Reload below.
  case TAvailability::NoStockManaged: FPrompter.Information(kDispatchedNoteSection, "NoStockManagedProducts"); return;
  case TAvailability::Available: FPrompter.Information(kDispatchedNoteSection, "AvailabilityCheckOk"); break;
  case TAvailability::Cut: FPrompter.Warning(kDispatchedNoteSection, "AvailabilityCheckFailed"); break;
  }
  ProductsGridFrame->Reload();
}

// Only a Cut result refuses the acceptance; a note without stock-managed products passes, just
// like one with enough stock. The grid is reloaded either way, so it matches the records after the
// check.
bool TGoodsDispatchedNoteWnd::CheckBeforeAccept() {
  if (!FNote) return false;
  Validate(false);
  const bool available = CheckDispatchAvailability(*FNote) != TAvailability::Cut;
  if (!available) FPrompter.Warning(kDispatchedNoteSection, "OnAcceptAvailabilityCheckFailed");
  ProductsGridFrame->Reload();
  return available;
}

// Out is the direction in which this note moves stock. UpdateInterface reads the accepted state
// back from the note, so the title and buttons follow what the note says rather than assuming
// success.
void TGoodsDispatchedNoteWnd::AcceptNote() {
  Accept(TStockDirection::Out);
  ProductsGridFrame->Reload();
  UpdateInterface();
}

// Loads the picked note into a local object, not for editing, and builds the correction from it.
// If MakeCorrection returns false, the window is left as it was.
void TGoodsDispatchedNoteWnd::CorrectedDocumentPicked() {
  if (!FNote || CorrectedDocumentFrame->FPickedKind != dkGoodsDispatchedNote) return;
  TGoodsDispatchedNote source;
  tvx::invoicebase::InvoiceDocumentService().Load(source, CorrectedDocumentFrame->FPickedId, /*forEditing=*/false);
  if (!FNote->MakeCorrection(source)) return;
  if (FNote->Records()) {
    // Done here because LoadControls is called with fresh false, which keeps the opening kind and
    // the dialog headers but also skips these refreshes.
    FNote->Records()->RefreshStockInfo();
    FNote->Records()->RefreshFiscalInfo(false);
  }
  LoadControls(/*fresh=*/false);
}

void TGoodsDispatchedNoteWnd::ShowAdvanced() {
  if (!FNote || !FNote->Data() || !FNote->NoteData()) return;
  Validate(false);
  TGoodsDispatchedNoteAdvancedWnd& advanced = Advanced();
  advanced.FDocument = FNote;
  // Currency and mode are read after Validate and before the dialog, as the values to compare with
  // once it has stored its own.
  const uint32_t currency = FNote->Data()->BaseCurrency.Value();
  const TCalcMode mode = CalcModeOf(FNote->NoteData()->CalcMode.Value());
  advanced.LoadFromDocument();
  int result = mrCancel;
  {
    // The inner block ends the popup parenting as soon as the dialog closes, before its result is
    // acted on.
    TPopupParent popup(&advanced, this);
    result = advanced.ShowModal();
  }
  advanced.FDocument = nullptr;
  if (result != mrOk) return;
  advanced.FDocument = FNote;
  advanced.StoreToDocument();
  advanced.FDocument = nullptr;
  const TCalcMode newMode = CalcModeOf(FNote->NoteData()->CalcMode.Value());
  // A new mode is applied to all records, except that the mixed mode leaves each record's own
  // basis alone. Going from net to gross, for example, sets every record to pcbGross. The mode
  // change reloads the whole grid, so a currency changed at the same time needs no separate step;
  // a currency change alone refreshes just the summary.
  if (newMode != mode) {
    if (newMode != icmMixed && FNote->Records())
      FNote->Records()->SetCalcByForAll(newMode == icmFromNet ? pcbNet : pcbGross);
    ProductsGridFrame->Reload();
  } else if (FNote->Data()->BaseCurrency.Value() != currency) {
    ProductsGridFrame->RefreshSummary();
  }
}

void TGoodsDispatchedNoteWnd::DrawSaleDocument(TDocumentKind kind) {
  if (!FNote) return;
  TWaitCursor wait;
  // The namespace is spelled out because the member of the same name would hide the free function.
  // Validation and the dictionary save go in as callbacks, leaving their timing to that function.
  const bool drawn = tvx::inventory::DrawSaleDocument(
      FEditor, *FNote, kind, [this](bool verbose) { return Validate(verbose); },
      [this] { AutoSaveCustomerAndProducts(); });
  // Taken over whether or not a document was drawn, so the window refers to the note's own Id
  // whenever it has one. An Id of 0 is not copied.
  if (FNote->Id() != 0) ObjectId = static_cast<int32_t>(FNote->Id());
  if (drawn) FInvoiced = NoteInvoiced(*FNote);
  UpdateInterface();
}

void TGoodsDispatchedNoteWnd::DrawFiscalReceipt() {
  if (!FNote) return;
  const bool drawn = tvx::inventory::DrawFiscalReceipt(
      FEditor, *FNote, [this](bool verbose) { return Validate(verbose); }, [this] { AutoSaveCustomerAndProducts(); });
  if (FNote->Id() != 0) ObjectId = static_cast<int32_t>(FNote->Id());
  if (drawn) FInvoiced = NoteInvoiced(*FNote);
  UpdateInterface();
}

void TGoodsDispatchedNoteWnd::AutoSaveCustomerAndProducts() {
  if (FNote) AutoSaveDispatchedNoteDictionaries(*FNote);
}

void TGoodsDispatchedNoteWnd::MakeDocumentScript(std::vector<std::string>& lines) {
  if (!FNote) return;
  TGoodsDispatchedNoteScript script;
  script.Document = FNote;
  const uint32_t copies = Advanced().GetHeaders();
  // A header value of 0 means none was chosen and gives original and copy; any other value is
  // passed on unchanged, so 2 stays 2.
  script.CopiesMode = copies == 0 ? ncOriginalAndCopy : static_cast<int32_t>(copies);
  script.SetTemplate(&Settings().GoodsDispatchedNoteTemplate());
  script.Make(lines);
}

void TGoodsDispatchedNoteWnd::keyPressEvent(QKeyEvent* event) {
  // Esc ends a cell's edit first; the window stays open.
  if (event->key() == Qt::Key_Escape && ProductsGridFrame->IsCellEditorFocused()) {
    event->accept();
    return;
  }
  TInventoryDocumentBaseWnd::keyPressEvent(event);
}

// The base runs first, then the list is arranged in the shown window. This happens at each show
// event, not just the first, and puts the focus on the number frame each time.
void TGoodsDispatchedNoteWnd::showEvent(QShowEvent* event) {
  TInventoryDocumentBaseWnd::showEvent(event);
  ProductsGridFrame->ArrangeList();
  SerialNoFrame->setFocus();
}

void RegisterGoodsDispatchedNoteWnd() {
  // The dialogs are registered together with the window because Advanced and LoadControls look
  // theirs up in the catalog by class name.
  RegisterInventoryDialogs();
  RegisterWindowClass("TGoodsDispatchedNoteWnd", [] { return new TGoodsDispatchedNoteWnd(); });
}

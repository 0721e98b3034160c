// The goods dispatched note window.
#include "features/inventory/windows/goods_dispatched_note_wnd.h"

#include "core/base/settings.h"
#include "core/base/text_lookup.h"
#include "core/base/wait_cursor.h"
#include "core/data/customer.h"
#include "core/data/document_kinds.h"
#include "core/data/goods_notes.h"
#include "core/data/product.h"
#include "core/markup/document_markup.h"
#include "features/customers/windows/customer_frame.h"
#include "features/documents/rules/document_service.h"
#include "features/documents/windows/document_form_groups.h"
#include "features/documents/windows/issuer_frame.h"
#include "features/documents/windows/serial_no_frame.h"
#include "features/inventory/windows/inventory_dialogs.h"
#include "features/inventory/windows/inventory_frames.h"
#include "features/inventory/windows/inventory_note_form.h"
#include "features/invoices/rules/document_window_rules.h"
#include "features/invoices/rules/regular_invoice_rules.h"
#include "features/invoices/windows/items/products_grid_frame.h"
#include "ui/kit/app_services.h"
#include "ui/kit/calendar_wnd.h"
#include "ui/kit/control_events.h"
#include "ui/kit/date_frames.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/window_catalog.h"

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
using namespace tvx::docshared;

namespace {

// Edits one dispatched note through a table of controls and a goods grid. LoadControls takes the
// base window's EditedObject as FNote and fills the controls; Validate goes the other way and
// writes them into the note. Commands that work on the goods or draw a document run Validate
// first, then refresh the window. FNote is null before a load and after ReleaseObject, so the
// commands test it. FInvoiced is a remembered answer, worked out again on a load, a kind switch
// and a successful draw.
constexpr TGoodsNoteKind kNoteKind{kDispatchedNoteSection, "GoodsDispatchedNoteWnd", dkGoodsDispatchedNote,
                                   &DispatchedKindOfItem, &ItemOfDispatchedKind};

// The window's table: the document (kind, date, number, corrected note, advanced options) at the
// left, the issuer and the recipient beside it, the goods below.
const std::vector<TFormGroup>& NoteForm() {
  using W = TGoodsDispatchedNoteWnd;
  // The table is built on the first call and shared by later windows, so it holds member pointers
  // and no window's own data.
  static const std::vector<TFormGroup> groups =
      W::NoteGroups(&kNoteKindConverter<&DispatchedKindOfItem, &ItemOfDispatchedKind>,
                    {TRuleEffect::Show, &IsNoteCorrection<dkGoodsDispatchedNoteCorrection>},
                    RecipientGroupOf<W>("GBRecipient", "RecipientFrame", {W::UndefinedRecipientRow()}),
                    {Into<&W::ProductsGridFrame>, "ProductsGridFrame", nullptr, nullptr});
  return groups;
}

// The open windows a note is shown from when it belongs to a sale document.
bool IsSaleContextWindow(const QWidget* widget) {
  // The walk starts at the widget itself and climbs its parents, so focus on a control deep inside
  // one of these windows counts too. A null widget gives false.
  for (; widget; widget = widget->parentWidget()) {
    const QString name = widget->objectName();
    if (name == QLatin1String("InvoicesListWnd") || name == QLatin1String("FiscalReceiptWnd") ||
        name == QLatin1String("FiscalReceiptsListWnd"))
      return true;
  }
  return false;
}

} // namespace

TGoodsDispatchedNoteWnd::TGoodsDispatchedNoteWnd(QWidget* owner) : TInventoryDocumentBaseWnd(owner, kNoteKind) {
  // The window is tied to its design first, since the controls and menu texts below are looked up
  // by name for this window.
  SetFormDesign(this, "GoodsDispatchedNoteWnd");
  ObjectType = otGoodsDispatchedNote;

  BVerifyAvailability = MakeButton(this, ButtonPanel, "BVerifyAvailability", mrNone);
  BAccept = MakeButton(this, ButtonPanel, "BAccept", mrNone);
  BDrawInvoice = MakeButton(this, ButtonPanel, "BDrawInvoice", mrNone);
  // Positions 0, 1 and 2 put these buttons ahead of those the panel already holds, in this order.
  ButtonLayout()->insertWidget(0, BVerifyAvailability);
  ButtonLayout()->insertWidget(1, BAccept);
  ButtonLayout()->insertWidget(2, BDrawInvoice);
  DrawInvoiceMenu = MakeControl<QMenu>(this, "DrawInvoiceMenu");
  const auto item = [this](const char* name) {
    QAction* action = DrawInvoiceMenu->addAction(DesignText(this, name));
    // The design key doubles as the object name, so an action can be found by the same name as its
    // text.
    action->setObjectName(QString::fromLatin1(name));
    return action;
  };
  popDrawVAT = item("popDrawVAT");
  popDrawMP = item("popDrawMP");
  popDrawMargin = item("popDrawMargin");
  popDrawReceipt = item("popDrawReceipt");
  DrawInvoiceMenu->addSeparator()->setObjectName(QStringLiteral("N1"));
  popDrawFiscalReceipt = item("popDrawFiscalReceipt");

  // This call has to come before the lines below: the table's rows fill RecipientFrame and
  // ProductsGridFrame, which are null until then.
  BuildNoteTable(NoteForm(), RecipientFrame);
  RecipientFrame->OnCustomerPicked = [this](TCustomerFrame*) { RecipientChanged(); };
  ProductsGridFrame->SetPrompter(&FPrompter);

  OnClick(BVerifyAvailability, TCommandKind::Acts, [this] { Guarded([this] { VerifyAvailability(); }); });
  OnClick(BDrawInvoice, TCommandKind::Acts, [this] { PopupAtControl(BDrawInvoice, DrawInvoiceMenu); });
  const std::pair<QAction*, TDocumentKind> draws[] = {{popDrawVAT, dkVatInvoice},
                                                      {popDrawMP, dkVatInvoiceMP},
                                                      {popDrawMargin, dkMarginInvoice},
                                                      {popDrawReceipt, dkReceipt}};
  for (const auto& [action, kind] : draws) {
    // Before C++20 a lambda cannot capture a structured binding, hence the plain copy. It is
    // captured by value, so each action keeps its own kind after the loop.
    const TDocumentKind drawn = kind;
    OnClick(action, TCommandKind::Outputs, [this, drawn] { Guarded([this, drawn] { DrawSaleDocument(drawn); }); });
  }
  OnClick(popDrawFiscalReceipt, TCommandKind::Outputs, [this] { Guarded([this] { DrawFiscalReceipt(); }); });
  SetClientSize(980, 620);
}

TGoodsDispatchedNoteWnd::~TGoodsDispatchedNoteWnd() {
  // The grid lets go of the note's records while this window's members still exist. The test
  // covers a grid that was not built.
  if (ProductsGridFrame) ProductsGridFrame->SetObjectList(nullptr);
}

TGoodsDispatchedNoteAdvancedWnd& TGoodsDispatchedNoteWnd::Advanced() {
  return CatalogWindowOrOwn(AdvancedWnd, "TGoodsDispatchedNoteAdvancedWnd", this);
}

void TGoodsDispatchedNoteWnd::RecipientChanged() { ProductsGridFrame->RefreshDiscountCells(); }

void TGoodsDispatchedNoteWnd::ReleaseObject() {
  // The base releases first, then the pointers into the note are dropped. The reload with a null
  // list clears rows that would otherwise still show the released goods.
  TInventoryDocumentBaseWnd::ReleaseObject();
  FNote = nullptr;
  FInventoryDocument = nullptr;
  ProductsGridFrame->SetObjectList(nullptr);
  ProductsGridFrame->Reload();
}

void TGoodsDispatchedNoteWnd::LoadControls(bool fresh) {
  // An object of another type gives null, and the method returns before it touches the controls.
  FNote = dynamic_cast<TGoodsDispatchedNote*>(EditedObject);
  FInventoryDocument = FNote;
  if (!FNote || !FNote->Data()) return;
  // This is needed before UpdateInterface, which uses it to decide whether a sale document can be
  // drawn.
  FInvoiced = NoteInvoiced(*FNote);
  LoadNoteTable(fresh);
  ProductsGridFrame->SetObjectList(FNote->Records());
  // The goods are refreshed before the reload so that the rows show the new values. A reload that
  // is not fresh, as after picking a corrected note, skips this and leaves the dialogs as they
  // are.
  if (fresh) RefreshGoodsInfo(*FNote);
  ProductsGridFrame->Reload();
  if (fresh) ResetNoteDialogs();
  UpdateInterface();
}

bool TGoodsDispatchedNoteWnd::OpenedFromSaleContext() const {
  // The transient parent is a native window, so it is matched against the handles of the top-level
  // widgets. Without a handle or a match, the focused widget decides.
  if (const QWindow* handle = windowHandle(); handle && handle->transientParent())
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->windowHandle() == handle->transientParent() && IsSaleContextWindow(top)) return true;
  return IsSaleContextWindow(QApplication::focusWidget());
}

void TGoodsDispatchedNoteWnd::UpdateInterface() {
  if (!FNote || !FNote->Data()) return;
  const bool accepted = FNote->IsAccepted();
  const TDocumentKind kind = DocumentKindOf(FNote->Data()->DocumentType.Value());
  const bool undefined = FNote->Data()->UndefinedRecipient.Value();
  RecipientFrame->SetHasReceiverAndPayer(DocumentKindHasReceiverAndPayer(kind));
  // A note marked as having an undefined recipient locks the whole frame, whatever it holds.
  RecipientFrame->SetEnabled(!undefined);
  BVerifyAvailability->setEnabled(!accepted);
  BDrawInvoice->setEnabled(!FInvoiced && !OpenedFromSaleContext());
  popDrawFiscalReceipt->setEnabled(AppServices().HasDocumentWindow(dkFiscalReceipt));
  UpdateNoteHeader(accepted);
  ProductsGridFrame->UpdateInterface();
}

void TGoodsDispatchedNoteWnd::KindChosen() {
  if (!FNote) return;
  // The note is switched before the number frame is told, so the frame works with the new kind;
  // the returned CompareKind tells it which kind to compare with.
  const TKindSwitch change = SwitchDispatchedKind(*FNote, GetSelectedKind(), FLoadedKind);
  SerialNoFrame->DocumentChanged(*FNote, change.CompareKind, tvx::docshared::TSerialNoEvent::Kind);
  FInvoiced = NoteInvoiced(*FNote);
  if (change.ClearCorrected) CorrectedDocumentFrame->SetText("");
  UpdateInterface();
}

bool TGoodsDispatchedNoteWnd::Validate(bool verbose) {
  if (!FNote || !FNote->Data()) return false;
  // An open cell editor is committed first, as its text is not yet in the row. If it refuses,
  // nothing has been stored.
  if (!ProductsGridFrame->CommitEdit(/*saving=*/true)) return false;
  FTable.Store(*FNote);
  ClearUndefinedRecipient(*FNote);
  ProductsGridFrame->StoreAllItems(verbose);
  // The check reads the note and not the controls, so it runs after the table and the grid rows
  // have been stored.
  return CheckDispatchedNote(FEditor, *FNote, verbose);
}

bool TGoodsDispatchedNoteWnd::ValidateObject(bool verbose) { return Validate(verbose); }

void TGoodsDispatchedNoteWnd::VerifyAvailability() {
  if (!FNote) return;
  // The result is ignored on purpose: the call is made to bring the note up to date, and an
  // incomplete note can still be checked for stock.
  Validate(false);
  switch (CheckDispatchAvailability(*FNote)) {
  // With no stock-managed goods the method ends here; the other two results go on to reload the
  // grid from the checked lines.
  case TAvailability::NoStockManaged: FPrompter.Information(kDispatchedNoteSection, "NoStockManagedProducts"); return;
  case TAvailability::Available: FPrompter.Information(kDispatchedNoteSection, "AvailabilityCheckOk"); break;
  case TAvailability::Cut: FPrompter.Warning(kDispatchedNoteSection, "AvailabilityCheckFailed"); break;
  }
  ProductsGridFrame->Reload();
}

bool TGoodsDispatchedNoteWnd::CheckBeforeAccept() {
  if (!FNote) return false;
  Validate(false);
  // Only Cut blocks the acceptance. A note without stock-managed goods passes, without the message
  // VerifyAvailability gives.
  const bool available = CheckDispatchAvailability(*FNote) != TAvailability::Cut;
  if (!available) FPrompter.Warning(kDispatchedNoteSection, "OnAcceptAvailabilityCheckFailed");
  ProductsGridFrame->Reload();
  return available;
}

void TGoodsDispatchedNoteWnd::AcceptNote() {
  Accept(TStockDirection::Out);
  ProductsGridFrame->Reload();
  UpdateInterface();
}

void TGoodsDispatchedNoteWnd::CorrectedDocumentPicked() {
  if (!FNote) return;
  // The note takes what was typed first: the correction keeps what it does not replace.
  Validate(/*verbose=*/false);
  // If no correction was made, the controls stay as they are.
  if (!CorrectFromPicked(*FNote, *CorrectedDocumentFrame, dkGoodsDispatchedNote)) return;
  // The scope object must outlive LoadControls: it marks the reload as caused by a picked source
  // for the number frame.
  const TSerialNoFrame::TReloadScope picked(SerialNoFrame, tvx::docshared::TSerialNoEvent::Source);
  LoadControls(/*fresh=*/false);
}

void TGoodsDispatchedNoteWnd::ShowAdvanced() {
  if (!FNote || !FNote->Data() || !FNote->NoteData()) return;
  Validate(false);
  // The dialog edits the note itself, so the old currency and mode are read before it opens;
  // afterwards they could not be compared.
  const uint32_t currency = FNote->Data()->BaseCurrency.Value();
  const TCalcMode mode = CalcModeOf(FNote->NoteData()->CalcMode.Value());
  if (!EditInDialog(Advanced(), FNote, this)) return;
  const TCalcMode newMode = CalcModeOf(FNote->NoteData()->CalcMode.Value());
  if (newMode != mode) {
    // Mixed mode leaves each line its own base. Otherwise all lines get one: icmFromNet gives
    // pcbNet, the remaining mode pcbGross. A currency change alone needs only the summary.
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
  // The qualified name is required: inside the class the bare name finds this method and not the
  // free function.
  const bool drawn = tvx::inventory::DrawSaleDocument(
      FEditor, *FNote, kind, KitNow, [this](bool verbose) { return Validate(verbose); },
      [this] { AutoSaveCustomerAndProducts(); });
  // A nonzero id means the note has been stored, and the window takes it even if no document was
  // drawn, so that it goes on with the stored note.
  if (FNote->Id() != 0) ObjectId = static_cast<int32_t>(FNote->Id());
  if (drawn) FInvoiced = NoteInvoiced(*FNote);
  UpdateInterface();
}

void TGoodsDispatchedNoteWnd::DrawFiscalReceipt() {
  if (!FNote) return;
  const bool drawn = tvx::inventory::DrawFiscalReceipt(
      FEditor, *FNote, [this](bool verbose) { return Validate(verbose); }, [this] { AutoSaveCustomerAndProducts(); });
  // As with the sale documents, the id is taken before the outcome is looked at.
  if (FNote->Id() != 0) ObjectId = static_cast<int32_t>(FNote->Id());
  if (drawn) FInvoiced = NoteInvoiced(*FNote);
  UpdateInterface();
}

void TGoodsDispatchedNoteWnd::AutoSaveCustomerAndProducts() {
  // The message follows only when the helper returns true; with no note loaded nothing is saved or
  // shown.
  if (FNote && AutoSaveDispatchedNoteDictionaries(*FNote, &tvx::invoicewindows::ProductDictionaryColumns))
    tvx::invoicewindows::TellDictionaryProductsLeftOut(Prompter());
}

void TGoodsDispatchedNoteWnd::MakeNoteScript(std::vector<std::string>& lines,
                                             const tvx::print::TNoteCopiesChoice& copies) {
  if (!FNote) return;
  tvx::print::MakeGoodsDispatchedNoteMarkup(*FNote, copies, Settings().GoodsDispatchedNoteTemplate(), lines);
}

bool TGoodsDispatchedNoteWnd::GoodsEdited() const { return ProductsGridFrame->IsCellEditorFocused(); }

void TGoodsDispatchedNoteWnd::ArrangeGoods() { ProductsGridFrame->ArrangeList(); }

TInventoryAdvancedWndBase& TGoodsDispatchedNoteWnd::NoteAdvanced() { return Advanced(); }

void RegisterGoodsDispatchedNoteWnd() {
  // The dialogs are registered together with the window, so a caller needs just this one call.
  RegisterInventoryDialogs();
  RegisterWindowClass("TGoodsDispatchedNoteWnd", [] { return new TGoodsDispatchedNoteWnd(); });
}

// The goods received note window.
#include "features/inventory/windows/goods_received_note_wnd.h"

#include "core/base/settings.h"
#include "core/base/text_lookup.h"
#include "core/data/customer.h"
#include "core/data/document_kinds.h"
#include "core/data/goods_notes.h"
#include "core/markup/document_markup.h"
#include "features/customers/windows/customer_frame.h"
#include "features/documents/rules/document_service.h"
#include "features/documents/windows/document_form_groups.h"
#include "features/documents/windows/issuer_frame.h"
#include "features/documents/windows/serial_no_frame.h"
#include "features/inventory/windows/goods_received_note_records_frame.h"
#include "features/inventory/windows/inventory_dialogs.h"
#include "features/inventory/windows/inventory_frames.h"
#include "features/inventory/windows/inventory_note_form.h"
#include "ui/kit/date_frames.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/window_catalog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <cmath>

using namespace Qmdataspace;
using namespace tvx::kit;
using namespace tvx::inventory;
using namespace tvx::docshared;

namespace {

// Ties one edited note to the form's table and the goods list. LoadControls fills both from the
// note, and ValidateObject stores them back before checking it, so actions that need the current
// input go through ValidateObject first. The note is only borrowed: FNote is null from
// ReleaseObject until the next LoadControls, and the methods that read it test it first. After a
// load, a change of kind or an acceptance, UpdateInterface brings the controls into line with the
// note's state.
constexpr TGoodsNoteKind kReceivedNoteKind{kReceivedNoteSection, "GoodsReceivedNoteWnd", dkGoodsReceivedNote,
                                           &ReceivedKindOfItem, &ItemOfReceivedKind};

// The window's table: the document (kind, date, number, corrected note, advanced options) at the
// left, the issuer and the supplier beside it, the goods below.
const std::vector<TFormGroup>& ReceivedNoteForm() {
  using W = TGoodsReceivedNoteWnd;
  // Built once and shared by every window of this class. That works because the rows name members
  // of the class, not the widgets of one window.
  static const std::vector<TFormGroup> groups =
      W::NoteGroups(&kNoteKindConverter<&ReceivedKindOfItem, &ItemOfReceivedKind>,
                    {TRuleEffect::Show, &IsNoteCorrection<dkGoodsReceivedNoteCorrection>},
                    RecipientGroupOf<W, &W::GBSupplier, &W::SupplierFrame>("GBSupplier", "SupplierFrame",
                                                                           {W::UndefinedRecipientRow()}),
                    {Into<&W::RecordsFrame>, "RecordsFrame", nullptr, nullptr});
  return groups;
}

} // namespace

TGoodsReceivedNoteWnd::TGoodsReceivedNoteWnd(QWidget* owner) : TInventoryDocumentBaseWnd(owner, kReceivedNoteKind) {
  SetFormDesign(this, "GoodsReceivedNoteWnd");
  ObjectType = otGoodsReceivedNote;
  // With mrNone the button does not close the window, so the accepted note stays in view.
  BAccept = MakeButton(this, ButtonPanel, "BAccept", mrNone);
  ButtonLayout()->insertWidget(0, BAccept);

  BuildNoteTable(ReceivedNoteForm(), SupplierFrame);
  // Possible only now, as building the table creates the frame. The frame keeps the pointer to
  // this member, so its questions go wherever the window's go.
  RecordsFrame->SetPrompter(&FPrompter);
  SetClientSize(900, 600);
}

TGoodsReceivedNoteWnd::~TGoodsReceivedNoteWnd() {
  // The frame only borrows the note's list. It lets go of it here because, as a child widget, it
  // is destroyed after this body has run.
  if (RecordsFrame) RecordsFrame->SetObjectList(nullptr);
}

TGoodsReceivedNoteAdvancedWnd& TGoodsReceivedNoteWnd::Advanced() {
  return CatalogWindowOrOwn(AdvancedWnd, "TGoodsReceivedNoteAdvancedWnd", this);
}

void TGoodsReceivedNoteWnd::ReleaseObject() {
  TInventoryDocumentBaseWnd::ReleaseObject();
  FNote = nullptr;
  FInventoryDocument = nullptr;
  // The list is taken away before the reload, so the reload empties the rows and does not read
  // records of the released note.
  RecordsFrame->SetObjectList(nullptr);
  RecordsFrame->Reload();
}

// With `fresh` false the same note is shown again, for example after a correction was picked; the
// goods are then not looked up again and the note's dialogs are not reset.
void TGoodsReceivedNoteWnd::LoadControls(bool fresh) {
  FNote = dynamic_cast<TGoodsReceivedNote*>(EditedObject);
  FInventoryDocument = FNote;
  if (!FNote || !FNote->Data()) return;
  LoadNoteTable(fresh);
  RecordsFrame->SetObjectList(FNote->Records());
  // Done before the reload below, so that the rows are filled from the refreshed lines.
  if (fresh) RefreshGoodsInfo(*FNote);
  RecordsFrame->Reload();
  if (fresh) ResetNoteDialogs();
  UpdateInterface();
}

void TGoodsReceivedNoteWnd::UpdateInterface() {
  if (!FNote || !FNote->Data()) return;
  // A note with an undefined recipient takes no supplier, so the supplier's fields are locked.
  SupplierFrame->SetEnabled(!FNote->Data()->UndefinedRecipient.Value());
  UpdateNoteHeader(FNote->IsAccepted());
  RecordsFrame->UpdateButtons();
}

void TGoodsReceivedNoteWnd::KindChosen() {
  if (!FNote) return;
  // The note is switched first: the serial number and the quantity column below then work from its
  // new kind, and the result tells whether the corrected note's number has to be emptied.
  const TKindSwitch change = SwitchReceivedKind(*FNote, GetSelectedKind(), FLoadedKind);
  SerialNoFrame->DocumentChanged(*FNote, change.CompareKind, tvx::docshared::TSerialNoEvent::Kind);
  if (change.ClearCorrected) CorrectedDocumentFrame->SetText("");
  RecordsFrame->UpdateQuantityKind();
  UpdateInterface();
}

// Stores even when the check then fails, so the note holds the input in either case.
// CorrectedDocumentPicked and ShowAdvanced call it for the storing alone and ignore the result.
bool TGoodsReceivedNoteWnd::ValidateObject(bool verbose) {
  if (!FNote || !FNote->Data()) return false;
  FTable.Store(*FNote);
  // Has to follow the store, which would otherwise put the supplier's fields back into the note.
  ClearUndefinedSupplier(*FNote);
  RecordsFrame->StoreAllItems(verbose);
  return CheckReceivedNote(FEditor, *FNote, verbose);
}

void TGoodsReceivedNoteWnd::AcceptNote() {
  Accept(TStockDirection::In);
  // The rows are filled again because an accepted note's cells are read-only.
  RecordsFrame->ReloadAfterAccept();
  UpdateInterface();
}

void TGoodsReceivedNoteWnd::CorrectedDocumentPicked() {
  if (!FNote) return;
  // The note takes what was typed first: the correction keeps what it does not replace.
  ValidateObject(/*verbose=*/false);
  // When the picked document is not taken, for instance a dispatched note, the controls stay as
  // they are.
  if (!CorrectFromPicked(*FNote, *CorrectedDocumentFrame, dkGoodsReceivedNote)) return;
  // A named object, so that it lasts until the end of the method and covers LoadControls; a
  // temporary would be gone before the reload.
  const TSerialNoFrame::TReloadScope picked(SerialNoFrame, tvx::docshared::TSerialNoEvent::Source);
  LoadControls(/*fresh=*/false);
}

void TGoodsReceivedNoteWnd::ShowAdvanced() {
  if (!FNote) return;
  // The dialog edits the same note, so what was typed in the window is stored first.
  ValidateObject(false);
  EditInDialog(Advanced(), FNote, this);
}

void TGoodsReceivedNoteWnd::AutoSaveCustomerAndProducts() {
  if (FNote) AutoSaveReceivedNoteSupplier(*FNote);
}

void TGoodsReceivedNoteWnd::MakeNoteScript(std::vector<std::string>& lines,
                                           const tvx::print::TNoteCopiesChoice& copies) {
  if (!FNote) return;
  tvx::print::MakeGoodsReceivedNoteMarkup(*FNote, copies, Settings().GoodsReceivedNoteTemplate(), lines);
}

bool TGoodsReceivedNoteWnd::GoodsEdited() const { return RecordsFrame->IsEditing(); }

void TGoodsReceivedNoteWnd::ArrangeGoods() { RecordsFrame->ArrangeList(); }

TInventoryAdvancedWndBase& TGoodsReceivedNoteWnd::NoteAdvanced() { return Advanced(); }

// Has to run before the catalog is asked for the window by this name; the window is then created
// without an owner.
void RegisterGoodsReceivedNoteWnd() {
  RegisterWindowClass("TGoodsReceivedNoteWnd", [] { return new TGoodsReceivedNoteWnd(); });
}

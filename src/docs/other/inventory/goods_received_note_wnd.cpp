// The goods received note window.
#include "docs/other/inventory/goods_received_note_wnd.h"

#include "base/settings.h"
#include "base/text_lookup.h"
#include "data/customer.h"
#include "data/document_kinds.h"
#include "data/goods_notes.h"
#include "docs/invoices/base/document_form_wnd.h"
#include "docs/invoices/base/invoice_document_service.h"
#include "docs/invoices/frames/issuer_frame.h"
#include "docs/invoices/frames/serial_no_frame.h"
#include "docs/other/inventory/goods_received_note_records_frame.h"
#include "docs/other/inventory/inventory_dialogs.h"
#include "docs/other/inventory/inventory_frames.h"
#include "docs/other/inventory/inventory_note_form.h"
#include "gui/kit/core/date_frames.h"
#include "gui/kit/core/form_builder.h"
#include "gui/kit/core/popup_parent.h"
#include "gui/kit/core/window_catalog.h"
#include "masterdata/customers/customer_frame.h"
#include "print/generators/goods_note_script.h"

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

namespace {

// Runs the edit window of a goods received note. A table ties the controls to the document's
// values: LoadControls fills them from the note held in FNote, ValidateObject stores them back and
// checks the note, and UpdateInterface sets titles and enabled states from the document. User
// actions change the note first and then call UpdateInterface or reload, so the document stays the
// one source of the window's state. The goods live in RecordsFrame, which works directly on the
// note's record list and is detached from it before the window goes.
constexpr uint8_t kDocumentParty = 0;

using W = TGoodsReceivedNoteWnd;
using tvx::invoicebase::kDateConverter;
using tvx::invoicebase::kIssuerConverter;
using tvx::invoicebase::kNumberConverter;
using tvx::invoicebase::kPurchaserConverter;

// The window's table: the document (kind, date, number, corrected note, advanced options) at the
// left, the issuer and the supplier beside it, the goods below.
const std::vector<TFormGroup>& NoteForm() {
  // Built once, on the first call, and shared by later ones. The supplier uses the purchaser
  // converter, so it is stored where a sale document keeps its purchaser. The Show rule ties the
  // corrected document row to the correction kind and is evaluated again by ApplyRules.
  static const std::vector<TFormGroup> groups{
      {Into<&W::GBDocument>,
       "GBDocument",
       "GBDocument",
       TGroupPlace::Top,
       2,
       {{Into<&W::CBType>, "CBType", Into<&W::LType>, "LType", 0,
         &kNoteKindConverter<&ReceivedKindOfItem, &ItemOfReceivedKind>},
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
         {TRuleEffect::Show, &IsNoteCorrection<dkGoodsReceivedNoteCorrection>}},
        {Into<&W::BAdvanced>, "BAdvanced", nullptr, "BAdvanced"}}},
      {Into<&W::GBIssuer>,
       "GBIssuer",
       "GBIssuer",
       TGroupPlace::Top,
       3,
       {{Into<&W::IssuerFrame>, "IssuerFrame", nullptr, nullptr, 0, &kIssuerConverter}}},
      {Into<&W::GBSupplier>,
       "GBSupplier",
       "GBSupplier",
       TGroupPlace::Top,
       3,
       {{Into<&W::SupplierFrame>, "SupplierFrame", nullptr, nullptr, 0, &kPurchaserConverter},
        {Into<&W::CBUndefinedRecipient>, "CBUndefinedRecipient", nullptr, "CBUndefinedRecipient",
         BASICDOCUMENTDATA_UNDEFINED_RECIPIENT, &kCheckConverter}}},
      {Into<&W::GBItems>,
       "GBItems",
       "GBItems",
       TGroupPlace::Body,
       1,
       {{Into<&W::RecordsFrame>, "RecordsFrame", nullptr, nullptr}}},
  };
  return groups;
}

} // namespace

TGoodsReceivedNoteWnd::TGoodsReceivedNoteWnd(QWidget* owner) : TInventoryDocumentBaseWnd(owner, kReceivedNoteSection) {
  SetFormDesign(this, "GoodsReceivedNoteWnd", QStringLiteral("PZ / Korekta PZ"));
  ObjectType = otGoodsReceivedNote;
  BAccept = MakeButton(this, ButtonPanel, "BAccept", DesignText(this, "BAccept"), mrNone);
  ButtonLayout()->insertWidget(0, BAccept);

  // Creates the table's controls and fills their member pointers, which are null before this call;
  // the setup below depends on it.
  FTable.Build(*this, NoteForm(), ButtonPanel);
  FillNoteKindItems(*CBType, DesignText(this, "CBType"));
  SupplierFrame->SetMode(kDocumentParty);
  IssueDateFrame->OnChange = [this](TTDateFrame*) { IssueDateChanged(); };
  CorrectedDocumentFrame->FSearchKind = dkGoodsReceivedNote;
  CorrectedDocumentFrame->FOnDocumentPicked = [this](TInventoryCorrectedDocumentFrame*) {
    Guarded([this] { CorrectedDocumentPicked(); });
  };
  RecordsFrame->SetPrompter(&FPrompter);

  connect(CBType, &QComboBox::activated, this, [this](int) { Guarded([this] { KindChosen(); }); });
  // The flag goes straight into the document, since UpdateInterface reads it from there to lock
  // the supplier. Loading the box does not trigger this, because Qt does not emit clicked for
  // setChecked.
  connect(CBUndefinedRecipient, &QCheckBox::clicked, this, [this] {
    if (FNote && FNote->Data()) FNote->Data()->UndefinedRecipient.SetValue(CBUndefinedRecipient->isChecked());
    UpdateInterface();
  });
  connect(BAdvanced, &QPushButton::clicked, this, [this] { Guarded([this] { ShowAdvanced(); }); });
  connect(BAccept, &QPushButton::clicked, this, [this] { Guarded([this] { AcceptNote(); }); });
  SetClientSize(900, 600);
}

// Runs before Qt deletes the child widgets, so the frame lets go of the note's records while it is
// still alive.
TGoodsReceivedNoteWnd::~TGoodsReceivedNoteWnd() {
  if (RecordsFrame) RecordsFrame->SetObjectList(nullptr);
}

// Uses the pointer if one is set, then the window catalog, and creates a dialog owned by this
// window only when both give nothing. The found dialog is kept, so the headers reset in
// LoadControls are those read in MakeDocumentScript.
TGoodsReceivedNoteAdvancedWnd& TGoodsReceivedNoteWnd::Advanced() {
  if (!AdvancedWnd) AdvancedWnd = CatalogWindowAs<TGoodsReceivedNoteAdvancedWnd>("TGoodsReceivedNoteAdvancedWnd");
  if (!AdvancedWnd) AdvancedWnd = new TGoodsReceivedNoteAdvancedWnd(this);
  return *AdvancedWnd;
}

// Replaces the design texts set in the constructor with those of the language section, then lets
// UpdateInterface set the title if a note is already loaded.
void TGoodsReceivedNoteWnd::OnShellLoaded() {
  TInventoryDocumentBaseWnd::OnShellLoaded();
  BaseCaption = QString::fromStdString(GTL_LngStr(kReceivedNoteSection, "GoodsReceivedNoteWnd"));
  FillNoteKindItems(*CBType, QString::fromStdString(GTL_LngStr(kReceivedNoteSection, "CBType")));
  UpdateInterface();
}

TDocumentKind TGoodsReceivedNoteWnd::GetSelectedKind() const { return ReceivedKindOfItem(CBType->currentIndex()); }

// The blocker keeps the combo silent while code sets the item. This only moves the selection; the
// note's kind changes through KindChosen.
void TGoodsReceivedNoteWnd::SetSelectedKind(TDocumentKind kind) {
  const QSignalBlocker quiet(CBType);
  CBType->setCurrentIndex(ItemOfReceivedKind(kind));
}

// Stores whole days only, so 45000.75 becomes 45000. The number frame is loaded after the date is
// in the document, and the date frame then shows the stored value.
void TGoodsReceivedNoteWnd::IssueDateChanged() {
  if (!FNote || !FNote->Data()) return;
  FNote->Data()->DateOfIssue.SetValue(std::floor(IssueDateFrame->Date()));
  SerialNoFrame->LoadFromDocument(*FNote, dkNone);
  IssueDateFrame->SetDate(FNote->Data()->DateOfIssue.Value());
}

void TGoodsReceivedNoteWnd::LoadControls(bool fresh) {
  // An absent object or one of another type gives null, and both pointers are cleared together
  // before the return.
  FNote = dynamic_cast<TGoodsReceivedNote*>(EditedObject);
  FInventoryDocument = FNote;
  if (!FNote || !FNote->Data()) return;
  // The opening kind is kept through reloads that are not fresh, because SwitchReceivedKind needs
  // it to compare with the kind the user picks.
  if (fresh) FLoadedKind = DocumentKindOf(FNote->Data()->DocumentType.Value());
  FTable.Load(*FNote);
  RecordsFrame->SetObjectList(FNote->Records());
  // Refreshed before Reload so the list shows current values, and only for a freshly opened note.
  // CorrectedDocumentPicked, which reloads with fresh false, does its own refresh.
  if (fresh && FNote->Records()) {
    FNote->Records()->RefreshStockInfo();
    FNote->Records()->RefreshFiscalInfo(false);
  }
  RecordsFrame->Reload();
  if (fresh) {
    if (auto* remarks = CatalogWindowAs<TInventoryRemarksWnd>("TInventoryRemarksWnd")) remarks->LoadDictionary();
    Advanced().ResetHeaders();
  }
  UpdateInterface();
}

// Reads everything from the note, so it can be called after any change. Acceptance locks the
// accept button, the kind and the search for a corrected note, while the supplier depends on the
// undefined flag alone.
void TGoodsReceivedNoteWnd::UpdateInterface() {
  if (!FNote || !FNote->Data()) return;
  const bool accepted = FNote->IsAccepted();
  setWindowTitle(QString::fromStdString(GTL_LngStr(kReceivedNoteSection, accepted ? "CaptionAccepted" : "Caption")));
  SupplierFrame->SetEnabled(!FNote->Data()->UndefinedRecipient.Value());
  BAccept->setEnabled(!accepted);
  CBType->setEnabled(!accepted);
  FTable.ApplyRules(*FNote);
  CorrectedDocumentFrame->SetSearchEnabled(!accepted);
  RecordsFrame->UpdateButtons();
}

// The switch changes the note and returns what to follow up: the kind for the number frame to
// compare with, and whether to empty the corrected document's text. UpdateInterface comes last so
// that the row's visibility follows the new kind.
void TGoodsReceivedNoteWnd::KindChosen() {
  if (!FNote) return;
  const TKindSwitch change = SwitchReceivedKind(*FNote, GetSelectedKind(), FLoadedKind);
  SerialNoFrame->LoadFromDocument(*FNote, change.CompareKind);
  if (change.ClearCorrected) CorrectedDocumentFrame->SetText("");
  UpdateInterface();
}

// Stores the controls first, then clears an undefined supplier, so that clearing works on what was
// just stored and is not overwritten by it. The goods follow, and the check sees the complete
// note. ShowAdvanced passes false and ignores the result, using this only to bring the note up to
// date.
bool TGoodsReceivedNoteWnd::ValidateObject(bool verbose) {
  if (!FNote || !FNote->Data()) return false;
  FTable.Store(*FNote);
  ClearUndefinedSupplier(*FNote);
  RecordsFrame->StoreAllItems(verbose);
  return CheckReceivedNote(FEditor, *FNote, verbose);
}

// In is the direction in which this note moves stock. The list is reloaded and the buttons are set
// again from the note's accepted state afterwards.
void TGoodsReceivedNoteWnd::AcceptNote() {
  Accept(TStockDirection::In);
  RecordsFrame->ReloadAfterAccept();
  UpdateInterface();
}

// A picked document of any other kind is ignored. The source is a local copy loaded only to build
// the correction, and a false result from MakeCorrection leaves the window untouched.
void TGoodsReceivedNoteWnd::CorrectedDocumentPicked() {
  if (!FNote || CorrectedDocumentFrame->FPickedKind != dkGoodsReceivedNote) return;
  TGoodsReceivedNote source;
  tvx::invoicebase::InvoiceDocumentService().Load(source, CorrectedDocumentFrame->FPickedId, /*forEditing=*/false);
  if (!FNote->MakeCorrection(source)) return;
  if (FNote->Records()) {
    FNote->Records()->RefreshStockInfo();
    FNote->Records()->RefreshFiscalInfo(false);
  }
  // Not fresh, so the opening kind and the dialog's headers survive the reload.
  LoadControls(/*fresh=*/false);
}

void TGoodsReceivedNoteWnd::ShowAdvanced() {
  if (!FNote) return;
  ValidateObject(false);
  TGoodsReceivedNoteAdvancedWnd& advanced = Advanced();
  advanced.FDocument = FNote;
  advanced.LoadFromDocument();
  int result = mrCancel;
  {
    // The block ends the popup parenting before the result is handled.
    TPopupParent popup(&advanced, this);
    result = advanced.ShowModal();
  }
  // Anything but OK leaves the note as it was. The dialog's document pointer is cleared in both
  // cases, since the dialog is kept and may outlast this note.
  if (result == mrOk) advanced.StoreToDocument();
  advanced.FDocument = nullptr;
}

void TGoodsReceivedNoteWnd::AutoSaveCustomerAndProducts() {
  if (FNote) AutoSaveReceivedNoteSupplier(*FNote);
}

void TGoodsReceivedNoteWnd::MakeDocumentScript(std::vector<std::string>& lines) {
  if (!FNote) return;
  TGoodsReceivedNoteScript script;
  script.Document = FNote;
  const uint32_t copies = Advanced().GetHeaders();
  // A value of 0 becomes original and copy; other values pass through, so 3 stays 3.
  script.CopiesMode = copies == 0 ? ncOriginalAndCopy : static_cast<int32_t>(copies);
  script.SetTemplate(&Settings().GoodsReceivedNoteTemplate());
  script.Make(lines);
}

void TGoodsReceivedNoteWnd::keyPressEvent(QKeyEvent* event) {
  // Esc in the goods list ends the cell's edit; the window stays open.
  if (event->key() == Qt::Key_Escape && RecordsFrame->IsEditing()) {
    event->accept();
    return;
  }
  TInventoryDocumentBaseWnd::keyPressEvent(event);
}

// Arranges the list after the base has handled the event, and gives the number frame the focus at
// each show.
void TGoodsReceivedNoteWnd::showEvent(QShowEvent* event) {
  TInventoryDocumentBaseWnd::showEvent(event);
  RecordsFrame->ArrangeList();
  SerialNoFrame->setFocus();
}

void RegisterGoodsReceivedNoteWnd() {
  RegisterWindowClass("TGoodsReceivedNoteWnd", [] { return new TGoodsReceivedNoteWnd(); });
}

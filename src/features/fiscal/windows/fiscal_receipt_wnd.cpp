// The fiscal receipt window: its form, state, print and drawn invoices.
#include "features/fiscal/windows/fiscal_receipt_wnd.h"

#include "core/base/fiscal_registry.h"
#include "core/base/locale_conv.h"
#include "core/base/settings.h"
#include "core/base/text_lookup.h"
#include "core/base/wait_cursor.h"
#include "core/data/basic_document.h"
#include "core/data/document_kinds.h"
#include "core/data/fiscal_receipt.h"
#include "core/data/regular_invoice.h"
#include "core/data/stock_managing_record.h"
#include "core/objects/cols_range.h"
#include "core/objects/object_property.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "features/documents/rules/document_service.h"
#include "features/fiscal/windows/fiscal_device_frames.h"
#include "features/fiscal/windows/fiscal_device_windows.h"
#include "features/invoices/windows/items/products_grid_frame.h"
#include "ui/kit/app_services.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/menus.h"
#include "ui/kit/popup_parent.h"
#include "ui/kit/prompter.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <memory>

using namespace Qmdataspace;
using namespace tvx::kit;
using namespace tvx::fiscalwindows;
using tvx::docshared::DocumentService;

namespace {

using W = TFiscalReceiptWnd;

// Fills the payment mode frame from the receipt's property. A property that isn't an unsigned
// integer one leaves the frame as it was. The static cast holds because the form table gives this
// converter to the PaymentModeFrame entry alone; giving it to a control of another type would be
// undefined behaviour.
void LoadPaymentMode(QWidget& control, TObjectProperty* property, TBasicDataObject&) {
  if (auto* mode = PropertyCast<TUnsignedIntegerProperty>(property))
    static_cast<TFiscalPaymentModeFrame&>(control).SetPaymentMode(mode->Value());
}
// The way back: the mode chosen in the frame goes into the property, under the same type check as
// the load.
void StorePaymentMode(QWidget& control, TObjectProperty* property, TBasicDataObject&) {
  if (auto* mode = PropertyCast<TUnsignedIntegerProperty>(property))
    mode->SetValue(static_cast<TFiscalPaymentModeFrame&>(control).GetPaymentMode());
}
// The form table below keeps the address of this pair, so it has to live as long as the program
// does.
const TFormConverter kPaymentModeConverter{&LoadPaymentMode, &StorePaymentMode};

// The receipt's form: its state and payment mode, then its products.
// clang-format off
const tvx::invoicebase::TDocumentForm& FiscalReceiptForm() {
  // Built once, at the first call, and then shared by reference. The order of the entries is the
  // order of the controls: the receipt group at the top, the products after it. Entries with null
  // pointers have no label of their own, and without a property id and converter they are plain
  // texts that UpdateInterface fills.
  static const tvx::invoicebase::TDocumentForm form{
      "FiscalReceiptWnd", otFiscalReceipt,
      {W::Group(Into<&W::GBReceipt>, "GBReceipt", TGroupPlace::Top, 1,
                {{Into<&TInvoiceFormWnd::LDateOfIssue>, "LDateOfIssue", nullptr, nullptr},
                 {Into<&W::LSeqNo>, "LSeqNo", nullptr, nullptr},
                 {Into<&W::LPrinted>, "LPrinted", nullptr, nullptr},
                 {Into<&W::LInvoice>, "LInvoice", nullptr, nullptr},
                 {Into<&W::PaymentModeFrame>, "PaymentModeFrame", Into<&W::LPaymentMode>, "LPaymentMode",
                  FISCALRECEIPTDATA_PAYMENT_MODE, &kPaymentModeConverter}}),
       W::ItemsGroup()},
      {820, 600}, tvx::invoicebase::TStockCommands::StockAndNotes};
  return form;
}
// clang-format on

std::string Text(const char* key) { return GTL_LngStr(kFiscalReceiptSection, key); }
// The same lookup with one value put into the text, as for the number, the printed state and the
// invoice.
std::string Text(const char* key, const std::string& arg) { return GTL_LngStr(kFiscalReceiptSection, key, arg); }

// The window FiscalReceiptWnd() hands out. The destructor sets it back to null, so a window
// deleted by any path is made anew at the next call instead of being used after its end.
TFiscalReceiptWnd* Shared = nullptr;

// The important note as shown: the warning sign, the note and the button that hides it.
void MakeShownImportantNote(TFiscalReceiptWnd& w) {
  // Both note panels are built for the whole life of the window as its children; UpdateInterface
  // then shows one of them and hides the other by the stored setting.
  w.ImportantNoteVisible = new QWidget(&w);
  w.ImportantNoteVisible->setObjectName(QStringLiteral("ImportantNoteVisible"));
  w.WarnImage = MakeControl<QLabel>(w.ImportantNoteVisible, "WarnImage");
  // The icon's size comes from the current style, so the sign matches the style's own message
  // boxes.
  const int icon = w.style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
  w.WarnImage->setPixmap(w.style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(icon, icon));
  w.WarnImage->setAlignment(Qt::AlignTop);
  w.LImportantNote = MakeControl<QLabel>(w.ImportantNoteVisible, "LImportantNote");
  w.LImportantNote->setWordWrap(true);
  w.BHideImportantNote = MakeControl<QPushButton>(w.ImportantNoteVisible, "BHideImportantNote");
  auto* visible = new QGridLayout(w.ImportantNoteVisible);
  visible->setContentsMargins(0, 0, 0, 0);
  // The sign spans both rows of the first column; the note and its button share the second, which
  // takes all the spare width so that the wrapped text can use it.
  visible->addWidget(w.WarnImage, 0, 0, 2, 1);
  visible->addWidget(w.LImportantNote, 0, 1);
  visible->addWidget(w.BHideImportantNote, 1, 1, Qt::AlignRight);
  visible->setColumnStretch(1, 1);
}

// The important note hidden: the information sign and the button that shows it.
void MakeHiddenImportantNote(TFiscalReceiptWnd& w) {
  // One row instead of a grid: the small sign, the button, then a stretch that keeps both at the
  // left edge.
  w.ImportantNoteHidden = new QWidget(&w);
  w.ImportantNoteHidden->setObjectName(QStringLiteral("ImportantNoteHidden"));
  w.Image1 = MakeControl<QLabel>(w.ImportantNoteHidden, "Image1");
  const int small = w.style()->pixelMetric(QStyle::PM_SmallIconSize);
  w.Image1->setPixmap(w.style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(small, small));
  w.BShowImportantNote = MakeControl<QPushButton>(w.ImportantNoteHidden, "BShowImportantNote");
  auto* hidden = new QHBoxLayout(w.ImportantNoteHidden);
  hidden->setContentsMargins(0, 0, 0, 0);
  hidden->addWidget(w.Image1);
  hidden->addWidget(w.BShowImportantNote);
  hidden->addStretch(1);
}

} // namespace

TFiscalReceiptWnd::TFiscalReceiptWnd(QWidget* owner) : TInvoiceFormWnd(owner) {
  // Must come first: it makes the form's controls, and the code below works with the family's
  // buttons and with the layout.
  BuildForm(FiscalReceiptForm());
  FCaptionOnEveryLoad = true;
  // A note drawn from a receipt opens in its window, where the user completes and stores it.
  Presenter().ManualGoodsNote = true;

  BInvoice = MakeButton(this, ActionPanel, "BInvoice", mrNone);
  BFiscalDevice = MakeButton(this, ActionPanel, "BFiscalDevice", mrNone);
  AddActionButton(BFiscalDevice);
  AddActionButton(BInvoice);
  // A receipt's only output is the fiscal device: the printer, preview, PDF and payments buttons
  // of the family have nothing to do here.
  for (QPushButton* button : {BPreview, BPrinter, BPDF, BExtras}) button->hide();
  BPrint->setText(DesignText(this, "BPrint"));
  // The base's print would output the document's markup: this window prints on the device.
  // The base connected it through OnClick, the button its own context.
  disconnect(BPrint, &QPushButton::clicked, BPrint, nullptr);
  // Connected after the disconnect above, which drops the connections that have the button as
  // their context and so would drop this one too if it came earlier.
  OnClick(BPrint, TCommandKind::Outputs, [this] { Guarded([this] { BPrintClick(); }); });

  InvoiceMenu = MakeControl<QMenu>(this, "InvoiceMenu");
  popDrawVAT = InvoiceMenu->addAction(DesignText(this, "popDrawVAT"));
  popDrawVAT->setObjectName(QStringLiteral("popDrawVAT"));
  popDrawMP = InvoiceMenu->addAction(DesignText(this, "popDrawMP"));
  popDrawMP->setObjectName(QStringLiteral("popDrawMP"));
  popDrawProforma = InvoiceMenu->addAction(DesignText(this, "popDrawProforma"));
  popDrawProforma->setObjectName(QStringLiteral("popDrawProforma"));
  // Each menu action with the kind of invoice it draws. All three end in DrawInvoice and differ in
  // nothing but the kind.
  const std::pair<QAction*, TDocumentKind> draws[] = {
      {popDrawVAT, dkVatInvoice}, {popDrawMP, dkVatInvoiceMP}, {popDrawProforma, dkProFormaInvoice}};
  // The kind is copied into the handler because the loop's variables are gone by the time of a
  // click. The inner lambda may take it by reference, as it runs within the handler's own call.
  for (const auto& [action, kind] : draws)
    OnClick(action, TCommandKind::Outputs, [this, kind = kind] { Guarded([&] { DrawInvoice(kind); }); });

  MakeShownImportantNote(*this);
  MakeHiddenImportantNote(*this);
  // The notes between the products and the buttons.
  auto* layout = static_cast<QVBoxLayout*>(this->layout());
  // Each insertion goes just before the last item, the buttons. With three items the shown note
  // lands at index 2; the count is then 4 and the hidden one lands at 3, so the notes keep this
  // order and the buttons stay last.
  layout->insertWidget(layout->count() - 1, ImportantNoteVisible);
  layout->insertWidget(layout->count() - 1, ImportantNoteHidden);

  OnClick(BInvoice, TCommandKind::Acts, [this] { BInvoiceClick(); });
  OnClick(BFiscalDevice, TCommandKind::Acts, [this] { Guarded([this] { BFiscalDeviceClick(); }); });
  OnClick(BShowImportantNote, TCommandKind::Acts, [this] { SetImportantNoteShown(true); });
  OnClick(BHideImportantNote, TCommandKind::Acts, [this] { SetImportantNoteShown(false); });
}

TFiscalReceiptWnd::~TFiscalReceiptWnd() {
  if (Shared == this) Shared = nullptr;
}

// The base goes first, then the payment frame puts its own texts into the new language. The labels
// hold texts composed with the receipt's values, so they are composed again, if a receipt is
// loaded.
void TFiscalReceiptWnd::OnShellLoaded() {
  TInvoiceFormWnd::OnShellLoaded();
  PaymentModeFrame->Translate();
  if (FReceipt) UpdateInterface();
}

// An object of another type gives a null FReceipt, which the print, the store and the interface
// update check for. The printed-but-unsaved mark belongs to the previous receipt and must not pass
// on to this one, or closing would ask about the wrong document.
TBasicInvoice* TFiscalReceiptWnd::TakeDocument(TBasicDataObject* edited) {
  FReceipt = dynamic_cast<TFiscalReceipt*>(edited);
  FPrintedUnsaved = false;
  return FReceipt;
}

void TFiscalReceiptWnd::BeforeLoad(bool first) {
  if (first) ClearMissingSource();
}

void TFiscalReceiptWnd::LinesLoaded(bool first) {
  // A stored receipt's lines learn their stock again (it is never stored), so that a stock-managed
  // fiscal product keeps its "FM" mark.
  if (!first || !FReceipt || FReceipt->Id() == 0) return;
  // A list that does not manage stock fails the cast and is left alone.
  if (auto* lines = dynamic_cast<TStockManagingRecordsListBase*>(FReceipt->Lines()))
    DocumentService().RefreshStock(*lines);
}

// Finds the number of the invoice linked to the receipt, for the label and for ReceiptInterface.
// This is done at the first load, as it reads another document from the storage; DrawInvoice sets
// the number itself when it makes a new link.
void TFiscalReceiptWnd::LoadOwnControls(bool first) {
  if (!first) return;
  // Cleared before the early returns, so that a receipt without an invoice does not show the
  // number of the one edited before it.
  FInvoiceNumber.clear();
  const TFiscalReceiptData* data = FReceipt->ReceiptData();
  // The link can point at other kinds of document too: the type has to be a regular invoice and
  // the id not zero before an invoice is loaded by it.
  if (!data || ObjectTypeOf(data->DocumentType.Value()) != otRegularInvoice || data->DocumentId.Value() == 0) return;
  try {
    TRegularInvoice invoice;
    DocumentService().Load(invoice, data->DocumentId.Value(), /*forEditing=*/false);
    if (invoice.Data()) FInvoiceNumber = invoice.Data()->SerialNo.Value();
  } catch (...) {
    // Without the invoice the receipt shows no number of it.
  }
}

// Refuses to store a receipt that is linked to a document but not printed. While a print runs the
// rule is lifted through FPrinting, since the checks made for the print come before the receipt is
// marked as printed.
bool TFiscalReceiptWnd::CheckDocument() {
  const TFiscalReceiptData* data = FReceipt->ReceiptData();
  if (data && !data->Printed.Value() && data->DocumentId.Value() != 0 && data->DocumentType.Value() != 0 &&
      !FPrinting) {
    Prompter().Error(kFiscalReceiptSection, "ErrorInvoiceAssociatedButNotPrinted");
    return false;
  }
  // The last word is the grid's: if its strict store of the products fails, the whole check fails.
  return ProductsGridFrame->StoreAllItems(/*strict=*/true);
}

// The one place that turns the receipt's state into texts and enabled controls. Loading, storing,
// printing, drawing an invoice and switching the note all come back here, so a new state should be
// added to ReceiptInterface and read here.
void TFiscalReceiptWnd::UpdateInterface() {
  if (!FReceipt || !FReceipt->ReceiptData()) return;
  // The base sets its own state first; the lines below then override it for the controls a receipt
  // treats differently.
  TInvoiceFormWnd::UpdateInterface();
  const bool note = Settings().FiscalReceiptsNote();
  ImportantNoteVisible->setVisible(note);
  ImportantNoteHidden->setVisible(!note);
  UpdateCaption();

  const TFiscalReceiptData& data = *FReceipt->ReceiptData();
  // The time follows the date after a space; a receipt whose time is empty shows the date alone.
  std::string when = DateToStrLng(FReceipt->Data()->DateOfIssue.Value(), false);
  if (data.Time.Value() != EmptyDateTime) when += " " + TimeToStrLng(data.Time.Value());
  LDateOfIssue->setText(QString::fromStdString(Text("LDateOfIssue", when)));
  // A goods dispatched note window showing over this one keeps the invoice commands away.
  const TObjectBaseWnd* noteWindow = AppServices().DocumentWindow(dkGoodsDispatchedNote);
  const bool noteShowing = noteWindow && noteWindow->isVisible();
  // The rules are decided in one call from the receipt, the linked number, the unsaved mark and
  // the note window. The code below copies the result into the controls and decides nothing about
  // the receipt itself.
  const TReceiptInterface state = ReceiptInterface(*FReceipt, FInvoiceNumber, FPrintedUnsaved, noteShowing);
  LSeqNo->setText(QString::fromStdString(Text("LSeqNo", state.SeqNo)));
  LPrinted->setText(QString::fromStdString(Text("LPrinted", state.Printed)));
  LInvoice->setText(QString::fromStdString(Text("LInvoice", state.Invoice)));
  PaymentModeFrame->SetEnabled(state.Editable);
  LPaymentMode->setEnabled(state.Editable);
  BPrint->setEnabled(state.Editable);
  BFiscalDevice->setEnabled(state.Editable);
  BSave->setEnabled(state.SaveEnabled);
  BInvoice->setEnabled(state.InvoiceEnabled);
  ProductsGridFrame->setEnabled(state.Editable);
  // The grid's stock commands draw a note in the goods dispatched note window: without one they wait.
  ProductsGridFrame->SetInventoryEnabled(AppServices().HasDocumentWindow(dkGoodsDispatchedNote));
  // An editable receipt takes the family's text for the button; a read-only one takes its own text
  // by the key the state names. When the lookup gives nothing, the designed text of BCancel or
  // BClose is used, so the button is not left blank by a missing translation.
  const std::string cancel = state.Editable ? GTL_LngStr("INVOICEBASEWND", "BCancel") : Text(state.CancelKey);
  BCancel->setText(cancel.empty() ? DesignText(this, state.Editable ? "BCancel" : "BClose")
                                  : QString::fromStdString(cancel));
}

void TFiscalReceiptWnd::SetImportantNoteShown(bool shown) {
  // The setting is stored before the update because UpdateInterface reads it back to choose the
  // panel.
  Settings().SetFiscalReceiptsNote(shown);
  UpdateInterface();
}

// Returns false when there is no receipt or the checks fail; an error of the store itself is
// thrown on to the caller. StorePrinted uses this same path, so a printed receipt passes the same
// checks as one saved by hand.
bool TFiscalReceiptWnd::SaveObject(bool /*closing*/) {
  TWaitCursor wait;
  if (!FReceipt || !ValidateObject(/*check=*/true)) return false;
  auto& service = DocumentService();
  if (FReceipt->Id() != 0) {
    // An existing receipt is updated by the columns that changed, with column 0 added to them.
    TSmartColsRange columns = FReceipt->GetChangedColumns();
    columns.Include(0);
    FReceipt->SetChangedColumns(columns);
    service.Update(*FReceipt);
  } else {
    try {
      service.Insert(*FReceipt);
    } catch (...) {
      // A failed insert leaves the receipt new. With an id left on it, the next attempt would take
      // the update branch for a record that is not there.
      FReceipt->SetId(0);
      throw;
    }
  }
  Presenter().Stored = true;
  DocumentStored(FReceipt->Id());
  // Cleared once the insert or update went through, and before the interface update that takes the
  // mark into account. If the store throws, the mark stays and CloseQuery still warns.
  FPrintedUnsaved = false;
  service.SaveDataFile(/*silent=*/false);
  UpdateInterface();
  return true;
}

bool TFiscalReceiptWnd::ValidateForPrint() {
  // The scope object lives until the return, so the validation runs inside it.
  tvx::invoicebase::TInvoiceBasePresenter::TOutputScope output(Presenter());
  return ValidateObject(/*check=*/true);
}

bool TFiscalReceiptWnd::StorePrinted() {
  // From here the receipt is printed: whatever the store does, it stays read-only and printed.
  FPrintedUnsaved = true;
  Presenter().Stored = true;
  bool stored = false;
  // The result stays false unless SaveObject returns true, so both a refused check and an error
  // count as not stored. On success SaveObject has cleared FPrintedUnsaved again.
  Guarded([&] { stored = SaveObject(/*closing=*/false); });
  return stored;
}

// Runs the print through PrintReceipt with this window as its host: it is called back for
// ValidateForPrint and StorePrinted.
void TFiscalReceiptWnd::BPrintClick() {
  if (!FReceipt) return;
  FPrinting = true;
  const TPrintOutcome outcome = [&] {
    // Ends the printing state on a normal return and on an exception alike. If the flag stayed
    // set, CheckDocument would go on accepting linked receipts that are not printed. The inner
    // lambda's end bounds it, so the flag is off before the interface is updated.
    struct TEnd {
      bool& Flag;
      ~TEnd() { Flag = false; }
    } end{FPrinting};
    return PrintReceipt(*FReceipt, FiscalDevice().ActiveHandler(), *this, Prompter());
  }();
  // Without a device the receipt was not touched: its texts stay as they are.
  if (outcome != TPrintOutcome::NoDevice && outcome != TPrintOutcome::NotAsked) UpdateInterface();
}

void TFiscalReceiptWnd::BInvoiceClick() { PopupAtControl(BInvoice, InvoiceMenu); }

void TFiscalReceiptWnd::BFiscalDeviceClick() {
  TFiscalDeviceSelectWnd& select = SelectWnd ? *SelectWnd : FiscalDeviceSelectWnd();
  // Lives through Execute, so that the selection window belongs to this one while it is open.
  TPopupParent popup(&select, this);
  select.Execute();
}

// Draws an invoice in its own window and, if the user stores it, links the two. The receipt must
// be printed. The link is written to the receipt in memory, for this window, and to the stored
// record, for the lists.
void TFiscalReceiptWnd::DrawInvoice(TDocumentKind kind) {
  TFiscalReceiptData* data = FReceipt ? FReceipt->ReceiptData() : nullptr;
  if (!data) return;
  if (!data->Printed.Value()) {
    Prompter().Error(kFiscalReceiptSection, "ErrorDrawInvoiceNotPrinted");
    return;
  }
  TRegularInvoice invoice;
  invoice.FillInvoiceFromFiscalReceipt(*FReceipt);
  // Set after the fill, so that the kind the user asked for is the one that stands.
  invoice.Data()->DocumentType.SetValue(ToNumber(kind));
  if (invoice.InvoiceData())
    invoice.InvoiceData()->StorePaymentInformation.SetValue(Settings().StorePaymentInformation());
  const uint32_t id = AppServices().ShowDocumentWindow(invoice, this);
  // Zero means that no invoice was stored, so the receipt gets no link.
  if (id == 0) return;
  data->DocumentId.SetValue(id);
  // The object type is stored here, not the invoice kind: LoadOwnControls compares it with
  // otRegularInvoice when the receipt is opened again.
  data->DocumentType.SetValue(ToNumber(invoice.ObjectType()));
  // The link goes into the stored receipt's part, these two columns alone.
  TFiscalReceipt stored;
  // A fresh copy is loaded for the update, so that edits in this window which are not saved yet do
  // not slip into the storage with the link.
  DocumentService().Load(stored, FReceipt->Id(), /*forEditing=*/false);
  TFiscalReceiptData& part = *stored.ReceiptData();
  part.DocumentId.SetValue(id);
  part.DocumentType.SetValue(ToNumber(invoice.ObjectType()));
  TSmartColsRange columns;
  columns.Include(FISCALRECEIPTDATA_DOCUMENT_ID);
  columns.Include(FISCALRECEIPTDATA_DOCUMENT_TYPE);
  // Set after the values, so that the range holds these two columns whatever the setters marked as
  // changed.
  part.SetChangedColumns(columns);
  DocumentService().Update(part);
  FInvoiceNumber = invoice.Data()->SerialNo.Value();
  Presenter().Stored = true;
  DocumentService().SaveDataFile(/*silent=*/false);
  UpdateInterface();
}

bool TFiscalReceiptWnd::CloseQuery() {
  // A close with mrOk skips the question. Otherwise the prompt has No as its default, and a
  // refusal keeps the window open without asking the base at all.
  if (FPrintedUnsaved && ModalResult() != mrOk &&
      !Prompter().Ask(kFiscalReceiptSection, "CloseUnsavedPrintedPrompt", {}, /*defaultNo=*/true))
    return false;
  return TInvoiceFormWnd::CloseQuery();
}

TFiscalReceiptWnd& FiscalReceiptWnd() {
  if (!Shared) Shared = new TFiscalReceiptWnd();
  return *Shared;
}

// Deleting null does nothing, so a second call is harmless; the destructor resets the pointer.
void ReleaseFiscalReceiptWnd() { delete Shared; }

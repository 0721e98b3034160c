// The invoice payments window, its calling function and the catalog entries of the payments
// windows.
#include "features/invoices/windows/payments/invoice_payments_wnd.h"

#include "core/base/locale_conv.h"
#include "core/data/basic_invoice.h"
#include "core/data/document_kinds.h"
#include "core/data/payment_documents.h"
#include "core/data/payments.h"
#include "core/objects/object_requests.h"
#include "core/objects/object_types.h"
#include "features/documents/windows/object_rows_model.h"
#include "features/documents/windows/payment_wnd.h"
#include "features/documents/windows/payments_frame.h"
#include "features/documents/windows/payments_page.h"
#include "features/invoices/rules/grid_summary.h"
#include "features/invoices/rules/invoice_payments.h"
#include "features/invoices/rules/payment_rules.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/popup_parent.h"
#include "ui/kit/prompter.h"
#include "ui/kit/window_catalog.h"
#include "ui/kit/window_door.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>

using namespace Qmdataspace;
using namespace tvx::kit;
using namespace tvx::payments;

namespace {

// A group with its list on the left and a column of buttons on the right.
QGroupBox* MakeListGroup(QWidget* parent, const char* name, QTableView*& list, TObjectRowsModel* model,
                         const char* listName, std::initializer_list<QPushButton*> buttons) {
  // The group comes first because the list is made as its child. The new list goes back through
  // the reference, straight into the window's public field that the caller passed.
  auto* group = MakeControl<QGroupBox>(parent, name);
  list = MakeObjectList(group, listName, model);
  auto* column = new QVBoxLayout;
  for (QPushButton* button : buttons) {
    // Button() made it a child of the form. It moves into the group here, because a layout places
    // the children of its own widget.
    button->setParent(group);
    column->addWidget(button);
  }
  // The stretch takes the height left over and keeps the buttons together at the top.
  column->addStretch(1);
  auto* layout = new QHBoxLayout(group);
  // With stretch 1 the list takes the extra width, and the button column keeps its natural one.
  layout->addWidget(list, 1);
  layout->addLayout(column);
  return group;
}

// The modal result is mrNone, where BOK gets mrOk: these buttons run commands while the window
// stays open.
QPushButton* Button(TBaseForm* form, const char* name) { return MakeButton(form, form, name, mrNone); }

// A page of the window's tabs, captioned by its name.
QWidget* MakePage(QTabWidget* pages, const char* name) {
  auto* page = new QWidget(pages);
  page->setObjectName(QString::fromLatin1(name));
  // The name serves twice: as the object name and as the key of the tab's text. OnShellLoaded
  // reads it back from the page to find the caption in the active language.
  pages->addTab(page, DesignText("INVOICEPAYMENTSWND", name));
  return page;
}

// The slip's entry of the invoice part that lists it, so that the slip window stores it linked.
void LinkToInvoicePart(TPaymentDocument& slip, const TBasicInvoice& invoice) {
  // An invoice without its data part, or with a part that has no id yet, gives 0, and the slip
  // stays unlinked. CreateSlip therefore calls this after a new invoice has been saved.
  const uint32_t part = invoice.InvoiceData() ? invoice.InvoiceData()->Id() : 0;
  if (part == 0) return;
  // Both slip types have an InvoiceData field of their own, so the cast picks the right one. A
  // slip of another type is left as it is.
  if (auto* receipt = dynamic_cast<TPaymentReceipt*>(&slip))
    receipt->InvoiceData.SetValue(part);
  else if (auto* form = dynamic_cast<TRemittanceForm*>(&slip))
    form->InvoiceData.SetValue(part);
}

// Goes by the object type, not by the document kind. HasSlip and DeleteSlip use it to choose which
// of the document's two lists to look in.
bool IsTransferForm(const TPaymentDocument& slip) { return slip.ObjectType() == otRemittanceForm; }

// The kind that chooses the slip's window: 11 KP, 12 KW, 13 transfer form.
TDocumentKind SlipKind(const TPaymentDocument& slip) {
  // A slip without data has no kind to read and gives dkNone.
  return slip.Data() ? DocumentKindOf(slip.Data()->DocumentType.Value()) : dkNone;
}

// A template, because the document's lists have their own entry types while the rows model takes
// TBasicDataObject pointers. The pointers still belong to the list, so rows filled from them must
// go before the entries do. A null list gives no rows.
template <class List>
std::vector<TBasicDataObject*> NotDeletedEntries(const List* list) {
  std::vector<TBasicDataObject*> entries;
  if (!list) return entries;
  // Entries flagged deleted can still be in the list and get no row, so a row number is not a list
  // index: with the first of three entries deleted, row 0 shows the entry at index 1.
  for (uint32_t i = 0; i < list->Count(); ++i)
    if (auto* entry = list->Item(i); entry && !entry->Deleted()) entries.push_back(entry);
  return entries;
}

// Compares addresses, not ids. AddSlipClick takes -1 as "not shown yet" and adds a row;
// EditSelectedSlip takes it as "no longer shown" and stops.
int RowOf(const TObjectRowsModel& model, const TBasicDataObject* object) {
  for (int row = 0; row < model.rowCount(); ++row)
    if (model.Object(row) == object) return row;
  return -1;
}

// The documents page: the KP/KW slips and the remittance forms, each list with its buttons.
void MakeDocumentsPage(TInvoicePaymentsWnd& w, TObjectRowsModel* receiptsModel, TObjectRowsModel* formsModel) {
  // The page and the buttons must exist before MakeListGroup takes them. That call also sets the
  // list field, to which the constructor connects its handlers later.
  w.TSPaymentDocs = MakePage(w.PageControl, "TSPaymentDocs");
  w.BAddKP = Button(&w, "BAddKP");
  w.BAddKW = Button(&w, "BAddKW");
  w.BCreatePaymentFromPaymentReceipt = Button(&w, "BCreatePaymentFromPaymentReceipt");
  w.BEditPaymentReceipt = Button(&w, "BEditPaymentReceipt");
  w.BDeletePaymentReceipt = Button(&w, "BDeletePaymentReceipt");
  w.GBPaymentReceipts = MakeListGroup(
      w.TSPaymentDocs, "GBPaymentReceipts", w.PaymentReceiptsList, receiptsModel, "PaymentReceiptsList",
      {w.BAddKP, w.BAddKW, w.BCreatePaymentFromPaymentReceipt, w.BEditPaymentReceipt, w.BDeletePaymentReceipt});
  w.BAddRemittanceForm = Button(&w, "BAddRemittanceForm");
  w.BCreatePaymentFromRemittanceForm = Button(&w, "BCreatePaymentFromRemittanceForm");
  w.BEditRemittanceForm = Button(&w, "BEditRemittanceForm");
  w.BDeleteRemittanceForm = Button(&w, "BDeleteRemittanceForm");
  w.GBRemittanceForms = MakeListGroup(
      w.TSPaymentDocs, "GBRemittanceForms", w.RemittanceFormsList, formsModel, "RemittanceFormsList",
      {w.BAddRemittanceForm, w.BCreatePaymentFromRemittanceForm, w.BEditRemittanceForm, w.BDeleteRemittanceForm});
  // Equal stretch shares the page's height evenly between the two groups.
  auto* docs = new QVBoxLayout(w.TSPaymentDocs);
  docs->addWidget(w.GBPaymentReceipts, 1);
  docs->addWidget(w.GBRemittanceForms, 1);
}

// The payments page: the switch, the payments with their buttons and the paid and remaining amounts.
void MakeInvoicePaymentsPage(TInvoicePaymentsWnd& w) {
  using W = TInvoicePaymentsWnd;
  // The table holds pointers to members, not to the widgets of one window, so a single static copy
  // serves whichever window is passed in.
  static const TPaymentsPageForm<W> kPage{nullptr,
                                          {{&W::BAddPayment, "BAddPayment"},
                                           {&W::BCreateKPFromPayment, "BCreateKPFromPayment"},
                                           {&W::BCreateKWFromPayment, "BCreateKWFromPayment"},
                                           {&W::BEditPayment, "BEditPayment"},
                                           {&W::BDeletePayment, "BDeletePayment"},
                                           {&W::BFullPayment, "BFullPayment"}},
                                          &W::LAddPayment,
                                          "LAddPayment",
                                          /*AmountsRight=*/true};
  w.TSPayments = MakePage(w.PageControl, "TSPayments");
  MakePaymentsPage(w, w.TSPayments, kPage);
}

} // namespace

// The order matters: the models are made before the lists that show them, the controls before the
// handlers connected to them. No document is read here; LoadPayments brings it in.
TInvoicePaymentsWnd::TInvoicePaymentsWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "InvoicePaymentsWnd");
  SetBorderStyle(TBorderStyle::bsDialog);
  SetFormPosition(TPosition::poDesktopCenter);
  // The cell function casts without a check, so nothing but payment documents may be put into this
  // model. The captions come as one text split into columns, and that text must keep the order of
  // the four columns given here.
  FReceiptsModel = new TObjectRowsModel(
      {{130, Qt::AlignLeft}, {120, Qt::AlignHCenter}, {130, Qt::AlignRight}, {130, Qt::AlignRight}},
      [](const TBasicDataObject& o) { return SlipCells(static_cast<const TPaymentDocument&>(o)); }, this);
  FReceiptsModel->SetCaptions(SplitTextList(DesignText(kInvoicePaymentsSection, "PaymentReceiptsList")));
  // One column fewer than the receipts have, with the same unchecked cast to a payment document.
  FFormsModel = new TObjectRowsModel(
      {{120, Qt::AlignLeft}, {130, Qt::AlignRight}, {130, Qt::AlignRight}},
      [](const TBasicDataObject& o) { return FormCells(static_cast<const TPaymentDocument&>(o)); }, this);
  FFormsModel->SetCaptions(SplitTextList(DesignText(kInvoicePaymentsSection, "RemittanceFormsList")));

  PageControl = MakeControl<QTabWidget>(this, "PageControl");
  MakeDocumentsPage(*this, FReceiptsModel, FFormsModel);
  MakeInvoicePaymentsPage(*this);
  BOK = MakeButton(this, this, "BOK", mrOk);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addWidget(PageControl, 1);
  layout->addLayout(ButtonRow({}, {BOK}));
  SetClientSize(780, 470);
  // BOK is both the default and the cancel button. There is no way to cancel: whichever key closes
  // the window, FormClose writes the store option back.
  SetDefaultButton(BOK);
  SetCancelButton(BOK);
  // The first tab is chosen here once. LoadPayments does not touch it.
  PageControl->setCurrentWidget(TSPaymentDocs);

  PaymentsFrame->OnSelectItem = [this](TPaymentsFrame*, int) { PaymentSelected(); };
  PaymentsFrame->OnDblClick = [this](TPaymentsFrame*) { EditSelectedPayment(); };
  // LoadPayments and EnsureStorePayments also set this box from code. They raise FLoading
  // meanwhile, and the handler then returns at once.
  OnClick(CBStorePaymentInformation, [this] { StorePaymentInformationClick(); });
  // The flag tells a slip with no given amount (false) from one made of the selected payments
  // (true). The commands that create slips are marked Outputs, those that delete slips Stores, and
  // the rest Acts.
  OnClick(BAddKP, TCommandKind::Outputs, [this] { AddSlipClick(dkCashInSlip, false); });
  OnClick(BAddKW, TCommandKind::Outputs, [this] { AddSlipClick(dkCashOutSlip, false); });
  OnClick(BAddRemittanceForm, TCommandKind::Outputs, [this] { AddSlipClick(dkRemittanceForm, false); });
  OnClick(BCreateKPFromPayment, TCommandKind::Outputs, [this] { AddSlipClick(dkCashInSlip, true); });
  OnClick(BCreateKWFromPayment, TCommandKind::Outputs, [this] { AddSlipClick(dkCashOutSlip, true); });
  OnClick(BEditPaymentReceipt, TCommandKind::Acts, [this] { EditSelectedPaymentReceipt(); });
  OnClick(BEditRemittanceForm, TCommandKind::Acts, [this] { EditSelectedRemittanceForm(); });
  OnClick(BDeletePaymentReceipt, TCommandKind::Stores, [this] { DeleteSelectedSlips(PaymentReceiptsList); });
  OnClick(BDeleteRemittanceForm, TCommandKind::Stores, [this] { DeleteSelectedSlips(RemittanceFormsList); });
  OnClick(BCreatePaymentFromPaymentReceipt, TCommandKind::Acts, [this] { PaymentFromPaymentReceiptsClick(); });
  OnClick(BCreatePaymentFromRemittanceForm, TCommandKind::Acts, [this] { PaymentFromRemittanceFormsClick(); });
  OnClick(BFullPayment, TCommandKind::Acts, [this] { FullPaymentClick(); });
  OnClick(BAddPayment, TCommandKind::Acts, [this] { AddPaymentClick(); });
  OnClick(BEditPayment, TCommandKind::Acts, [this] { EditSelectedPayment(); });
  OnClick(BDeletePayment, TCommandKind::Acts, [this] { DeletePaymentsClick(); });
  // A double click does not pass through the edit button and its enabled state, so EditSlip checks
  // again that a window for the slip exists.
  connect(PaymentReceiptsList, &QAbstractItemView::doubleClicked, this, [this] { EditSelectedPaymentReceipt(); });
  connect(RemittanceFormsList, &QAbstractItemView::doubleClicked, this, [this] { EditSelectedRemittanceForm(); });
  // These connections hang on the selection model the view has now. Giving the view another model
  // would give it another selection model too, and the buttons would stop following the selection.
  // The payments report theirs through OnSelectItem.
  for (QTableView* list : {PaymentReceiptsList, RemittanceFormsList})
    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { UpdateInterface(); });
}

TInvoicePaymentsWnd::~TInvoicePaymentsWnd() = default;

void TInvoicePaymentsWnd::OnShellLoaded() {
  const TTextLookup lookup = ActiveLanguageLookup();
  // Where the active language has no text for a page, the tab keeps the caption it has.
  for (QWidget* page : {TSPaymentDocs, TSPayments})
    if (auto text = lookup(kInvoicePaymentsSection, page->objectName().toStdString()))
      PageControl->setTabText(PageControl->indexOf(page), QString::fromStdString(*text));
  LoadListCaptions(*FReceiptsModel, kInvoicePaymentsSection, "PaymentReceiptsList");
  LoadListCaptions(*FFormsModel, kInvoicePaymentsSection, "RemittanceFormsList");
  PaymentsFrame->LoadCaptions(kInvoicePaymentsSection);
  // The amount labels are put together in code, so they must be built again in the new language.
  // Without a document the call returns at once.
  UpdateInterface();
}

// Negative when overpaid: 1280.00 paid on 1230.00 gives -50.00. Without a document or a payment
// list it is the empty amount.
Currency TInvoicePaymentsWnd::RemainingAmount() const {
  return Document && Document->Payments() ? Document->Payments()->RemainingAmount() : Currency();
}

// Gathers the state, lets PaymentsEnabling decide, then only carries the answer over to the
// controls, so a rule about a button belongs in PaymentsEnabling. Without a document the controls
// stay as they were.
void TInvoicePaymentsWnd::UpdateInterface() {
  if (!Document) return;
  TPaymentsWindowState state;
  // Read from the box, not from the document, whose option may still hold the old value until
  // FormClose writes it.
  state.StorePayments = CBStorePaymentInformation->isChecked();
  state.SelectedPayments = static_cast<uint32_t>(PaymentsFrame->GetSelCount());
  state.SelectedSlips = static_cast<uint32_t>(SelectedRows(PaymentReceiptsList).size());
  state.SelectedForms = static_cast<uint32_t>(SelectedRows(RemittanceFormsList).size());
  state.Remaining = RemainingAmount();
  state.CashInSlipWindow = SlipWindowExists(dkCashInSlip);
  state.CashOutSlipWindow = SlipWindowExists(dkCashOutSlip);
  state.TransferFormWindow = SlipWindowExists(dkRemittanceForm);
  // The kind is set for exactly one selected slip, since KP and KW share this list and have
  // separate windows. With none or several the state keeps its default kind.
  if (const std::vector<TPaymentDocument*> slips = SelectedSlips(PaymentReceiptsList); slips.size() == 1)
    state.SelectedSlipKind = SlipKind(*slips.front());
  const TPaymentsEnabling e = PaymentsEnabling(state);
  PaymentsFrame->SetEnabled(e.Payments);
  for (QWidget* control : std::initializer_list<QWidget*>{LAddPayment, BAddPayment, LPaidAmount, LRemainingAmount})
    control->setEnabled(e.Payments);
  BCreateKPFromPayment->setEnabled(e.CashInFromPayments);
  BCreateKWFromPayment->setEnabled(e.CashOutFromPayments);
  BDeletePayment->setEnabled(e.FromPayments);
  BAddKP->setEnabled(e.AddCashIn);
  BAddKW->setEnabled(e.AddCashOut);
  BAddRemittanceForm->setEnabled(e.AddTransferForm);
  BEditPayment->setEnabled(e.EditPayment);
  BFullPayment->setEnabled(e.FullPayment);
  const std::string suffix = tvx::grid::CurrencySuffix(Document);
  // A document without a payment list counts as nothing paid.
  const Currency paid = Document->Payments() ? Document->Payments()->PaidAmount() : Currency();
  LPaidAmount->setText(QString::fromStdString(PaidAmountText(paid, suffix)));
  LRemainingAmount->setText(QString::fromStdString(RemainingAmountText(state.Remaining, suffix)));
  BCreatePaymentFromPaymentReceipt->setEnabled(e.FromSlips);
  BDeletePaymentReceipt->setEnabled(e.FromSlips);
  BEditPaymentReceipt->setEnabled(e.EditSlip);
  BCreatePaymentFromRemittanceForm->setEnabled(e.FromForms);
  BDeleteRemittanceForm->setEnabled(e.FromForms);
  BEditRemittanceForm->setEnabled(e.EditForm);
}

// Without the invoice window the answer is no, which also keeps CreateSlip and EditSlip from going
// on.
bool TInvoicePaymentsWnd::SlipWindowExists(TDocumentKind kind) const {
  return InvoiceWnd && InvoiceWnd->SlipWindowExists(kind);
}

void TInvoicePaymentsWnd::FillPaymentReceiptsList() {
  FReceiptsModel->SetObjects(NotDeletedEntries(Document ? Document->CashSlips() : nullptr));
}

void TInvoicePaymentsWnd::FillPaymentReceiptItem(int row) { FReceiptsModel->FillRow(row); }

void TInvoicePaymentsWnd::FillRemittanceFormsList() {
  FFormsModel->SetObjects(NotDeletedEntries(Document ? Document->TransferForms() : nullptr));
}

void TInvoicePaymentsWnd::FillRemittanceFormItem(int row) { FFormsModel->FillRow(row); }

// Anything but the receipts list is taken for the forms list, so no third view may be passed here.
TObjectRowsModel* TInvoicePaymentsWnd::ModelOf(QTableView* list) const {
  return list == PaymentReceiptsList ? FReceiptsModel : FFormsModel;
}

std::vector<TPaymentDocument*> TInvoicePaymentsWnd::SelectedSlips(QTableView* list) const {
  std::vector<TPaymentDocument*> slips;
  // A row whose object is missing or is no payment document is passed over, so the result can be
  // shorter than the selection.
  for (int row : SelectedRows(list))
    if (auto* slip = dynamic_cast<TPaymentDocument*>(ModelOf(list)->Object(row))) slips.push_back(slip);
  return slips;
}

// Replaces the rows, so row numbers and selections taken before it no longer count. CreateSlip
// sums the selected payments before it, and EditSelectedSlip looks its row up after it.
void TInvoicePaymentsWnd::RefillAll() {
  PaymentsFrame->Refill();
  FillPaymentReceiptsList();
  FillRemittanceFormsList();
  UpdateInterface();
}

// EditSlip asks this after saving the invoice and opens no window for a slip that is no longer
// listed or is flagged deleted.
bool TInvoicePaymentsWnd::HasSlip(const TPaymentDocument& slip) const {
  if (!Document) return false;
  const TBasicObjectList* list =
      IsTransferForm(slip) ? static_cast<const TBasicObjectList*>(Document->TransferForms()) : Document->CashSlips();
  return list && list->IndexOf(&slip) >= 0 && !slip.Deleted();
}

void TInvoicePaymentsWnd::EditSelectedSlip(QTableView* list) {
  const std::vector<TPaymentDocument*> slips = SelectedSlips(list);
  if (slips.empty()) return;
  // With several rows selected, the first one is edited.
  TPaymentDocument* slip = slips.front();
  EditSlip(*slip);
  // EditSlip refills the lists on its way, so the row is looked up again by the slip. It may stand
  // elsewhere or have no row now.
  const int row = RowOf(*ModelOf(list), slip);
  if (row < 0) return;
  if (list == PaymentReceiptsList)
    FillPaymentReceiptItem(row);
  else
    FillRemittanceFormItem(row);
}

void TInvoicePaymentsWnd::EditSelectedPaymentReceipt() { EditSelectedSlip(PaymentReceiptsList); }

void TInvoicePaymentsWnd::EditSelectedRemittanceForm() { EditSelectedSlip(RemittanceFormsList); }

// Runs from checks that change nothing, through the question and the save of a new invoice, to the
// slip added to the document and its window. From the moment the slip is in the document, each way
// out without a stored slip must take it out again.
TPaymentDocument* TInvoicePaymentsWnd::CreateSlip(TDocumentKind kind, bool fromPayments) {
  // Without the slip's window nothing could be shown: the invoice is not saved for nothing.
  if (!Document || !InvoiceWnd || !SlipWindowExists(kind)) return nullptr;
  const std::vector<TPayment*> selected = PaymentsFrame->SelectedPayments();
  if (fromPayments && selected.empty()) return nullptr;
  // Summed before the save, as RefillAll replaces the rows and their selection: selected payments
  // of 50.00 and 20.00 give 70.00. No value means that the total is too large to hold.
  const std::optional<Currency> sum = SumOfAmounts({selected.begin(), selected.end()});
  if (!sum) {
    InvoiceWnd->Prompter().Error(kPaymentSection, "ErrorPaidTooLarge", {LargestAmountText()});
    return nullptr;
  }
  const Currency own = *sum;
  // Id 0 marks an invoice that was never stored, so there is no stored part to link the slip to.
  // If the user says no, nothing has changed yet.
  if (Document->Id() == 0) {
    if (!InvoiceWnd->Prompter().Ask(kInvoiceBaseSection, "PreCreateSlipSavePrompt")) return nullptr;
    const bool saved = InvoiceWnd->SaveBeforeCreatingSlip();
    // Done before the result is looked at, so the rows match the document after a refused save
    // too.
    RefillAll();
    if (!saved) return nullptr;
  }
  TPaymentDocument* slip = nullptr;
  if (kind == dkCashInSlip)
    slip = Document->NewCashInSlip();
  else if (kind == dkCashOutSlip)
    slip = Document->NewCashOutSlip();
  else if (kind == dkRemittanceForm)
    slip = Document->NewTransferForm();
  // A kind other than the three creates nothing.
  if (!slip) return nullptr;
  LinkToInvoicePart(*slip, *Document);
  bool stored = false;
  // The slip is already in the document's list. If validation, the defaults or the window throw,
  // it must leave that list, or the next save of the invoice would meet a slip the user never
  // confirmed.
  try {
    InvoiceWnd->ValidateSilently();
    InvoiceWnd->FillSlipDefaults(*slip, fromPayments, own);
    stored = InvoiceWnd->RunSlipWindow(*slip, this);
  } catch (...) {
    Document->RemovePaymentDocument(slip);
    throw;
  }
  if (!stored) {
    Document->RemovePaymentDocument(slip);
    return nullptr;
  }
  // Its window stored it: the invoice's next save must not store it again.
  if (slip->Id() != 0) slip->SetInserted(false);
  // No row is added here: AddSlipClick does that, so another caller must see to the rows itself.
  InvoiceWnd->OnSlipCreated(*slip);
  return slip;
}

// Unlike CreateSlip, this saves the invoice whether or not it is stored already. The window is
// checked first, so that nothing is saved when the slip could not be shown.
void TInvoicePaymentsWnd::EditSlip(TPaymentDocument& slip) {
  if (!InvoiceWnd || !SlipWindowExists(SlipKind(slip))) return;
  const bool saved = InvoiceWnd->SaveBeforeEditingSlip();
  RefillAll();
  if (!saved || !HasSlip(slip)) return;
  // The invoice window hears of the edit only when the slip window reports success.
  if (InvoiceWnd->RunSlipWindow(slip, this)) InvoiceWnd->OnSlipEdited(slip);
}

void TInvoicePaymentsWnd::DeleteSlip(TPaymentDocument& slip) {
  if (!Document) return;
  TBasicObjectList* list =
      IsTransferForm(slip) ? static_cast<TBasicObjectList*>(Document->TransferForms()) : Document->CashSlips();
  if (!list || list->IndexOf(&slip) < 0) return;
  // A slip with id 0 was never stored and has nothing to delete in the database. The database goes
  // first: if that throws, the slip is still in the list. After Remove the reference must not be
  // used.
  if (slip.Id() != 0) DeleteObject(slip);
  list->Remove(&slip);
}

void TInvoicePaymentsWnd::DeleteSelectedSlips(QTableView* list) {
  // Taken before Clear below, which drops the rows the selection is read from.
  const std::vector<TPaymentDocument*> slips = SelectedSlips(list);
  if (slips.empty() || !InvoiceWnd) return;
  if (!InvoiceWnd->Prompter().Ask(kInvoicePaymentsSection, "SlipDeletePrompt")) return;
  bool storeChanged = false;
  // Shared by the normal end and the failure: if the second of three slips throws, the first is
  // gone from the database all the same, so the rows are rebuilt and the data file is written in
  // both cases.
  auto finish = [&] {
    FillPaymentReceiptsList();
    FillRemittanceFormsList();
    UpdateInterface();
    if (storeChanged) InvoiceWnd->SaveDataFile();
  };
  ModelOf(list)->Clear(); // the rows point at slips that go now
  try {
    for (TPaymentDocument* slip : slips) {
      // Read now, because the slip is freed by DeleteSlip. It counts as a change of the store only
      // once DeleteSlip has returned.
      const bool stored = slip->Id() != 0;
      DeleteSlip(*slip);
      storeChanged = storeChanged || stored;
    }
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

void TInvoicePaymentsWnd::PaymentSelected() { UpdateInterface(); }

// The flag mutes StorePaymentInformationClick. A tick by the user clears records left in the
// document, and were this tick taken for one, the payment just added would go with them.
void TInvoicePaymentsWnd::EnsureStorePayments() {
  if (CBStorePaymentInformation->isChecked()) return;
  FLoading = true;
  CBStorePaymentInformation->setChecked(true);
  FLoading = false;
}

// Modified becomes the answer of ShowInvoicePayments; the invoice window, if there is one, is told
// at once.
void TInvoicePaymentsWnd::PaymentsChanged() {
  Modified = true;
  if (InvoiceWnd) InvoiceWnd->OnPaymentsEdited();
}

void TInvoicePaymentsWnd::EditSelectedPayment() {
  // False means that no payment was changed, so neither Modified nor the invoice window is
  // touched.
  if (!PaymentsFrame->EditSelected()) return;
  UpdateInterface();
  PaymentsChanged();
}

// The box is set under FLoading, so that showing a document is not taken for the user changing the
// option. The frame needs its payment list before Refill, and UpdateInterface comes last because
// it reads the filled lists.
void TInvoicePaymentsWnd::LoadPayments() {
  FLoading = true;
  CBStorePaymentInformation->setChecked(Document && Document->InvoiceData() &&
                                        Document->InvoiceData()->StorePaymentInformation.Value());
  PaymentsFrame->Payments = Document ? Document->Payments() : nullptr;
  if (InvoiceWnd) PaymentsFrame->Prompter = &InvoiceWnd->Prompter();
  PaymentsFrame->Refill();
  FillPaymentReceiptsList();
  FillRemittanceFormsList();
  UpdateInterface();
  FLoading = false;
}

void TInvoicePaymentsWnd::ClearLists() {
  PaymentsFrame->Payments = nullptr;
  PaymentsFrame->Refill();
  FReceiptsModel->Clear();
  FFormsModel->Clear();
}

// Reset at each showing, as the same window can be shown again for another invoice.
void TInvoicePaymentsWnd::FormShow() { Modified = false; }

void TInvoicePaymentsWnd::FormClose(TCloseAction&) {
  // Runs for any way of closing. The document must therefore stay set until ShowModal has
  // returned.
  if (Document && Document->InvoiceData())
    Document->InvoiceData()->StorePaymentInformation.SetValue(CBStorePaymentInformation->isChecked());
}

void TInvoicePaymentsWnd::StorePaymentInformationClick() {
  if (FLoading || !Document || !InvoiceWnd || !Document->InvoiceData() || !Document->Payments()) return;
  TPayableInvoice invoice{*Document};
  TInvoicePayments rules(invoice, kInvoicePaymentsRules, InvoiceWnd->Prompter());
  // Counted beforehand, because the rules may delete the records.
  const bool hadRecords = Document->Payments()->CountNotDeleted() > 0;
  // The rows point at records that may go now.
  if (!rules.StoreBoxChanged(CBStorePaymentInformation->isChecked(), [this] { ReleaseRows(); })) {
    // The change was refused, so the box is ticked again, under the flag so that this does not ask
    // a second time.
    FLoading = true;
    CBStorePaymentInformation->setChecked(true);
    FLoading = false;
    return;
  }
  // ReleaseRows may have taken the list from the frame, so it is handed back before the refill.
  PaymentsFrame->Payments = Document->Payments();
  PaymentsFrame->Refill();
  UpdateInterface();
  // Switching the option with no records present changes no payment, so the invoice window is not
  // told.
  if (hadRecords) PaymentsChanged();
}

// This only detaches the frame; the caller must set Payments again and refill once the records are
// gone.
void TInvoicePaymentsWnd::ReleaseRows() {
  PaymentsFrame->Payments = nullptr;
  PaymentsFrame->Refill();
}

void TInvoicePaymentsWnd::AddSlipClick(TDocumentKind kind, bool fromPayments) {
  TPaymentDocument* slip = CreateSlip(kind, fromPayments);
  if (!slip) return;
  TObjectRowsModel* model = kind == dkRemittanceForm ? FFormsModel : FReceiptsModel;
  // The invoice window's handlers ran inside CreateSlip and may have filled the lists already. The
  // check keeps the slip from getting two rows.
  if (RowOf(*model, slip) < 0) model->AddObject(slip);
  UpdateInterface();
}

// Ownership passes to the frame, which shows the editor. False means the user gave up: nothing is
// recorded and the store option stays as it was. Without withDate the payment keeps the date a new
// one has.
void TInvoicePaymentsWnd::RecordNewPayment(Currency amount, bool withDate, TDateTime date, const std::string& remarks) {
  auto payment = std::make_unique<TPayment>();
  payment->Amount.SetValue(amount);
  if (withDate) payment->Date.SetValue(date);
  payment->Remarks.SetValue(remarks);
  if (!PaymentsFrame->EditNewPayment(std::move(payment))) return;
  EnsureStorePayments();
  PaymentsChanged();
  UpdateInterface();
}

void TInvoicePaymentsWnd::PaymentFromPaymentReceiptsClick() {
  const std::vector<TPaymentDocument*> slips = SelectedSlips(PaymentReceiptsList);
  if (slips.empty()) return;
  // A KP of 100.00 from 10 May and a KW of 30.00 from 20 May give 70.00, dated 20 May, with both
  // remarks joined by a semicolon. Held is false when the total is too large to hold.
  const TSlipsPayment p = PaymentFromSlips({slips.begin(), slips.end()}, Today());
  if (!p.Held) {
    if (InvoiceWnd) InvoiceWnd->Prompter().Error(kPaymentSection, "ErrorPaidTooLarge", {LargestAmountText()});
    return;
  }
  RecordNewPayment(p.Amount, /*withDate=*/true, p.Date, p.Remarks);
}

void TInvoicePaymentsWnd::PaymentFromRemittanceFormsClick() {
  const std::vector<TPaymentDocument*> forms = SelectedSlips(RemittanceFormsList);
  if (forms.empty()) return;
  const std::optional<Currency> sum = SumOfBalances({forms.begin(), forms.end()});
  if (!sum) {
    if (InvoiceWnd) InvoiceWnd->Prompter().Error(kPaymentSection, "ErrorPaidTooLarge", {LargestAmountText()});
    return;
  }
  // Forms give just the sum of their balances. Date and remarks are left to the user in the
  // editor.
  RecordNewPayment(*sum, /*withDate=*/false, EmptyDate, {});
}

void TInvoicePaymentsWnd::FullPaymentClick() {
  TPaymentsWindowState state;
  // Taken as ticked, because the payment turns the option on itself below. What remains then
  // decides: 20.00 left is paid without a dialog, while 0.00 or -50.00 ends here.
  state.StorePayments = true;
  state.Remaining = RemainingAmount();
  if (!PaymentsEnabling(state).FullPayment) return;
  PaymentsFrame->AddPayment(state.Remaining);
  PaymentsChanged();
  EnsureStorePayments();
  UpdateInterface();
}

void TInvoicePaymentsWnd::AddPaymentClick() {
  // The editor starts from the remaining amount. A cancelled one leaves the option and Modified
  // alone.
  if (PaymentsFrame->NewPayment(RemainingAmount())) {
    PaymentsChanged();
    EnsureStorePayments();
  }
  UpdateInterface();
}

void TInvoicePaymentsWnd::DeletePaymentsClick() {
  if (PaymentsFrame->GetSelCount() == 0 || !InvoiceWnd || !Document || !Document->Payments()) return;
  TPayableInvoice invoice{*Document};
  TInvoicePayments rules(invoice, kInvoicePaymentsRules, InvoiceWnd->Prompter());
  // The selected payments are collected before the call starts, and the rules run the callback to
  // let the rows go before the records do. If the user says no, the window stays as it is.
  if (!rules.DeletePayments(PaymentsFrame->SelectedPayments(), [this] { ReleaseRows(); })) return;
  PaymentsFrame->Payments = Document->Payments();
  PaymentsFrame->Refill();
  UpdateInterface();
  PaymentsChanged();
}

namespace tvx::payments {

bool ShowInvoicePayments(QWidget* parent, TBasicInvoice& invoice, IInvoicePaymentsHost& host) {
  auto* window = CatalogWindowAs<TInvoicePaymentsWnd>("TInvoicePaymentsWnd");
  if (!window) return false;
  TPopupParent popup(window, parent);
  // Runs when the function is left, by an exception too. The catalog keeps the window after the
  // invoice is gone, so it must hold no pointers into it. The lists are emptied before Document is
  // dropped.
  struct TRelease {
    TInvoicePaymentsWnd* Window;
    ~TRelease() {
      Window->ClearLists();
      Window->Document = nullptr;
      Window->InvoiceWnd = nullptr;
    }
  } release{window};
  // Both pointers must be set before LoadPayments, which reads the document and takes the prompter
  // from the host.
  window->Document = &invoice;
  window->InvoiceWnd = &host;
  window->LoadPayments();
  window->ShowModal();
  // True when payment records changed. Slips created, edited or deleted do not count, since they
  // are stored at once on their own.
  return window->Modified;
}

void RegisterInvoicePaymentsWindows() {
  // Only the ways to make the windows are registered here. The name must be the one
  // ShowInvoicePayments asks the catalog for.
  RegisterWindowClass("TInvoicePaymentsWnd", [] { return new TInvoicePaymentsWnd(); });
  RegisterWindowClass("TPaymentWnd", [] { return new TPaymentWnd(); });
  // The payments of an invoice with a line, and a payment added there.
  RegisterWindowRoad("TInvoicePaymentsWnd",
                     {.DocumentKind = Qmdataspace::dkVatInvoice, .Button = "BExtras", .Needs = TRoadNeeds::rnLine});
  RegisterWindowRoad("TPaymentWnd", {.Owner = "TInvoicePaymentsWnd", .Button = "BAddPayment"});
}

} // namespace tvx::payments

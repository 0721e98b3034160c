// The cash slip window: its table, the kind switch, the customer picking, the checks and the
// printout.
#include "features/payments/windows/payment_receipt_wnd.h"

#include "core/base/settings.h"
#include "core/base/text_lookup.h"
#include "core/data/customer.h"
#include "core/data/document_kinds.h"
#include "core/data/payment_documents.h"
#include "core/notemarkup/note_markup.h"
#include "core/objects/object_requests.h"
#include "core/objects/property_ids.h"
#include "features/currencies/windows/currency_frames.h"
#include "features/documents/windows/document_form_converters.h"
#include "features/documents/windows/document_form_groups.h"
#include "features/documents/windows/serial_no_frame.h"
#include "ui/kit/control_events.h"
#include "ui/kit/date_frames.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/window_catalog.h"
#include "ui/lists/filters/combo_text_start.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

using namespace Qmdataspace;
using namespace tvx::kit;
using namespace tvx::paymentdocs;

namespace {

// Edits one cash slip in a window made from a table, whose rows move values between controls and
// document through load and store functions. Starting an edit looks up the document, loads the
// controls, sets which are enabled and takes the snapshot for Cancel. A new kind or date is
// written to the document at once, because the number frame is then handed that document; the
// parties wait in their edits for the store functions. FDocument is null outside an edit, and the
// methods that use it return early then. The converters cast without checking, so each belongs
// only to rows of its control type and to a cash slip.
TPaymentReceipt& SlipOf(TBasicDataObject& object) { return static_cast<TPaymentReceipt&>(object); }

// The row has property id 0, so the text comes from the slip itself and the property argument is
// ignored. ShowTextStart has to follow setText, which leaves the cursor at the end and would show
// the tail of a long address.
void LoadRemitter(QWidget& control, TObjectProperty*, TBasicDataObject& object) {
  auto& edit = static_cast<QLineEdit&>(control);
  edit.setText(QString::fromStdString(SlipOf(object).Remitter()));
  ShowTextStart(edit);
}
// Trimming means that a party of blanks alone is stored as an empty one.
void StoreRemitter(QWidget& control, TObjectProperty*, TBasicDataObject& object) {
  SlipOf(object).SetRemitter(static_cast<QLineEdit&>(control).text().trimmed().toStdString());
}
void LoadRecipient(QWidget& control, TObjectProperty*, TBasicDataObject& object) {
  auto& edit = static_cast<QLineEdit&>(control);
  edit.setText(QString::fromStdString(SlipOf(object).Recipient()));
  ShowTextStart(edit);
}
void StoreRecipient(QWidget& control, TObjectProperty*, TBasicDataObject& object) {
  SlipOf(object).SetRecipient(static_cast<QLineEdit&>(control).text().trimmed().toStdString());
}

// Item 0 KP, item 1 KW; any other kind shows no item. The kind changes only by its choice.
void LoadKind(QWidget& control, TObjectProperty*, TBasicDataObject& object) {
  const TDocumentKind kind = DocumentKindOf(SlipOf(object).Data()->DocumentType.Value());
  static_cast<QComboBox&>(control).setCurrentIndex(kind == dkCashInSlip ? 0 : kind == dkCashOutSlip ? 1 : -1);
}
void LoadNumber(QWidget& control, TObjectProperty*, TBasicDataObject& object) {
  static_cast<TSerialNoFrame&>(control).LoadFromDocument(SlipOf(object), dkNone);
}
void StoreNumber(QWidget& control, TObjectProperty* property, TBasicDataObject&) {
  if (property) property->SetAsText(static_cast<TSerialNoFrame&>(control).GetSerialNo());
}

const TFormConverter kRemitterConverter{&LoadRemitter, &StoreRemitter};
const TFormConverter kRecipientConverter{&LoadRecipient, &StoreRecipient};
// Nothing is stored here because CBDocTypeSelect has already written the kind. A document of
// another kind, shown with no item, thus keeps its kind when the controls are stored.
const TFormConverter kKindConverter{&LoadKind, &StoreNothing};
const TFormConverter kSlipNumberConverter{&LoadNumber, &StoreNumber};

// The window's table: the transaction (parties, amount, currency, title) at the left, the
// document (kind, number, date, link) at the right. The pick buttons and the amount-from-parent
// box are placed beside their edits.
const std::vector<TFormGroup>& SlipForm() {
  using W = TPaymentReceiptWnd;
  static const std::vector<TFormGroup> groups{
      NamedGroup(Into<&W::GBTransaction>, "GBTransaction", TGroupPlace::Top, 3,
                 {{Into<&W::ERemitter>, "ERemitter", Into<&W::LRemitter>, "LRemitter", 0, &kRemitterConverter},
                  {Into<&W::SBRemitter>, "SBRemitter", nullptr, nullptr, 0, nullptr, {}, TRowPlace::Own},
                  {Into<&W::ERecipient>, "ERecipient", Into<&W::LRecipient>, "LRecipient", 0, &kRecipientConverter},
                  {Into<&W::SBRecipient>, "SBRecipient", nullptr, nullptr, 0, nullptr, {}, TRowPlace::Own},
                  W::AmountRow<W>(),
                  W::AmountFromParentRow<W>(),
                  W::CurrencyRow<W>(),
                  W::AgreementRow<W>()}),
      NamedGroup(Into<&W::GBDocument>, "GBDocument", TGroupPlace::Top, 2,
                 {{Into<&W::CBDocType>, "CBDocType", Into<&W::LDocType>, "LDocType", BASICDOCUMENTDATA_DOCUMENT_TYPE,
                   &kKindConverter},
                  tvx::docshared::NumberRowOf<W>(&kSlipNumberConverter),
                  {Into<&W::IssueDateFrame>, "IssueDateFrame", Into<&W::LDateOfIssue>, "LDateOfIssue",
                   BASICDOCUMENTDATA_DATE_OF_ISSUE, &tvx::docshared::kDateConverter},
                  W::AttachedToRow<W>(),
                  W::PrintWithParentRow<W>()}),
  };
  return groups;
}

// The kind box's items in the active language ("KP;KW;" in Polish).
void FillKindItems(QComboBox& box, const std::string& list) {
  // The position survives the refill, so a change of language does not change the chosen kind; -1,
  // no item, is kept as well.
  const int current = box.currentIndex();
  // Emptying and refilling the box must not be reported as the choice of another kind.
  const QSignalBlocker block(box);
  box.clear();
  for (const QString& item : QString::fromStdString(list).split(QLatin1Char(';'), Qt::SkipEmptyParts))
    box.addItem(item);
  if (box.count() < 2) box.addItems({QStringLiteral("KP"), QStringLiteral("KW")});
  box.setCurrentIndex(current);
}

} // namespace

TPaymentReceiptWnd::TPaymentReceiptWnd(QWidget* owner) : TBasePaymentDocWnd(owner) {
  SetFormDesign(this, "PaymentReceiptWnd");
  ObjectType = otPaymentReceipt;
  BuildTable(SlipForm());
  PlaceBesideEdits("GBTransaction", {{SBRemitter, 0}, {SBRecipient, 1}, {CBAmountFromParent, 2}}, "GBDocument");
  ShowPickAndLinkTexts({SBRemitter, SBRecipient});
  FillKindItems(*CBDocType, DesignText(this, "CBDocType").toStdString());
  ERemitter->setMinimumWidth(280);
  // A party's name and address longer than its box shows its beginning.
  KeepTextStartShown(*ERemitter);
  KeepTextStartShown(*ERecipient);
  // The date and the number whole in both languages.
  IssueDateFrame->setMinimumWidth(150);
  SerialNoFrame->setMinimumWidth(150);

  BindBaseControls(*this);
  OnChange(CBDocType, [this] { RunShowingError([this] { CBDocTypeSelect(); }); });
  OnClick(SBRemitter, TCommandKind::Acts, [this] { RunShowingError([this] { SBRemitterClick(); }); });
  OnClick(SBRecipient, TCommandKind::Acts, [this] { RunShowingError([this] { SBRecipientClick(); }); });
  IssueDateFrame->OnChange = [this](TTDateFrame*) { RunShowingError([this] { IssueDateChanged(); }); };
  SetClientSize(760, 240);
}

// The frame is a child widget and is deleted only later, by the QWidget base. Its callback
// captures this window, so it is removed first; a late date change would otherwise call into a
// partly destroyed object.
TPaymentReceiptWnd::~TPaymentReceiptWnd() { IssueDateFrame->OnChange = nullptr; }

TPaymentDocument* TPaymentReceiptWnd::GetDocument() const { return FDocument; }

// The base goes first, since a language gives the link label its bare text, which
// ShowPickAndLinkTexts then completes again. The kind items the constructor took from the design
// are replaced by those of the active language.
void TPaymentReceiptWnd::OnShellLoaded() {
  TBasePaymentDocWnd::OnShellLoaded();
  FillKindItems(*CBDocType, GTL_LngStr("PAYMENTRECEIPTWND", "CBDocType"));
  ShowPickAndLinkTexts({SBRemitter, SBRecipient});
}

// FDocument only points at the edited object and does not own it, so it must not outlive the
// release.
void TPaymentReceiptWnd::ReleaseObject() {
  TBasePaymentDocWnd::ReleaseObject();
  FDocument = nullptr;
}

// FDocument is cleared first, so that a refresh during the base's switch returns early and does
// not touch the former document. The new one is looked up after that switch; if the edited object
// is no cash slip, the cast gives null and LoadControls does nothing. The snapshot follows the
// first load, which may still attach a parent.
void TPaymentReceiptWnd::SetEditMode(int8_t mode) {
  FDocument = nullptr;
  TBasePaymentDocWnd::SetEditMode(mode);
  FDocument = LoadEditedDocument<TPaymentReceipt>(mode);
  LoadControls(/*first=*/true);
  KeepStoredCopy();
}

void TPaymentReceiptWnd::LoadControls(bool first) {
  if (!FDocument) return;
  TBasePaymentDocWnd::LoadControls(first);
  // Only the first load sets the starting kind. After a switch from KP to KW a reload still leaves
  // FLoadedKind at KP, while FLastDocTypeIndex follows the box on each load.
  if (first) FLoadedKind = DocumentKindOf(FDocument->Data()->DocumentType.Value());
  FLastDocTypeIndex = CBDocType->currentIndex();
  UpdateInterface();
  TakeAmountFromParent();
}

// The rules see the box and the kind as they stand in the window now, so this has to run again
// after either changes.
void TPaymentReceiptWnd::UpdateInterface() {
  TBasePaymentDocWnd::UpdateInterface();
  if (!FDocument) return;
  const TSlipEnabling e = SlipEnabling(*FDocument, CBAmountFromParent->isChecked(), CBDocType->currentIndex());
  ERemitter->setEnabled(e.Remitter);
  SBRemitter->setEnabled(e.RemitterPick);
  ERecipient->setEnabled(e.Recipient);
  SBRecipient->setEnabled(e.RecipientPick);
  CBDocType->setEnabled(e.Kind);
}

// A switch of kind turns the payer into the payee: with A and B in the edits under KP, KW shows B
// and A. Only the edits are swapped here. The kind is set in the document before DocumentChanged
// receives it, and the index is remembered last, so that the next choice is compared with this
// one.
void TPaymentReceiptWnd::CBDocTypeSelect() {
  if (!FDocument) return;
  const TDocumentKind previous = DocumentKindOf(FDocument->Data()->DocumentType.Value());
  const TSlipKindSwitch change = SwitchSlipKind(CBDocType->currentIndex(), FLastDocTypeIndex, previous, FLoadedKind);
  // Without this exit the parties would be swapped although the kind stayed the same.
  if (!change.Changed) return;
  const QString remitter = ERemitter->text();
  ERemitter->setText(ERecipient->text());
  ERecipient->setText(remitter);
  FDocument->Data()->DocumentType.SetValue(ToNumber(change.Kind));
  SerialNoFrame->DocumentChanged(*FDocument, change.CompareKind, tvx::docshared::TSerialNoEvent::Kind);
  FLastDocTypeIndex = CBDocType->currentIndex();
  UpdateInterface();
}

// The date goes into the document first, because the number frame is handed the document and must
// find the new date there.
void TPaymentReceiptWnd::IssueDateChanged() {
  if (!FDocument) return;
  FDocument->Data()->DateOfIssue.SetValue(IssueDateFrame->Date());
  SerialNoFrame->DocumentChanged(*FDocument, dkNone, tvx::docshared::TSerialNoEvent::IssueDate);
}

// A missing picker or a cancelled choice leaves the edit as it was. The customer gets only its id
// before LoadObject, which reads the rest. Just the text is taken over; no reference to the
// customer is kept here.
void TPaymentReceiptWnd::PickParty(QLineEdit* edit) {
  if (!PickCustomer) return;
  const std::optional<uint32_t> id = PickCustomer(this);
  if (!id) return;
  TCustomer customer;
  customer.SetId(*id);
  LoadObject(customer);
  edit->setText(QString::fromStdString(customer.NameAndAddress()));
}

// On a KP, item 0, the customer is the one who pays; on a KW it is the recipient. With no item
// chosen the index is -1 and neither button opens the picker.
void TPaymentReceiptWnd::SBRemitterClick() {
  if (CBDocType->currentIndex() == 0) PickParty(ERemitter);
}

void TPaymentReceiptWnd::SBRecipientClick() {
  if (CBDocType->currentIndex() == 1) PickParty(ERecipient);
}

bool TPaymentReceiptWnd::CheckDocument(bool strict) { return FEditor.CheckSlip(strict); }

// The lines are cleared before the check, so without a document the caller gets an empty script
// and not the lines of an earlier one.
void TPaymentReceiptWnd::MakeDocumentScript(std::vector<std::string>& lines) {
  lines.clear();
  if (!FDocument) return;
  tvx::notes::MakeCashSlipMarkup(*FDocument, Settings().InvoiceTemplate(), lines);
}

unsigned TPaymentReceiptWnd::MakePrintScript(std::vector<std::string>& lines, unsigned printerCopies) {
  lines.clear();
  if (!FDocument) return 1;
  return tvx::notes::MakePrintedPaymentDocumentMarkup(*FDocument, Settings().InvoiceTemplate(), std::nullopt,
                                                      printerCopies, lines);
}

void TPaymentReceiptWnd::FormShow() {
  TBasePaymentDocWnd::FormShow();
  // The zero timer sets the focus once the event loop runs again, after the showing has been
  // handled, which could otherwise move it elsewhere. Passing this window as the context drops the
  // call if the window is destroyed first. A disabled number edit cannot take the focus, hence the
  // test at that moment.
  QTimer::singleShot(0, this, [this] {
    if (SerialNoFrame->ESerialNo->isEnabled()) SerialNoFrame->ESerialNo->setFocus(Qt::OtherFocusReason);
  });
}

void RegisterPaymentReceiptWnd() {
  RegisterWindowClass("TPaymentReceiptWnd", [] { return static_cast<QWidget*>(new TPaymentReceiptWnd()); });
}

// The correcting note window: its controls, loading, the corrected invoice taken over, validation
// and the addressee's dictionary copy.
#include "docs/invoices/windows/crt_note_wnd.h"

#include "basics/ascii_text.h"
#include "data/basic_document.h"
#include "data/basic_invoice.h"
#include "data/crt_document.h"
#include "data/customer.h"
#include "data/document_kinds.h"
#include "docs/invoices/base/invoice_document_service.h"
#include "docs/invoices/frames/issuer_frame.h"
#include "docs/invoices/frames/serial_no_frame.h"
#include "docs/invoices/windows/document_window_frames.h"
#include "docs/invoices/windows/document_window_rules.h"
#include "gui/kit/core/date_frames.h"
#include "gui/kit/core/form_builder.h"
#include "masterdata/customers/customer_frame.h"
#include "objects/data_object_factory.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qmdataspace;
using namespace tvx::kit;
using namespace tvx::invoicewindows;
using tvx::invoicebase::InvoiceDocumentService;

namespace {

// Edits a correcting note, which sets an incorrect text against the correct one for an invoice and
// has no line grid. SetEditMode takes the document from EditedObject and fills the controls;
// LoadControls and ValidateObject then carry the same fields in opposite directions. The addressee
// is kept as the document's purchaser, while the seller and purchaser of the corrected invoice are
// separate objects with their own edit fields. Choosing an invoice or an addressee updates the
// document first, and the controls are then refilled from it.
constexpr uint8_t kDocumentParty = 0;

// A maxHeight of 0 leaves the memo free to grow. Tab moves to the next control instead of being
// typed into the text.
QPlainTextEdit* MakeMemo(QWidget* parent, const char* name, int maxHeight) {
  auto* memo = MakeControl<QPlainTextEdit>(parent, name);
  memo->setTabChangesFocus(true);
  memo->setMinimumHeight(40);
  if (maxHeight > 0) memo->setMaximumHeight(maxHeight);
  return memo;
}

// The explicit std::string makes a copy, so the result does not depend on the temporary that
// toStdString creates. The two overloads below end up here, so the text "  A 1 " from either kind
// of control is stored as "A 1".
std::string Trimmed(const QString& text) { return std::string(TrimAsciiBlanks(text.toStdString())); }
std::string Trimmed(const QLineEdit* edit) { return Trimmed(edit->text()); }
std::string Trimmed(const QPlainTextEdit* memo) { return Trimmed(memo->toPlainText()); }

// A missing party empties the three controls, so nothing from a party shown earlier stays on the
// screen.
void ShowParty(const TCustomer* party, QLineEdit* name, QPlainTextEdit* address, QLineEdit* nip) {
  name->setText(party ? QString::fromStdString(party->Name.Value()) : QString());
  address->setPlainText(party ? QString::fromStdString(party->Address.Value()) : QString());
  nip->setText(party ? QString::fromStdString(party->Nip.Value()) : QString());
}

// The reverse of ShowParty, with the texts trimmed. For a missing party the typed texts are
// dropped, as there is no object to hold them.
void StoreParty(TCustomer* party, const QLineEdit* name, const QPlainTextEdit* address, const QLineEdit* nip) {
  if (!party) return;
  party->Name.SetValue(Trimmed(name));
  party->Address.SetValue(Trimmed(address));
  party->Nip.SetValue(Trimmed(nip));
}

} // namespace

TCrtNoteWnd::TCrtNoteWnd(QWidget* owner) : TInvoiceBaseWnd(owner) {
  SetFormDesign(this, "CrtNoteWnd", QStringLiteral("Nota korygująca"));
  ObjectType = otCrtNote;

  GBNote = MakeControl<QGroupBox>(this, "GBNote", QStringLiteral("Nota:"));
  LSerialNo = MakeControl<QLabel>(GBNote, "LSerialNo", QStringLiteral("Numer kolejny:"));
  SerialNoFrame = new TSerialNoFrame(GBNote);
  LDateOfIssue = MakeControl<QLabel>(GBNote, "LDateOfIssue", QStringLiteral("Data wystawienia:"));
  IssueDateFrame = new TTDateFrame(GBNote);
  IssueDateFrame->setObjectName(QStringLiteral("IssueDateFrame"));
  LDuplicate = MakeControl<QLabel>(GBNote, "LDuplicate", QStringLiteral("Data duplikatu:"));
  DuplicateFrame = new TTDateFrame(GBNote);
  DuplicateFrame->setObjectName(QStringLiteral("DuplicateFrame"));
  BAdvanced = MakeControl<QPushButton>(GBNote, "BAdvanced", QStringLiteral("Zaawansowane..."));
  auto* header = new QGridLayout(GBNote);
  // The returned index is used as the first free row, so the button stays below the labelled pairs
  // when their number changes.
  int row = AddLabelledRows(header,
                            {{LSerialNo, SerialNoFrame}, {LDateOfIssue, IssueDateFrame}, {LDuplicate, DuplicateFrame}});
  header->addWidget(BAdvanced, row, 1, Qt::AlignRight);

  GBIssuer = MakeControl<QGroupBox>(this, "GBIssuer", QStringLiteral("Wystawca:"));
  IssuerFrame = new TIssuerFrame(GBIssuer);
  (new QVBoxLayout(GBIssuer))->addWidget(IssuerFrame);

  GBRecipient = MakeControl<QGroupBox>(this, "GBRecipient", QStringLiteral("Adresat:"));
  RecipientFrame = new TCustomerFrame(GBRecipient);
  RecipientFrame->setObjectName(QStringLiteral("RecipientFrame"));
  (new QVBoxLayout(GBRecipient))->addWidget(RecipientFrame);

  GBCorrectedInvoice =
      MakeControl<QGroupBox>(this, "GBCorrectedInvoice", QStringLiteral("Faktura, której dotyczy nota:"));
  CrtFrame = new TCrtFrame(GBCorrectedInvoice);
  LCISellerName = MakeControl<QLabel>(GBCorrectedInvoice, "LCISellerName", QStringLiteral("Sprzedawca:"));
  ECISellerName = MakeControl<QLineEdit>(GBCorrectedInvoice, "ECISellerName");
  LCISellerAddress = MakeControl<QLabel>(GBCorrectedInvoice, "LCISellerAddress", QStringLiteral("Adres:"));
  MCISellerAddress = MakeMemo(GBCorrectedInvoice, "MCISellerAddress", 64);
  LCISellerNIP = MakeControl<QLabel>(GBCorrectedInvoice, "LCISellerNIP", QStringLiteral("NIP:"));
  ECISellerNIP = MakeControl<QLineEdit>(GBCorrectedInvoice, "ECISellerNIP");
  LCIPurchaserName = MakeControl<QLabel>(GBCorrectedInvoice, "LCIPurchaserName", QStringLiteral("Nabywca:"));
  ECIPurchaserName = MakeControl<QLineEdit>(GBCorrectedInvoice, "ECIPurchaserName");
  LCIPurchaserAddress = MakeControl<QLabel>(GBCorrectedInvoice, "LCIPurchaserAddress", QStringLiteral("Adres:"));
  MCIPurchaserAddress = MakeMemo(GBCorrectedInvoice, "MCIPurchaserAddress", 64);
  LCIPurchaserNIP = MakeControl<QLabel>(GBCorrectedInvoice, "LCIPurchaserNIP", QStringLiteral("NIP:"));
  ECIPurchaserNIP = MakeControl<QLineEdit>(GBCorrectedInvoice, "ECIPurchaserNIP");
  auto* corrected = new QGridLayout(GBCorrectedInvoice);
  // The frame takes row 0 across all four columns; the two parties share the rows below it.
  corrected->addWidget(CrtFrame, 0, 0, 1, 4);
  // The first index is the side, seller and then purchaser, and the second is the line within it:
  // name, address, tax number. The order here decides the places in the grid.
  const std::pair<QLabel*, QWidget*> parties[][3] = {
      {{LCISellerName, ECISellerName}, {LCISellerAddress, MCISellerAddress}, {LCISellerNIP, ECISellerNIP}},
      {{LCIPurchaserName, ECIPurchaserName},
       {LCIPurchaserAddress, MCIPurchaserAddress},
       {LCIPurchaserNIP, ECIPurchaserNIP}}};
  for (int side = 0; side < 2; ++side)
    for (int line = 0; line < 3; ++line) {
      corrected->addWidget(parties[side][line].first, line + 1, side * 2);
      corrected->addWidget(parties[side][line].second, line + 1, side * 2 + 1);
    }

  GBCorrection = MakeControl<QGroupBox>(this, "GBCorrection", QStringLiteral("Korekta:"));
  LIncorrect = MakeControl<QLabel>(GBCorrection, "LIncorrect", QStringLiteral("Treść korygowana:"));
  // The 0 sets no height limit, so this memo and the one for the correct text can use the spare
  // height that the stretch of their group brings.
  MIncorrect = MakeMemo(GBCorrection, "MIncorrect", 0);
  LCorrected = MakeControl<QLabel>(GBCorrection, "LCorrected", QStringLiteral("Treść prawidłowa:"));
  MCorrected = MakeMemo(GBCorrection, "MCorrected", 0);
  auto* correction = new QGridLayout(GBCorrection);
  correction->addWidget(LIncorrect, 0, 0);
  correction->addWidget(LCorrected, 0, 1);
  correction->addWidget(MIncorrect, 1, 0);
  correction->addWidget(MCorrected, 1, 1);

  auto* top = new QHBoxLayout;
  top->addWidget(GBNote);
  top->addWidget(GBIssuer, 1);
  top->addWidget(GBRecipient, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(GBCorrectedInvoice);
  layout->addWidget(GBCorrection, 1);
  layout->addWidget(ActionPanel);
  SetClientSize(1000, 680);

  RecipientFrame->SetPartyMode(kDocumentParty);
  RecipientFrame->OnCustomerPicked = [this](TCustomerFrame*) { AddresseeChanged(); };
  SerialNoFrame->FOnSearch = [this](TSerialNoFrame*, uint32_t kind, uint32_t id) { LoadDocument(kind, id); };
  CrtFrame->FOnSearch = [this](TCrtFrame*, uint32_t kind, uint32_t id) {
    Guarded([&] { LoadCorrectedInvoice(kind, id); });
  };
  IssueDateFrame->OnChange = [this](TTDateFrame*) { IssueDateChanged(); };
  // Only the issuer block is given to the base class, since this window has no line grid to give.
  FIssuerFrame = IssuerFrame;
  connect(BAdvanced, &QPushButton::clicked, this, [this] { ShowAdvancedOptions(); });
}

TCrtNoteWnd::~TCrtNoteWnd() = default;

TAdvancedInvoiceWnd& TCrtNoteWnd::Advanced() {
  return SetSharedOrOwn(AdvancedWnd, "TAdvancedInvoiceWnd", FOwnAdvanced);
}

TBasicInvoice* TCrtNoteWnd::GetDocument() { return FDocument; }

void TCrtNoteWnd::SetEditMode(int8_t mode) {
  TInvoiceBaseWnd::SetEditMode(mode);
  // A typed view of the edited object; an object of another type gives null, and the methods below
  // then return without doing anything.
  FDocument = dynamic_cast<TCrtNote*>(EditedObject);
  // Runs before LoadControls, which only shows what the document already holds.
  LoadStoredDocument(FDocument, mode);
  LoadControls(/*first=*/true);
}

// Uses FDocument without checking it, so a caller has to check first, as LoadControls does.
void TCrtNoteWnd::ShowCorrectedParties() {
  ShowParty(FDocument->CorrectedSeller(), ECISellerName, MCISellerAddress, ECISellerNIP);
  ShowParty(FDocument->CorrectedPurchaser(), ECIPurchaserName, MCIPurchaserAddress, ECIPurchaserNIP);
}

void TCrtNoteWnd::LoadControls(bool first) {
  if (!FDocument || !FDocument->Data()) return;
  const TBasicDocumentData& data = *FDocument->Data();
  UpdateCaption();
  SerialNoFrame->SetSearchEnabled(data.Duplicate.Value());
  SerialNoFrame->LoadFromDocument(*FDocument, 0);
  IssueDateFrame->SetDate(data.DateOfIssue.Value());
  DuplicateFrame->SetDate(data.DuplicateDate.Value());
  // Later reloads pass false and keep the current FCopies instead of going back to the settings.
  if (first) FCopies = CopiesFromSettings();
  IssuerFrame->Document = FDocument;
  IssuerFrame->Reload();
  // The addressee has no object of its own: the frame edits the document's purchaser, which
  // validation and the dictionary copy use too.
  RecipientFrame->FCustomer = FDocument->Purchaser();
  RecipientFrame->LoadCustomer();
  CrtFrame->FDocument = FDocument;
  CrtFrame->LoadFromDocument();
  ShowCorrectedParties();
  // Either text may be missing from the document; its memo is then shown empty.
  const TTextProperty* incorrect = FDocument->IncorrectContent();
  const TTextProperty* correct = FDocument->CorrectedContent();
  MIncorrect->setPlainText(QString::fromStdString(incorrect ? incorrect->Value() : std::string()));
  MCorrected->setPlainText(QString::fromStdString(correct ? correct->Value() : std::string()));
  UpdateInterface();
}

// Stores the controls in the document whether or not a check is wanted, and returns true straight
// after that when it is not. Only a missing document or missing data prevents the store.
bool TCrtNoteWnd::ValidateObject(bool check) {
  if (!FDocument || !FDocument->Data()) return false;
  TBasicDocumentData& data = *FDocument->Data();
  data.SerialNo.SetValue(SerialNoFrame->GetSerialNo());
  data.DateOfIssue.SetValue(IssueDateFrame->Date());
  data.DuplicateDate.SetValue(DuplicateFrame->Date());
  IssuerFrame->StoreIssuer();
  RecipientFrame->StoreCustomer();
  CrtFrame->StoreToDocument();
  // These are the parties of the corrected invoice, stored apart from the addressee that the frame
  // has written above.
  StoreParty(FDocument->CorrectedSeller(), ECISellerName, MCISellerAddress, ECISellerNIP);
  StoreParty(FDocument->CorrectedPurchaser(), ECIPurchaserName, MCIPurchaserAddress, ECIPurchaserNIP);
  if (TTextProperty* incorrect = FDocument->IncorrectContent()) incorrect->SetValue(Trimmed(MIncorrect));
  if (TTextProperty* correct = FDocument->CorrectedContent()) correct->SetValue(Trimmed(MCorrected));
  if (!check) return true;
  // Filled from the document after the store, so the check sees the texts as trimmed: a field
  // holding only blanks counts as empty.
  TCrtNoteFacts facts;
  facts.Missing = FDocument->MissingParts();
  if (FDocument->Purchaser()) facts.AddresseeNip = FDocument->Purchaser()->Nip.Value();
  return CheckCrtNote(facts, Presenter());
}

void TCrtNoteWnd::AutoSaveDictionaries() {
  if (!FDocument) return;
  CopyPartyToDictionary(
      FDocument->Purchaser(),
      [](const TCustomer& party) { return CrtNoteAddresseeColumns(!TrimAsciiBlanks(party.Email.Value()).empty()); },
      /*add=*/true);
}

void TCrtNoteWnd::DocumentStored(uint32_t id) {
  TInvoiceBaseWnd::DocumentStored(id);
  // Comes after the base class has taken the new id, so that the caption is built from the updated
  // state.
  UpdateCaption();
}

void TCrtNoteWnd::LoadCorrectedInvoice(uint32_t kind, uint32_t id) {
  if (!FDocument) return;
  // The invoice is only a source and is destroyed when this method ends, so the note must not keep
  // pointers into it.
  std::unique_ptr<TBasicDataObject> made = CreateDataObject(DocumentKindToObjectType(kind), /*withoutParts=*/false);
  auto* invoice = dynamic_cast<TBasicInvoice*>(made.get());
  // Leaves the note as it was when the kind does not lead to an invoice object.
  if (!invoice) return;
  InvoiceDocumentService().Load(*invoice, id, /*forEditing=*/false);
  invoice->FillCorrectionHeader(*FDocument, /*fromPurchaser=*/true);
  // Brings the changed header and parties into the controls; false keeps the current FCopies.
  LoadControls(/*first=*/false);
}

void TCrtNoteWnd::UpdateInterface() {
  if (!FDocument || !FDocument->Data()) return;
  UpdateExtrasActions();
  const bool duplicate = FDocument->Data()->Duplicate.Value();
  // The duplicate's date and its label are visible only while the document is marked as a
  // duplicate.
  DuplicateFrame->setVisible(duplicate);
  LDuplicate->setVisible(duplicate);
}

void TCrtNoteWnd::AddresseeChanged() {
  if (!FDocument) return;
  // The picked addressee has to be in the document first, because the next line reads it back from
  // there.
  RecipientFrame->StoreCustomer();
  // The addressee is shown as the corrected invoice's seller. This fills only the controls; the
  // document's corrected seller follows when ValidateObject stores them, and until then the user
  // can still edit the texts.
  ShowParty(FDocument->Purchaser(), ECISellerName, MCISellerAddress, ECISellerNIP);
}

void TCrtNoteWnd::ShowAdvancedOptions() {
  if (!FDocument || !FDocument->Data()) return;
  if (Advanced().Execute(*FDocument, FCopies) != mrOk) return;
  // With no lines to recalculate, the issuer text is all that is refreshed here after OK; a
  // cancelled dialog refreshes nothing.
  IssuerFrame->RefreshText();
}

void TCrtNoteWnd::IssueDateChanged() {
  if (!FDocument || !FDocument->Data()) return;
  FDocument->Data()->DateOfIssue.SetValue(IssueDateFrame->Date());
  // The frame takes its values from the document, so the new date is stored there before this
  // call.
  SerialNoFrame->LoadFromDocument(*FDocument, 0);
}

// The correcting note window: its form, the corrected invoice taken over with its parties, the
// checks and the addressee's dictionary copy.
#include "features/invoices/windows/kinds/crt_note_wnd.h"

#include "core/basics/ascii_text.h"
#include "core/data/basic_document.h"
#include "core/data/basic_invoice.h"
#include "core/data/crt_document.h"
#include "core/data/customer.h"
#include "core/data/document_kinds.h"
#include "core/objects/data_object_factory.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "features/customers/windows/customer_frame.h"
#include "features/documents/rules/document_service.h"
#include "features/documents/windows/document_form_groups.h"
#include "features/documents/windows/serial_no_frame.h"
#include "features/invoices/rules/document_window_rules.h"
#include "features/invoices/windows/kinds/document_window_frames.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace Qmdataspace;
using namespace tvx::kit;
using namespace tvx::invoicebase;
using namespace tvx::docshared;
using namespace tvx::invoicewindows;

namespace {

// Builds the window of the correcting note from a form table and moves the texts of the corrected
// seller and purchaser between document and fields by hand. LoadOwnControls and StoreOwnControls
// are the two directions of that move. Picking an invoice first takes in what was typed, then
// fills the note from the loaded invoice and shows everything again. Picking an addressee puts
// that party's details into the seller fields. These steps share FDocument, which TakeDocument
// sets and which is null when the object is not a correcting note.
constexpr uint8_t kDocumentParty = 0;

// A corrected party's name, address and NIP, each with its label.
TFormRow PartyRow(TMakeControl make, const char* name, TMakeControl label, const char* key) {
  // Property 0 and no converter leave the field unbound; ShowParty and StoreParty carry its text
  // instead. TRowPlace::Own leaves its place in the grid to the window's constructor.
  return {make, name, label, key, 0, nullptr, {}, TRowPlace::Own};
}

// The note's form: number and dates, the issuer, the addressee; the corrected invoice with its
// seller and purchaser side by side; the incorrect and corrected content side by side.
// clang-format off
const TDocumentForm& CrtNoteForm() {
  using W = TCrtNoteWnd;
  // Built once, on the first call, and shared by all windows of this kind. Each row marked
  // TRowPlace::Own has to be placed by the constructor, so a new one needs a line there too.
  static const TDocumentForm form{
      "CrtNoteWnd", otCrtNote,
      {W::Group(Into<&W::GBNote>, "GBNote", TGroupPlace::Top, 0,
                {NumberRowOf<W>(), W::IssueDateRow(), W::DuplicateRow(), W::AdvancedRow()}),
       W::Group(Into<&W::GBIssuer>, "GBIssuer", TGroupPlace::Top, 1, {W::IssuerRow()}),
       W::Group(Into<&W::GBRecipient>, "GBRecipient", TGroupPlace::Top, 1,
                {{Into<&W::RecipientFrame>, "RecipientFrame", nullptr, nullptr, 0, &kPurchaserConverter}}),
       W::Group(Into<&W::GBCorrectedInvoice>, "GBCorrectedInvoice", TGroupPlace::Body, 0, {
            {Into<&W::CrtFrame>, nullptr, nullptr, nullptr, 0, &kCrtConverter, {}, TRowPlace::Own},
            PartyRow(Into<&W::ECISellerName>, "ECISellerName", Into<&W::LCISellerName>, "LCISellerName"),
            PartyRow(Into<&W::MCISellerAddress>, "MCISellerAddress", Into<&W::LCISellerAddress>, "LCISellerAddress"),
            PartyRow(Into<&W::ECISellerNIP>, "ECISellerNIP", Into<&W::LCISellerNIP>, "LCISellerNIP"),
            PartyRow(Into<&W::ECIPurchaserName>, "ECIPurchaserName", Into<&W::LCIPurchaserName>, "LCIPurchaserName"),
            PartyRow(Into<&W::MCIPurchaserAddress>, "MCIPurchaserAddress", Into<&W::LCIPurchaserAddress>,
                     "LCIPurchaserAddress"),
            PartyRow(Into<&W::ECIPurchaserNIP>, "ECIPurchaserNIP", Into<&W::LCIPurchaserNIP>, "LCIPurchaserNIP")}),
       W::Group(Into<&W::GBCorrection>, "GBCorrection", TGroupPlace::Body, 1, {
            {Into<&W::MIncorrect>, "MIncorrect", Into<&W::LIncorrect>, "LIncorrect", CRTNOTEDATA_INCORRECT_DATA,
             &kMemoConverter, {}, TRowPlace::Own},
            {Into<&W::MCorrected>, "MCorrected", Into<&W::LCorrected>, "LCorrected", CRTNOTEDATA_CORRECTED_DATA,
             &kMemoConverter, {}, TRowPlace::Own}})},
      {1000, 680}};
  return form;
}
// clang-format on

void SetUpMemo(QPlainTextEdit* memo, int maxHeight) {
  // Tab moves to the next field instead of typing a tab character into the text.
  memo->setTabChangesFocus(true);
  memo->setMinimumHeight(40);
  // Zero means no upper limit: the two content memos may grow with the window, while the address
  // memos stop at 64.
  if (maxHeight > 0) memo->setMaximumHeight(maxHeight);
}

// The result is a std::string with its own characters, so nothing returned points into the
// temporary made by toStdString.
std::string Trimmed(const QString& text) { return std::string(TrimAsciiBlanks(text.toStdString())); }

void ShowParty(const TCustomer* party, QLineEdit* name, QPlainTextEdit* address, QLineEdit* nip) {
  // A missing party empties the fields, so that texts of an earlier invoice do not stay on screen.
  name->setText(party ? QString::fromStdString(party->Name.Value()) : QString());
  address->setPlainText(party ? QString::fromStdString(party->Address.Value()) : QString());
  nip->setText(party ? QString::fromStdString(party->Nip.Value()) : QString());
}

void StoreParty(TCustomer* party, const QLineEdit* name, const QPlainTextEdit* address, const QLineEdit* nip) {
  // With no party in the document there is nowhere to store, and the typed texts are left in the
  // fields.
  if (!party) return;
  // Texts are trimmed on the way in, so a field holding only blanks is stored as empty.
  party->Name.SetValue(Trimmed(name->text()));
  party->Address.SetValue(Trimmed(address->toPlainText()));
  party->Nip.SetValue(Trimmed(nip->text()));
}

} // namespace

TCrtNoteWnd::TCrtNoteWnd(QWidget* owner) : TInvoiceFormWnd(owner) {
  // Creates the controls and the group grids, so everything below depends on its having run.
  BuildForm(CrtNoteForm());
  // The corrected invoice above its seller (left) and purchaser (right).
  QGridLayout* corrected = Table().Grid("GBCorrectedInvoice");
  // Row 0 across all four columns; the party lines therefore start at row 1.
  corrected->addWidget(CrtFrame, 0, 0, 1, 4);
  // The first index is the side, seller then purchaser, and the second is the line within it. The
  // placing loop counts on this order.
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
  // The incorrect and the corrected content side by side, under their labels.
  QGridLayout* correction = Table().Grid("GBCorrection");
  correction->addWidget(LIncorrect, 0, 0);
  correction->addWidget(LCorrected, 0, 1);
  correction->addWidget(MIncorrect, 1, 0);
  correction->addWidget(MCorrected, 1, 1);
  for (QPlainTextEdit* memo : {MCISellerAddress, MCIPurchaserAddress}) SetUpMemo(memo, 64);
  for (QPlainTextEdit* memo : {MIncorrect, MCorrected}) SetUpMemo(memo, 0);

  RecipientFrame->SetPartyMode(kDocumentParty);
  RecipientFrame->OnCustomerPicked = [this](TCustomerFrame*) { AddresseeChanged(); };
  // As in the correcting invoice window, the frame gives only kind and id, and the window does the
  // loading.
  CrtFrame->FOnSearch = [this](TCrtFrame*, TDocumentKind kind, uint32_t id) {
    Guarded([&] { LoadCorrectedInvoice(kind, id); });
  };
}

TCrtNoteWnd::~TCrtNoteWnd() = default;

TBasicInvoice* TCrtNoteWnd::TakeDocument(TBasicDataObject* edited) {
  // An object of another type leaves FDocument null, and the public methods of this window then do
  // nothing.
  return FDocument = dynamic_cast<TCrtNote*>(edited);
}

void TCrtNoteWnd::ShowCorrectedParties() {
  // Reads FDocument without a test, so a document must have been taken before.
  ShowParty(FDocument->CorrectedSeller(), ECISellerName, MCISellerAddress, ECISellerNIP);
  ShowParty(FDocument->CorrectedPurchaser(), ECIPurchaserName, MCIPurchaserAddress, ECIPurchaserNIP);
}

// The flag is ignored: the party fields are filled again on the first load and on every later one,
// which is how they follow a newly picked invoice.
void TCrtNoteWnd::LoadOwnControls(bool) { ShowCorrectedParties(); }

void TCrtNoteWnd::StoreOwnControls(bool) {
  // The exact reverse of ShowCorrectedParties. A field added to one must be added to the other, or
  // its text would be lost or never shown.
  StoreParty(FDocument->CorrectedSeller(), ECISellerName, MCISellerAddress, ECISellerNIP);
  StoreParty(FDocument->CorrectedPurchaser(), ECIPurchaserName, MCIPurchaserAddress, ECIPurchaserNIP);
}

bool TCrtNoteWnd::CheckDocument() {
  TCrtNoteFacts facts;
  facts.Missing = FDocument->MissingParts();
  // The note's addressee is held as the document's purchaser; without one the NIP keeps the
  // default of the facts.
  if (FDocument->Purchaser()) facts.AddresseeNip = FDocument->Purchaser()->Nip.Value();
  return CheckCrtNote(facts, Presenter());
}

void TCrtNoteWnd::AutoSaveDictionaries() {
  if (!FDocument) return;
  // The addressee is the party copied, not the corrected seller or purchaser. The column choice
  // learns whether there is an e-mail, and blanks alone count as none.
  CopyPartyToDictionary(
      FDocument->Purchaser(),
      [](const TCustomer& party) { return CrtNoteAddresseeColumns(!TrimAsciiBlanks(party.Email.Value()).empty()); },
      /*add=*/true);
}

void TCrtNoteWnd::LoadCorrectedInvoice(TDocumentKind kind, uint32_t id) {
  if (!FDocument) return;
  // A temporary source again: made destroys it on every way out.
  std::unique_ptr<TBasicDataObject> made = CreateDataObject(DocumentKindToObjectType(kind), /*withoutParts=*/false);
  auto* invoice = dynamic_cast<TBasicInvoice*>(made.get());
  // Also catches the case where no object was made, as dynamic_cast of null is null.
  if (!invoice) return;
  // The note takes what was typed first and keeps what the corrected invoice does not replace.
  if (!ValidateObject(/*check=*/false)) return;
  // Reached only once the typed values are accepted, so a refusal leaves the note and its fields
  // alone.
  DocumentService().Load(*invoice, id, /*forEditing=*/false);
  // No test of the lines comes before this, unlike in the correcting invoice window, because the
  // note has no item grid to fill.
  invoice->FillCorrectionHeader(*FDocument, /*fromPurchaser=*/true);
  // Must stay in scope during LoadControls, so that the number frame treats the reload as coming
  // from a picked source.
  const TSerialNoFrame::TReloadScope picked(SerialNoFrame, tvx::docshared::TSerialNoEvent::Source);
  // Goes through LoadOwnControls as well, which brings the new seller and purchaser into their
  // fields.
  LoadControls(/*first=*/false);
}

void TCrtNoteWnd::AddresseeChanged() {
  if (!FDocument) return;
  // The picked customer has to reach the document first, because the next line reads it back from
  // there.
  RecipientFrame->StoreCustomer();
  // Only the seller's fields on screen change. The corrected seller in the document takes these
  // texts when StoreOwnControls runs, and the purchaser's fields stay as they are.
  ShowParty(FDocument->Purchaser(), ECISellerName, MCISellerAddress, ECISellerNIP);
}

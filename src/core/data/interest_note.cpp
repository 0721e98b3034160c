// Interest notes, their records and data part.
#include "core/data/interest_note.h"

#include "core/data/basic_invoice.h"
#include "core/data/document_kinds.h"
#include "core/data/header_parties.h"
#include "core/data/not_deleted_items.h"

namespace Qmdataspace {

namespace {

// Turns the late payments of a document into interest records and totals them for the note.
// AddRecordsFromDocument copies the header data, due date and late payments into records. Each
// record keeps these inputs and computes its interest on request, with the vindication settings of
// the note it reaches through its parents. The list sums the records not marked deleted, and the
// note gives that sum as its amount to be paid. The list and the payment terms belong to the data
// part, which a shell note does not create, so the note's accessors can return null.
bool IsInterestNoteKind(TDocumentKind kind) { return kind == dkInterestNote; }

} // namespace

// --- a record

TInterestNoteRecord::TInterestNoteRecord(TBasicDataObject* owner, uint16_t linkId, bool)
    : TBasicDataObject(otInterestNoteRecord, owner, linkId) {}

// The settings are found only through the note, so a record outside one gives 0.
Currency TInterestNoteRecord::InterestAmount() const {
  const TInterestNote* note = InterestNote();
  return note ? InterestAmountBy(note->VindicationData()) : Currency();
}

// The rate comes from the record itself, so records in one note can carry different rates.
Currency TInterestNoteRecord::InterestAmountBy(const TVindicationDocumentData* settings) const {
  return RecordInterestBy(settings, Amount.Value(), PaymentMaturity.Value(), PaymentDate.Value(), InterestRate.Value());
}

int TInterestNoteRecord::Delay() const { return DaysOfDelay(PaymentMaturity.Value(), PaymentDate.Value()); }

// Only the document number is required; the amount, the dates and the link to a document are not
// tested.
bool TInterestNoteRecord::IsComplete() const { return !DocumentSeqNo.IsBlank(); }

// The id and the type identify the document together, so a 0 in either means no link.
bool TInterestNoteRecord::IsLinked() const { return DocumentId.Value() != 0 && DocumentType.Value() != 0; }

TInterestNote* TInterestNoteRecord::InterestNote() const {
  const auto* list = dynamic_cast<const TInterestNoteRecordsList*>(Parent());
  return list ? list->InterestNote() : nullptr;
}

// --- the records list

TInterestNoteRecordsList::TInterestNoteRecordsList(TBasicDataObject* owner, uint16_t linkId, uint32_t ownerTypeColumn)
    : TItemsListBase(owner, linkId, ownerTypeColumn) {}

bool TInterestNoteRecordsList::AnyLinked() const {
  return AnyNotDeleted(*this, [](const TInterestNoteRecord& record) { return record.IsLinked(); });
}

// Gives 0 also when the sum cannot be held; SumsHeld tells that case from a true 0.
Currency TInterestNoteRecordsList::InterestAmount() const {
  return CheckedSumOfNotDeleted(*this, [](const TInterestNoteRecord& record) { return record.InterestAmount(); })
      .value_or(Currency());
}

bool TInterestNoteRecordsList::SumsHeld() const { return SumsHeldReplacing(nullptr, nullptr); }

// Answers whether the sum would still be held if `record` had the values of `typed`, without
// changing the list, so it can be asked before the values are taken over.
bool TInterestNoteRecordsList::SumsHeldWith(const TInterestNoteRecord& record, const TInterestNoteRecord& typed) const {
  return SumsHeldReplacing(&record, &typed);
}

bool TInterestNoteRecordsList::SumsHeldReplacing(const TInterestNoteRecord* replaced,
                                                 const TInterestNoteRecord* typed) const {
  const TInterestNote* note = InterestNote();
  // The settings come from this list's note and not from the records, so `typed` need not belong
  // to any list.
  const TVindicationDocumentData* settings = note ? note->VindicationData() : nullptr;
  std::optional<Currency> sum = Currency();
  for (uint32_t i = 0, n = CountNotDeleted(); i < n && sum; ++i) {
    const TInterestNoteRecord* record = NotDeletedItem(i);
    // The record is matched by identity. If `replaced` is not among the records not marked
    // deleted, the answer is the same as that of SumsHeld.
    if (replaced && record == replaced) record = typed;
    if (!record) continue;
    const std::optional<Currency> interest =
        CheckedRecordInterestBy(settings, record->Amount.Value(), record->PaymentMaturity.Value(),
                                record->PaymentDate.Value(), record->InterestRate.Value());
    // One interest that cannot be held makes the whole sum none, and the loop stops there.
    sum = interest ? CheckedSum(*sum, *interest) : std::nullopt;
  }
  return sum.has_value();
}

bool TInterestNoteRecordsList::AllComplete() const {
  return AllNotDeleted(*this, [](const TInterestNoteRecord& record) { return record.IsComplete(); });
}

TInterestNote* TInterestNoteRecordsList::InterestNote() const {
  const TBasicDataObject* part = Parent();
  return part ? dynamic_cast<TInterestNote*>(part->Parent()) : nullptr;
}

void TInterestNoteRecordsList::AddRecordsFromDocument(const TBasicInvoice& document) {
  const TInterestNote* note = InterestNote();
  // A document that the note does not accept adds nothing, and the caller gets no sign of it.
  if (!note || !note->Accepts(document)) return;
  const TBasicDocumentData& header = *document.Data();
  // Without a due date the issue date stands in, so a payment on any later day counts as late.
  const TDateTime due = document.DueDate() == EmptyDate ? header.DateOfIssue.Value() : document.DueDate();
  const TVindicationDocumentData* settings = note->VindicationData();
  const double rate = settings ? settings->InterestRate.Value() : 0.0;

  auto addRecord = [&](TDateTime paid, Currency amount) {
    TInterestNoteRecord* record = NewItem();
    if (!record) return;
    record->SetInserted(true);
    record->DocumentId.SetValue(document.Id());
    record->DocumentType.SetValue(header.DocumentType.Value());
    record->DocumentDate.SetValue(header.DateOfIssue.Value());
    record->DocumentSeqNo.SetValue(header.SerialNo.Value());
    record->PaymentMaturity.SetValue(due);
    record->PaymentDate.SetValue(paid);
    record->InterestRate.SetValue(rate);
    record->Amount.SetValue(amount);
  };

  const TBasicInvoiceData* part = document.InvoiceData();
  const TInvoicePaymentsList* payments = document.Payments();
  // Payments are used only when the document stores payment information and has at least one
  // payment not marked deleted.
  const bool tracked = part && part->StorePaymentInformation.Value() && payments && payments->CountNotDeleted() != 0;
  if (!tracked) {
    // With no payments to go by, one record is added as a starting point. For a due date of 10
    // March, both its maturity and its payment date are 10 March and its amount is 0.
    addRecord(due, Currency());
    return;
  }
  for (uint32_t i = 0, n = payments->CountNotDeleted(); i < n; ++i) {
    const TPayment* payment = payments->NotDeletedItem(i);
    // Whole days are compared: with a due date of 10 March, a payment at 15:00 that day is skipped
    // and one on 11 March is taken. Zero and negative amounts are skipped too, so a document paid
    // on time adds no record.
    if (!payment || DateOf(payment->Date.Value()) <= DateOf(due) || payment->Amount.Value() <= Currency()) continue;
    // The list adds up records from different documents, so each amount is first put through the
    // note's AmountInOwnCurrency.
    addRecord(payment->Date.Value(), note->AmountInOwnCurrency(document, payment->Amount.Value()));
  }
}

// --- the data part

TInterestNoteData::TInterestNoteData(TBasicDataObject* owner, uint16_t linkId, bool shell)
    : TBasicDataObject(otInterestNoteData, owner, linkId) {
  // A shell stops here, with no terms, records or payments of its own.
  if (shell) return;
  FPaymentTerms = new TPaymentTerms(this, INTERESTNOTEDATA_PAYMENT_TERMS);
  FRecords = new TInterestNoteRecordsList(this);
  FPayments = new TInterestNotePaymentsList(this, PAYMENT_DOCUMENT_ID, PAYMENT_DOCUMENT_TYPE);
}

TInterestNoteData::~TInterestNoteData() = default;

// --- the note

TInterestNote::TInterestNote(TBasicDataObject* owner, uint16_t linkId, bool shell)
    : TVindicationDocument(owner, linkId, shell) {
  // Set before the shell return, so that a shell also carries the interest note type.
  FObjectType = otInterestNote;
  if (shell) return;
  FNoteData = new TInterestNoteData(this, INTERESTNOTE_DATA);
  RestrictKinds(dkInterestNote, &IsInterestNoteKind);
}

TInterestNote::~TInterestNote() = default;

uint32_t TInterestNote::MissingParts() const {
  const TInterestNoteRecordsList* records = Records();
  // A missing list counts as complete, so a shell is not marked for its lines.
  return AddresseeDocumentMissingParts(*this, !records || records->AllComplete());
}

bool TInterestNote::HasLinkedRecords() const {
  const TInterestNoteRecordsList* records = Records();
  return records && records->AnyLinked();
}

// This is the interest alone: the amounts the records are based on are not added, and the note's
// own payments are not subtracted.
Currency TInterestNote::AmountToBePaid() const {
  const TInterestNoteRecordsList* records = Records();
  return records ? records->InterestAmount() : Currency();
}

TInterestNoteRecordsList* TInterestNote::Records() const { return FNoteData ? FNoteData->Records() : nullptr; }
TPaymentTerms* TInterestNote::PaymentTerms() const { return FNoteData ? FNoteData->PaymentTerms() : nullptr; }
TInterestNotePaymentsList* TInterestNote::Payments() const { return FNoteData ? FNoteData->Payments() : nullptr; }

} // namespace Qmdataspace

// Accounting notes, their lines and data part.
#include "core/data/accounting_note.h"

#include "core/data/document_kinds.h"
#include "core/data/gross_only_records.h"
#include "core/data/header_parties.h"
#include "core/data/not_deleted_items.h"
#include "core/data/reg_invoice_record.h"

#include <algorithm>

namespace Qmdataspace {

namespace {

// An amount of the note in its second currency: itself when none is in use.
Currency InSecondCurrency(const TAccountingNote* note, Currency amount) {
  // A null note is a line or list standing outside a note, so its amount passes through as it is.
  // Otherwise the note's rate applies and the result comes out at two decimals: 3.33 at 4.50 is
  // 14.985 and gives 14.99.
  if (!note || !note->SecondCurrencyInUse()) return amount;
  return TSecondCurrency::Of(note).Convert(amount, 2);
}

} // namespace

// --- a line

TAccountingNoteRecord::TAccountingNoteRecord(TBasicDataObject* owner, uint16_t linkId, bool, bool referential)
    : TBasicDataObject(otAccountingNoteRecord, owner, linkId, referential) {}

Currency TAccountingNoteRecord::Balance() const { return Debit.Value() - Credit.Value(); }
// Both sides are converted and rounded before the subtraction, so the result can differ by a cent
// from a converted Balance(). At 4.50, a debit of 0.02 and a credit of 0.01 give 0.09 - 0.05 =
// 0.04, while the balance of 0.01 would convert to 0.05.
Currency TAccountingNoteRecord::Balance2() const { return Debit2() - Credit2(); }
Currency TAccountingNoteRecord::Credit2() const { return InSecondCurrency(AccountingNote(), Credit.Value()); }
Currency TAccountingNoteRecord::Debit2() const { return InSecondCurrency(AccountingNote(), Debit.Value()); }

// Looked up through the parent on each call, so nothing has to be updated when a line changes its
// list. A line without a parent, or under another kind of parent, fails the cast and yields null.
TAccountingNote* TAccountingNoteRecord::AccountingNote() const {
  const auto* list = dynamic_cast<const TAccountingNoteRecordsList*>(Parent());
  return list ? list->AccountingNote() : nullptr;
}

// Only the title counts: a line with both amounts at zero is still complete, and a title of blanks
// is not.
bool TAccountingNoteRecord::IsComplete() const { return !Title.IsBlank(); }

// --- the lines list

TAccountingNoteRecordsList::TAccountingNoteRecordsList(TBasicDataObject* owner, uint16_t linkId,
                                                       uint32_t ownerTypeColumn)
    : TItemsListBase(owner, linkId, ownerTypeColumn) {}

Currency TAccountingNoteRecordsList::Balance() const {
  const std::optional<Currency> debited = HeldDebited();
  const std::optional<Currency> credited = HeldCredited();
  // The subtraction is checked too, since two sums that each fit can still differ by more than an
  // amount holds. If either sum is none, the balance is 0 and not the other side alone.
  const std::optional<Currency> balance =
      debited && credited ? CheckedDifference(*debited, *credited) : std::optional<Currency>();
  return balance.value_or(Currency());
}

Currency TAccountingNoteRecordsList::Credited() const { return HeldCredited().value_or(Currency()); }

Currency TAccountingNoteRecordsList::Debited() const { return HeldDebited().value_or(Currency()); }

// Keeps "no sum" apart from a true zero, which Credited() can't do. Code that must tell an
// overflow from an empty list has to call this form.
std::optional<Currency> TAccountingNoteRecordsList::HeldCredited() const {
  return CheckedSumOfNotDeleted(*this, [](const TAccountingNoteRecord& record) { return record.Credit.Value(); });
}

std::optional<Currency> TAccountingNoteRecordsList::HeldDebited() const {
  return CheckedSumOfNotDeleted(*this, [](const TAccountingNoteRecord& record) { return record.Debit.Value(); });
}

Currency TAccountingNoteRecordsList::Balance2() const { return Debited2() - Credited2(); }
Currency TAccountingNoteRecordsList::Credited2() const { return InSecondCurrency(AccountingNote(), Credited()); }
Currency TAccountingNoteRecordsList::Debited2() const { return InSecondCurrency(AccountingNote(), Debited()); }

// Goes up two levels, from the list to its data part and from there to the note. A list made
// without an owner stops at the first step with null.
TAccountingNote* TAccountingNoteRecordsList::AccountingNote() const {
  const TBasicDataObject* part = Parent();
  return part ? dynamic_cast<TAccountingNote*>(part->Parent()) : nullptr;
}

bool TAccountingNoteRecordsList::AllComplete() const {
  return AllNotDeleted(*this, [](const TAccountingNoteRecord& record) { return record.IsComplete(); });
}

void TAccountingNoteRecordsList::Titles(std::vector<std::string>& titles, bool noRepeats) const {
  titles.clear();
  // The index runs over the lines not marked deleted, so it is not a position for Item(), which
  // counts deleted lines as well.
  for (uint32_t i = 0, n = CountNotDeleted(); i < n; ++i) {
    const TAccountingNoteRecord* record = NotDeletedItem(i);
    if (!record) continue;
    const std::string& title = record->Title.Value();
    // The comparison is exact, so titles differing in case or spaces both stay. The first
    // occurrence keeps its place: "Czynsz", "Media", "Czynsz" gives "Czynsz", "Media".
    if (noRepeats && std::find(titles.begin(), titles.end(), title) != titles.end()) continue;
    titles.push_back(title);
  }
}

// --- the data part

TAccountingNoteData::TAccountingNoteData(TBasicDataObject* owner, uint16_t linkId, bool shell, bool referential)
    : TBasicDataObject(otAccountingNoteData, owner, linkId, referential) {
  // A shell part leaves the three pointers at their null initial values, which is why the note's
  // accessors and their callers test for null.
  if (shell) return;
  FPaymentTerms = new TPaymentTerms(this, ACCOUNTINGNOTEDATA_PAYMENT_TERMS);
  FRecords = new TAccountingNoteRecordsList(this);
  // Payments are tied to their document by id and type together. The type they carry is that of
  // this data part, otAccountingNoteData, not that of the note.
  FPayments = new TAccountingNotePaymentsList(this, PAYMENT_DOCUMENT_ID, PAYMENT_DOCUMENT_TYPE);
}

// The parts were given this object as their owner when created, so they are left to that ownership
// and not deleted here.
TAccountingNoteData::~TAccountingNoteData() = default;

// --- the note

TAccountingNote::TAccountingNote(TBasicDataObject* owner, uint16_t linkId, bool shell)
    : TBasicDocument(owner, linkId, shell) {
  // Set ahead of the shell test, so that a shell note also reports the right object type.
  FObjectType = otAccountingNote;
  if (shell) return;
  FNoteData = new TAccountingNoteData(this, ACCOUNTINGNOTE_DATA);
  // From here on, setting another kind in the header leaves kind 17 in place. A shell note has
  // returned already and gets no such lock.
  LockDocumentKind(Data(), dkAccountingNote);
}

TAccountingNote::~TAccountingNote() = default;

uint32_t TAccountingNote::MissingParts() const {
  const TAccountingNoteRecordsList* records = Records();
  // A note without a lines list counts as having complete lines, as does one with an empty list,
  // so neither is reported with mpLines.
  return AddresseeDocumentMissingParts(*this, !records || records->AllComplete());
}

int TAccountingNote::PartyRoleOf(const TCustomer& party) const { return HeaderPartyRole(*this, party); }

// Given in the note's own currency, and negative when the credits outweigh the debits. The
// payments list subtracts from it: a balance of 380.00 with 400.00 paid leaves -20.00.
Currency TAccountingNote::AmountToBePaid() const {
  const TAccountingNoteRecordsList* records = Records();
  return records ? records->Balance() : Currency();
}

TAccountingNoteRecordsList* TAccountingNote::Records() const { return FNoteData ? FNoteData->Records() : nullptr; }
TPaymentTerms* TAccountingNote::PaymentTerms() const { return FNoteData ? FNoteData->PaymentTerms() : nullptr; }
TAccountingNotePaymentsList* TAccountingNote::Payments() const { return FNoteData ? FNoteData->Payments() : nullptr; }

} // namespace Qmdataspace

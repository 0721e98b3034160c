// The rows of the note selects (69 and 72 interest notes, 76 and 77 accounting notes) and how the
// lists read them from the stored notes.
#pragma once

#include "core/base/money.h"
#include "core/data/accounting_note.h"
#include "core/data/interest_note.h"
#include "core/queries/payment_state.h"
#include "core/storage/storage_core.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace Qmdataspace {
class TBasicDocumentData;
class TCustomer;
class TPaymentTerms;
} // namespace Qmdataspace

namespace Queries {

struct TDateRange;
struct TSelectContext;

// A record of a note as its row shows it: the record (null where the list holds another object)
// and, for an interest note's record, its interest.
template <typename Record>
struct TNoteRecord {
  const Record* Item = nullptr;
  Currency Interest = {};
};

// One row of a note with records of class Record: the note's id, header, parties and payment
// terms (stored, or a new note's where the store lacks them), its totals (an interest note's
// interest; an accounting note's debited and credited totals and the titles of its records), its
// payment state when asked for, and the record the row shows (none for the lists, or without
// records).
template <typename Record>
struct TNoteRow {
  uint32_t Id = 0;
  const Qmdataspace::TBasicDocumentData& Header;
  const Qmdataspace::TCustomer* Issuer = nullptr;
  const Qmdataspace::TCustomer* Recipient = nullptr;
  const Qmdataspace::TPaymentTerms* Terms = nullptr;
  Currency Interest = {}, Debited = {}, Credited = {};
  std::string Titles = {};
  TPaymentState Payments = {};
  TNoteRecord<Record> Shown = {};
};

using TInterestNoteRow = TNoteRow<Qmdataspace::TInterestNoteRecord>;
using TAccountingNoteRow = TNoteRow<Qmdataspace::TAccountingNoteRecord>;

template <typename Record>
using TNoteRecords = std::vector<TNoteRecord<Record>>;

// What a walk gives for one note: its row without a record, and its records in list order.
template <typename Record>
using TEmitNote = std::function<void(TNoteRow<Record>& row, std::span<const TNoteRecord<Record>> records)>;

// How the note lists read a table: `emit` is given every note of the table in the period, in table
// order, with its payment state when `withPayments` asks for it.
template <typename Record>
using TNotesReading = void (*)(TSelectContext& context, TObjectType noteType, const TDateRange& period,
                               bool withPayments, const TEmitNote<Record>& emit);

// The readings of the stored notes in place: their parts by their links, their records and
// payments through the key indexes, each missing part read as a new note's.
void ListStoredInterestNotes(TSelectContext& context, TObjectType noteType, const TDateRange& period, bool withPayments,
                             const TEmitNote<Qmdataspace::TInterestNoteRecord>& emit);
void ListStoredAccountingNotes(TSelectContext& context, TObjectType noteType, const TDateRange& period,
                               bool withPayments, const TEmitNote<Qmdataspace::TAccountingNoteRecord>& emit);

} // namespace Queries

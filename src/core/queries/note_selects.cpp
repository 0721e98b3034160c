// Selects 69 and 72 (interest notes) and 76 and 77 (accounting notes): the list of each kind,
// with its payment terms and payment state on request, and the CSV list, one row per note or per
// record.
#include "core/queries/note_selects.h"

#include "core/data/accounting_note.h"
#include "core/data/customer.h"
#include "core/data/interest_note.h"
#include "core/data/payment_terms.h"
#include "core/data/payments.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/property_index.h"
#include "core/objects/select_ids.h"
#include "core/queries/document_columns.h"
#include "core/queries/document_walk.h"
#include "core/queries/invoice_columns.h"
#include "core/queries/invoice_list_columns.h"
#include "core/queries/invoice_values.h"
#include "core/queries/list_readings.h"
#include "core/queries/payment_state.h"
#include "core/queries/select_executor.h"
#include "core/queries/select_frame.h"
#include "core/queries/select_texts.h"
#include "core/queries/stored_document.h"

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

namespace Queries {

namespace {

using namespace Qmdataspace;

// Position of the switch in the parameters, counted from 0, after the two bounds of the period: in
// {"", "", "1"} it is the "1".
constexpr std::size_t kSwitchParam = 2;

// Adds `amount` to a sum that is still held; a sum beyond what an amount holds stays none.
void AddChecked(std::optional<Currency>& sum, Currency amount) {
  // The test makes an overflow stick: once the sum is none, later amounts are skipped, even a
  // negative one that would bring the total back into range. Both StoredTotals functions turn a
  // sum left at none into 0.
  if (sum) sum = CheckedSum(*sum, amount);
}

// A missing third parameter counts as off. The list columns take this function as their condition
// and RunNotesList asks it whether to read payments, so the columns shown and the data read follow
// the same answer. The CSV columns do not use it.
bool SwitchOn(const TSelectContext& context) { return context.Params.Flag(kSwitchParam, false); }

// A record's value; the empty text in the row of a note without records.
template <typename Row, typename Record>
std::function<std::string(const Row&)> RecordText(std::string (*value)(const Record&)) {
  // The function looks at Shown when the row is appended, not when the column is built, so one
  // column serves every record: RunNotesCsv changes Shown between rows. Without the null test a
  // note that has no records would dereference a null pointer here.
  return [value](const Row& r) { return r.Shown.Item ? value(*r.Shown.Item) : std::string(); };
}

// The columns the list and the CSV list of both kinds share.
template <typename Row>
struct TNoteColumns {
  static TColumn<Row> Number() {
    return {BASICDOCUMENTDATA_SERIAL_NO, ctVarchar, "BASICDOCUMENTDATA_SERIAL_NO",
            [](const Row& r) { return PropertyText(r.Header.SerialNo); }};
  }
  static TColumn<Row> IssueDate() {
    return {BASICDOCUMENTDATA_DATE_OF_ISSUE, ctDate, "BASICDOCUMENTDATA_DATE_OF_ISSUE",
            [](const Row& r) { return DateText(r.Header.DateOfIssue.Value()); }};
  }
  // Id, type and key come from the caller because the same currency value stands under different
  // columns: the lists declare REGULARINVOICE_CURRENCY as ctSelectText, while each CSV list has an
  // id of its own declared as ctVarchar.
  static TColumn<Row> CurrencyCode(uint32_t id, uint32_t type, std::string_view key) {
    return {id, type, key, [](const Row& r) { return CurrencyCodeText(r.Header.BaseCurrency.Value()); }};
  }
  static TColumn<Row> Recipient(std::string_view key) {
    return {CUSTOMER_NAME, ctVarchar, key, [](const Row& r) { return PartyPropertyText(r.Recipient, CUSTOMER_NAME); }};
  }
  static TColumn<Row> Remarks() {
    return {BASICDOCUMENTDATA_REMARKS, ctText, "BASICDOCUMENTDATA_REMARKS",
            [](const Row& r) { return PropertyText(r.Header.Remarks); }};
  }
  // The list's payment mode and its due date (cash and transfer only), with the switch.
  static std::vector<TColumn<Row>> ListTerms() {
    // SwitchOn as the last member makes both columns conditional. A transfer issued on 2023-04-01
    // with 14 days shows 2023-04-15; with the same terms but paid in cash the date is empty and is
    // written as 1899-12-30.
    return {{PAYMENTTERMS_MODE, ctSelectText, "PAYMENTTERMS_MODE",
             [](const Row& r) { return PaymentModeText(r.Terms); }, SwitchOn},
            {PAYMENTTERMS_DATE, ctDate, "PAYMENTTERMS_DATE",
             [](const Row& r) { return PaymentDueDateText(r.Terms, r.Header.DateOfIssue.Value()); }, SwitchOn}};
  }
  // The CSV list's payment mode and its due date for every mode.
  static std::vector<TColumn<Row>> CsvTerms() {
    // No condition is given, so these columns are there whatever the switch says. The due date
    // goes through TermsMaturityDateText instead of the list's PaymentDueDateText, and so the cash
    // note with 14 days that has no date in the list gets 2023-04-15 here.
    return {{PAYMENTTERMS_MODE, ctVarchar, "PAYMENTTERMS_MODE", [](const Row& r) { return PaymentModeText(r.Terms); }},
            {PAYMENTTERMS_DATE, ctDate, "PAYMENTTERMS_DATE",
             [](const Row& r) { return TermsMaturityDateText(r.Terms, r.Header.DateOfIssue.Value()); }}};
  }
  // The latest payment's date, the paid and remaining amounts and the flag, with the switch.
  static std::vector<TColumn<Row>> PaymentState(uint32_t paidId, std::string_view paidKey, uint32_t remainingId,
                                                std::string_view remainingKey, uint32_t flagId,
                                                std::string_view flagKey) {
    // The values are ready only if ReadStoredNote was asked for payments; otherwise r.Payments
    // keeps its defaults. The shared SwitchOn condition keeps these columns out of a result whose
    // payments were not read. PAYMENT_DATE is common to both kinds, the other three ids differ and
    // are passed in.
    return {{PAYMENT_DATE, ctDate, "PAYMENT_DATE", [](const Row& r) { return DateText(r.Payments.LastPaymentDate); },
             SwitchOn},
            {paidId, ctCurrency, paidKey, [](const Row& r) { return AmountText(r.Payments.Paid); }, SwitchOn},
            {remainingId, ctCurrency, remainingKey, [](const Row& r) { return AmountText(r.Payments.Remaining); },
             SwitchOn},
            {flagId, ctBoolean, flagKey, [](const Row& r) { return FlagText(r.Payments.Stored); }, SwitchOn}};
  }
};

// --- interest notes

using TInterestColumns = TNoteColumns<TInterestNoteRow>;

// Shared by the list and the CSV list. It gives the note's total, not a record's interest, so a
// CSV list with a row per record repeats it: records of 20, 12.5 and 0 each show 32.5.
TColumn<TInterestNoteRow> TotalInterestColumn() {
  return {INTERESTNOTE_AMOUNT, ctCurrency, "INTERESTNOTE_AMOUNT",
          [](const TInterestNoteRow& r) { return AmountText(r.Interest); }};
}

const std::vector<TColumn<TInterestNoteRow>>& InterestListColumns() {
  // Built on the first call and kept for the rest of the run, so the returned reference stays
  // valid. The order of the groups is the order of the result's columns, and conditional columns
  // simply drop out of it: turning the switch on puts the terms before the total and the payment
  // state after it, without moving the others relative to each other.
  static const std::vector<TColumn<TInterestNoteRow>> columns = JoinColumns<TInterestNoteRow>({
      {{INTERESTNOTE_ID, ctUnsigned, "", [](const TInterestNoteRow& r) { return UnsignedText(r.Id); }},
       TInterestColumns::Number(),
       TInterestColumns::IssueDate(),
       TInterestColumns::Recipient("REMINDER_RECIPIENT")},
      TInterestColumns::ListTerms(),
      {TotalInterestColumn()},
      TInterestColumns::PaymentState(INTERESTNOTE_PAID_AMOUNT, "INTERESTNOTE_PAID_AMOUNT",
                                     INTERESTNOTE_REMAINING_AMOUNT, "INTERESTNOTE_REMAINING_AMOUNT",
                                     INTERESTNOTEDATA_STORE_PAYMENT_INFORMATION,
                                     "INTERESTNOTEDATA_STORE_PAYMENT_INFORMATION"),
      {TInterestColumns::CurrencyCode(REGULARINVOICE_CURRENCY, ctSelectText, "REMINDER_CURRENCY")},
  });
  return columns;
}

template <typename Value>
std::function<std::string(const TInterestNoteRow&)> InterestRecordText(Value value) {
  // The unary plus turns a lambda without captures into the plain function pointer that RecordText
  // takes. A lambda that captures something does not compile here, so a record column can use only
  // the record itself; one that needs the row is written as a row function.
  return RecordText<TInterestNoteRow, TInterestNoteRecord>(+value);
}

const std::vector<TColumn<TInterestNoteRow>>& InterestCsvColumns() {
  // No column here has a condition: the switch of the CSV list changes the number of rows, not the
  // columns. The interest amount is the one record column that reads the row, because StoredTotals
  // worked it out with the note's settings and left it in Shown.Interest. Its test of Item gives
  // an empty text rather than 0 for a note without records.
  static const std::vector<TColumn<TInterestNoteRow>> columns = JoinColumns<TInterestNoteRow>({
      {TInterestColumns::Number(), TInterestColumns::IssueDate(),
       TInterestColumns::CurrencyCode(VINDICATIONDOCUMENT_CURRENCY, ctVarchar, "VINDICATIONDOCUMENT_CURRENCY")},
      PartyColumns<TInterestNoteRow>(),
      TInterestColumns::CsvTerms(),
      {
          {INTERESTNOTERECORD_DOCUMENT_SEQ_NO, ctVarchar, "INTERESTNOTERECORD_DOCUMENT_SEQ_NO",
           InterestRecordText([](const TInterestNoteRecord& i) { return PropertyText(i.DocumentSeqNo); })},
          {INTERESTNOTERECORD_DOCUMENT_DATE, ctDate, "INTERESTNOTERECORD_DOCUMENT_DATE",
           InterestRecordText([](const TInterestNoteRecord& i) { return DateText(i.DocumentDate.Value()); })},
          {INTERESTNOTERECORD_AMOUNT, ctCurrency, "INTERESTNOTERECORD_AMOUNT",
           InterestRecordText([](const TInterestNoteRecord& i) { return AmountText(i.Amount.Value()); })},
          {INTERESTNOTERECORD_PAYMENT_MATURITY, ctDate, "INTERESTNOTERECORD_PAYMENT_MATURITY",
           InterestRecordText([](const TInterestNoteRecord& i) { return DateText(i.PaymentMaturity.Value()); })},
          {INTERESTNOTERECORD_PAYMENT_DATE, ctDate, "INTERESTNOTERECORD_PAYMENT_DATE",
           InterestRecordText([](const TInterestNoteRecord& i) { return DateText(i.PaymentDate.Value()); })},
          {INTERESTNOTERECORD_DELAY, ctInteger, "INTERESTNOTERECORD_DELAY",
           InterestRecordText([](const TInterestNoteRecord& i) { return SignedText(i.Delay()); })},
          {INTERESTNOTERECORD_INTEREST_RATE, ctDouble, "INTERESTNOTERECORD_INTEREST_RATE",
           InterestRecordText(
               [](const TInterestNoteRecord& i) { return FourDecimalRateText(i.InterestRate.Value()); })},
          {INTERESTNOTERECORD_INTEREST_AMOUNT, ctCurrency, "INTERESTNOTERECORD_INTEREST_AMOUNT",
           [](const TInterestNoteRow& r) { return r.Shown.Item ? AmountText(r.Shown.Interest) : std::string(); }},
          TotalInterestColumn(),
          TInterestColumns::Remarks(),
      },
  });
  return columns;
}

// --- accounting notes

using TAccountingColumns = TNoteColumns<TAccountingNoteRow>;

const std::vector<TColumn<TAccountingNoteRow>>& AccountingListColumns() {
  // The totals have no condition, only the terms and the payment state do. Titles is one text
  // holding the titles of the note's records, already joined by StoredTotals, since the list has a
  // single row per note.
  static const std::vector<TColumn<TAccountingNoteRow>> columns = JoinColumns<TAccountingNoteRow>({
      {{ACCOUNTINGNOTE_ID, ctUnsigned, "", [](const TAccountingNoteRow& r) { return UnsignedText(r.Id); }},
       TAccountingColumns::Number(),
       TAccountingColumns::IssueDate(),
       TAccountingColumns::Recipient("ACCOUNTINGNOTE_RECIPIENT")},
      TAccountingColumns::ListTerms(),
      {{ACCOUNTINGNOTE_DEBITED, ctCurrency, "ACCOUNTINGNOTE_DEBITED",
        [](const TAccountingNoteRow& r) { return AmountText(r.Debited); }},
       {ACCOUNTINGNOTE_CREDITED, ctCurrency, "ACCOUNTINGNOTE_CREDITED",
        [](const TAccountingNoteRow& r) { return AmountText(r.Credited); }}},
      TAccountingColumns::PaymentState(ACCOUNTINGNOTE_PAID_AMOUNT, "ACCOUNTINGNOTE_PAID_AMOUNT",
                                       ACCOUNTINGNOTE_REMAINING_AMOUNT, "ACCOUNTINGNOTE_REMAINING_AMOUNT",
                                       ACCOUNTINGNOTEDATA_STORE_PAYMENT_INFORMATION,
                                       "ACCOUNTINGNOTEDATA_STORE_PAYMENT_INFORMATION"),
      {TAccountingColumns::CurrencyCode(REGULARINVOICE_CURRENCY, ctSelectText, "ACCOUNTINGNOTE_CURRENCY"),
       {ACCOUNTINGNOTERECORD_TITLE, ctText, "ACCOUNTINGNOTERECORD_TITLE",
        [](const TAccountingNoteRow& r) { return r.Titles; }}},
  });
  return columns;
}

template <typename Value>
std::function<std::string(const TAccountingNoteRow&)> AccountingRecordText(Value value) {
  return RecordText<TAccountingNoteRow, TAccountingNoteRecord>(+value);
}

const std::vector<TColumn<TAccountingNoteRow>>& AccountingCsvColumns() {
  // The record's debit and credit stand beside the note's totals, which have ids of their own. For
  // records of 100 debit and 40 credit, the rows show 100 and 0, then 0 and 40, and both carry the
  // totals 100 and 40. A note without records leaves the record columns empty but still shows 0
  // for its totals.
  static const std::vector<TColumn<TAccountingNoteRow>> columns = JoinColumns<TAccountingNoteRow>({
      {TAccountingColumns::Number(), TAccountingColumns::IssueDate(),
       TAccountingColumns::CurrencyCode(ACCOUNTINGNOTE_CSV_CURRENCY, ctVarchar, "ACCOUNTINGNOTE_CURRENCY")},
      PartyColumns<TAccountingNoteRow>(),
      TAccountingColumns::CsvTerms(),
      {
          {ACCOUNTINGNOTERECORD_TITLE, ctVarchar, "ACCOUNTINGNOTERECORD_TITLE",
           AccountingRecordText([](const TAccountingNoteRecord& i) { return PropertyText(i.Title); })},
          {ACCOUNTINGNOTERECORD_DEBIT, ctCurrency, "ACCOUNTINGNOTERECORD_DEBIT",
           AccountingRecordText([](const TAccountingNoteRecord& i) { return AmountText(i.Debit.Value()); })},
          {ACCOUNTINGNOTERECORD_CREDIT, ctCurrency, "ACCOUNTINGNOTERECORD_CREDIT",
           AccountingRecordText([](const TAccountingNoteRecord& i) { return AmountText(i.Credit.Value()); })},
          {ACCOUNTINGNOTE_CSV_DEBITED, ctCurrency, "ACCOUNTINGNOTE_CSV_DEBITED",
           [](const TAccountingNoteRow& r) { return AmountText(r.Debited); }},
          {ACCOUNTINGNOTE_CSV_CREDITED, ctCurrency, "ACCOUNTINGNOTE_CSV_CREDITED",
           [](const TAccountingNoteRow& r) { return AmountText(r.Credited); }},
          TAccountingColumns::Remarks(),
      },
  });
  return columns;
}

// --- reading a note

// Where a note class keeps its records and payments: the link of its note part, the part's
// type, and the records' type with their link to the part.
template <typename Note>
struct TNoteLayout;

// The general template is only declared, so using a note class without a specialization fails to
// compile. A further kind of note needs one of these and also its own StoredTotals, which
// ReadStoredNote picks by the class of the note.
template <>
struct TNoteLayout<TInterestNote> {
  using Part = TInterestNoteData;
  using Record = TInterestNoteRecord;
  // The two links point in opposite directions: PartLink is followed from the note to its part,
  // while RecordLink is the property by which a record names that part. The records hang on the
  // part, not on the note itself.
  static constexpr uint16_t PartLink = INTERESTNOTE_DATA, RecordLink = INTERESTNOTERECORD_INTEREST_NOTE;
  static constexpr TObjectType PartType = otInterestNoteData, RecordType = otInterestNoteRecord;
};

template <>
struct TNoteLayout<TAccountingNote> {
  using Part = TAccountingNoteData;
  using Record = TAccountingNoteRecord;
  static constexpr uint16_t PartLink = ACCOUNTINGNOTE_DATA, RecordLink = ACCOUNTINGNOTERECORD_ACCOUNTING_NOTE;
  static constexpr TObjectType PartType = otAccountingNoteData, RecordType = otAccountingNoteRecord;
};

// The totals of a stored note from its stored records, with each record's interest; answers what
// the note asks to be paid (its AmountToBePaid).
Currency StoredTotals(const TSelectContext& context, const TInterestNote& stored, const TInterestNote& fresh,
                      TInterestNoteRow& row, TNoteRecords<TInterestNoteRecord>& records) {
  // The settings are looked up once for the note and apply to each of its records. If the store
  // lacks them, those of the new note are used, so the pointer handed to InterestAmountBy is not
  // null.
  const auto& settings =
      LinkedOr(context, stored, VINDICATIONDOCUMENT_DATA, otVindicationDocumentData, *fresh.VindicationData());
  // The sum as the note's records list makes it: 0 when it cannot be held.
  std::optional<Currency> interest = Currency();
  for (TNoteRecord<TInterestNoteRecord>& record : records) {
    if (!record.Item) continue;
    // Kept on the record as well as summed, so that the CSV column shows the very amount that went
    // into the total. With the record's own rate, 3650.00 paid 10 days late at 0.2 gives 3650 ×
    // 0.2 × 10 / 365 = 20.00.
    record.Interest = record.Item->InterestAmountBy(&settings);
    AddChecked(interest, record.Interest);
  }
  row.Interest = interest.value_or(Currency());
  return row.Interest;
}

Currency StoredTotals(const TSelectContext&, const TAccountingNote&, const TAccountingNote&, TAccountingNoteRow& row,
                      TNoteRecords<TAccountingNoteRecord>& records) {
  // The sums as the note's records list makes them: each 0 when it cannot be held, and so the
  // balance.
  std::optional<Currency> debited = Currency(), credited = Currency();
  for (const TNoteRecord<TAccountingNoteRecord>& record : records) {
    // Item is null where the list held an object of another class. It adds nothing to the totals
    // or the titles.
    if (!record.Item) continue;
    AddChecked(debited, record.Item->Debit.Value());
    AddChecked(credited, record.Item->Credit.Value());
    // The line break follows each title, the last one too, so two records titled Rent give
    // "Rent\r\nRent\r\n". Equal titles are not merged. The text starts empty because each note
    // gets a new row.
    row.Titles += record.Item->Title.Value();
    row.Titles += "\r\n";
  }
  row.Debited = debited.value_or(Currency());
  row.Credited = credited.value_or(Currency());
  // The balance is taken from the unclamped sums, not from row.Debited and row.Credited. Otherwise
  // debits too large to hold, shown as 0, against credits of 40 would give a balance of -40
  // instead of 0. In the plain case 100 debited and 40 credited leave 60 to be paid.
  const std::optional<Currency> balance =
      debited && credited ? CheckedDifference(*debited, *credited) : std::optional<Currency>();
  return balance.value_or(Currency());
}

// The row of a note read where the store keeps it: its parts by their links, its records and
// payments through their key indexes, each missing part read as `fresh`'s (a new note's); the
// values are those a fetched copy gives.
template <typename Note, typename Record = typename TNoteLayout<Note>::Record>
void ReadStoredNote(const TSelectContext& context, const Note& stored, const Note& fresh, bool withPayments,
                    TNoteRecords<Record>& records, const TEmitNote<Record>& emit) {
  using TLayout = TNoteLayout<Note>;
  const TStoredHeader head = StoredHeaderOf(context, stored, *fresh.Data());
  // The stored part is kept apart from `part`, which falls back to the new note's. The cast gives
  // null for a missing object and for one of another class, and a null storedPart later means that
  // no records or payments are looked up, as there is nothing for them to belong to.
  const auto* storedPart = dynamic_cast<const typename TLayout::Part*>(
      StoredLinkedPart(context, &stored, TLayout::PartLink, TLayout::PartType));
  const auto& part = storedPart ? *storedPart : *fresh.NoteData();
  const auto& terms =
      StoredOr(context, part.PaymentTermsLink.Value(), otPaymentTerms, *fresh.NoteData()->PaymentTerms());
  // The row holds a reference and pointers to stored objects or to `fresh`, not copies. Together
  // with the reuse of `records`, this means that a receiver of emit has to copy whatever it needs
  // after the call returns.
  TNoteRow<Record> row{stored.Id(), *head.Header, head.Issuer, head.Recipient, &terms};
  // The vector is shared by the whole walk. Without this a note would also show and sum the
  // records of the notes before it, and one without a stored part would show only theirs.
  records.clear();
  if (storedPart)
    for (const TBasicDataObject* object :
         StoredListItems(context, *storedPart, TLayout::RecordType, TLayout::RecordLink))
      records.push_back({dynamic_cast<const Record*>(object)});
  // Has to come after the records are gathered and before the payment state, which needs the
  // amount to be paid. It also fills the row's totals and, for an interest note, each record's
  // interest, so emit must come later still.
  const Currency toBePaid = StoredTotals(context, stored, fresh, row, records);
  if (withPayments) {
    // A note may have payments in the store and yet not keep track of them. Those are not read: an
    // untracked interest note of 20 with a payment of 10 shows 0 paid, 0 remaining and no date.
    const bool keeps = part.StorePaymentInformation.Value();
    std::vector<const TBasicDataObject*> payments;
    if (keeps && storedPart)
      payments = StoredListItems(context, *storedPart, otPayment, PAYMENT_DOCUMENT_ID, PAYMENT_DOCUMENT_TYPE);
    // For a tracked note of 20 with payments of 10 and 5.50 this gives 15.5 paid, 4.5 remaining
    // and the later of the two dates.
    row.Payments = StoredPaymentState(payments, keeps, toBePaid);
  }
  emit(row, records);
}

// Every note of the table in the period read in place, with its records.
template <typename Note, typename Record = typename TNoteLayout<Note>::Record>
void ListStoredNotes(TSelectContext& context, TObjectType noteType, const TDateRange& period, bool withPayments,
                     const TEmitNote<Record>& emit) {
  TNoteRecords<Record> records;
  // One new note supplies the missing parts for the whole walk. It has to outlive each emit,
  // because a row may refer to its header or terms.
  const Note fresh;
  // The callback leaves its TSelectValues unused: rows leave through emit, which lets the caller
  // decide how many lines a note makes. An object that is not a Note is passed over.
  ListStoredDocumentRows(context, noteType, period, {}, [&](const TBasicDataObject& stored, TSelectValues&) {
    if (const auto* note = dynamic_cast<const Note*>(&stored))
      ReadStoredNote(context, *note, fresh, withPayments, records, emit);
  });
}

// Every note of the select's table in the period, with its records, as the lists read them; the
// lists read the payments only for the payment columns, the CSV lists never.
template <typename Note, typename Record = typename TNoteLayout<Note>::Record>
void WalkNotes(TSelectContext& context, TObjectType noteType, bool withPayments, const TEmitNote<Record>& emit) {
  // Control comes here from RunNotesList and RunNotesCsv and goes on through the reading set in
  // the context. ListStoredInterestNotes and ListStoredAccountingNotes have the signature of such
  // readings. The branch is chosen at compile time because the emit of one record class does not
  // fit the reading of the other. Both bounds empty list notes of every date, and a note issued on
  // a bound is included.
  const TDateRange period = TDateRange::Read(context.Params);
  if constexpr (std::is_same_v<Note, TInterestNote>)
    context.Readings.InterestNotes(context, noteType, period, withPayments, emit);
  else
    context.Readings.AccountingNotes(context, noteType, period, withPayments, emit);
}

template <typename Note, typename Record = typename TNoteLayout<Note>::Record>
void RunNotesList(TSelectContext& context, TObjectType noteType, const std::vector<TColumn<TNoteRow<Record>>>& table) {
  // Made before the walk, so the result has its columns even when the period holds no note.
  const TDeclaredColumns<TNoteRow<Record>> columns(context, table);
  // The records are ignored here: they have already gone into the row's totals, and Shown stays
  // empty, so each note makes exactly one row.
  WalkNotes<Note, Record>(context, noteType, SwitchOn(context),
                          [&](TNoteRow<Record>& row, std::span<const TNoteRecord<Record>>) { columns.AppendRow(row); });
}

template <typename Note, typename Record = typename TNoteLayout<Note>::Record>
void RunNotesCsv(TSelectContext& context, TObjectType noteType, const std::vector<TColumn<TNoteRow<Record>>>& table) {
  const TDeclaredColumns<TNoteRow<Record>> columns(context, table);
  const bool eachRecord = EachLineRequested(context.Params);
  WalkNotes<Note, Record>(context, noteType, /*withPayments=*/false,
                          [&](TNoteRow<Record>& row, std::span<const TNoteRecord<Record>> records) {
                            // Without the switch this calls back once per note, with its first
                            // record; with it, once per record. A note without records still gets
                            // one call, with null: a note of three records and one of none give
                            // two rows or four.
                            ForLineRowsOf(records, eachRecord, [&](const TNoteRecord<Record>* record) {
                              // Set anew for each line, since the same row object is appended
                              // repeatedly. For null it becomes an empty record, which the record
                              // columns write as empty texts.
                              row.Shown = record ? *record : TNoteRecord<Record>{};
                              columns.AppendRow(row);
                            });
                          });
}

void RunInterestNotesList(TSelectContext& context) {
  RunNotesList<TInterestNote>(context, otInterestNote, InterestListColumns());
}
void RunInterestNotesCsv(TSelectContext& context) {
  RunNotesCsv<TInterestNote>(context, otInterestNote, InterestCsvColumns());
}
void RunAccountingNotesList(TSelectContext& context) {
  RunNotesList<TAccountingNote>(context, otAccountingNote, AccountingListColumns());
}
void RunAccountingNotesCsv(TSelectContext& context) {
  RunNotesCsv<TAccountingNote>(context, otAccountingNote, AccountingCsvColumns());
}

// Pairs each select's id with the function that runs it. The array has static storage, so the span
// that NoteSelectBlocks returns stays valid and owns nothing.
constexpr std::array<TSelectBlock, 4> kNoteBlocks = {{
    {siInterestNotesList, RunInterestNotesList},
    {siInterestNotesCsv, RunInterestNotesCsv},
    {siAccountingNotesList, RunAccountingNotesList},
    {siAccountingNotesCsv, RunAccountingNotesCsv},
}};

} // namespace

// Gives the template above a name that can be used outside this unit. The parameters have to match
// TNotesReading<TInterestNoteRecord> exactly for the function to serve as a reading of that type.
void ListStoredInterestNotes(TSelectContext& context, TObjectType noteType, const TDateRange& period, bool withPayments,
                             const TEmitNote<TInterestNoteRecord>& emit) {
  ListStoredNotes<TInterestNote>(context, noteType, period, withPayments, emit);
}

void ListStoredAccountingNotes(TSelectContext& context, TObjectType noteType, const TDateRange& period,
                               bool withPayments, const TEmitNote<TAccountingNoteRecord>& emit) {
  ListStoredNotes<TAccountingNote>(context, noteType, period, withPayments, emit);
}

std::span<const TSelectBlock> NoteSelectBlocks() { return kNoteBlocks; }

} // namespace Queries

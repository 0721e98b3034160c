// Selects 69 and 72 (interest notes) and 76 and 77 (accounting notes): the list of each kind,
// with its payment terms and payment state on request, and the CSV list, one row per note or per
// record.
#include "data/accounting_note.h"
#include "data/interest_note.h"
#include "data/payment_terms.h"
#include "objects/object_types.h"
#include "objects/property_ids.h"
#include "objects/property_index.h"
#include "objects/select_ids.h"
#include "queries/document_columns.h"
#include "queries/document_walk.h"
#include "queries/invoice_columns.h"
#include "queries/invoice_values.h"
#include "queries/payment_state.h"
#include "queries/select_executor.h"
#include "queries/select_frame.h"
#include "queries/select_texts.h"

#include <array>
#include <functional>

namespace Queries {

namespace {

using namespace Qmdataspace;

// Read by the two lists alone; the CSV lists have no payment state columns and show their terms
// without a switch.
constexpr std::size_t kSwitchParam = 2;

// One row of a note of class Note with records of class Record: the record it shows (null for the
// lists, or without records) and, when asked for, its payment state.
template <typename Note, typename Record>
struct TNoteRow {
  // Borrowed from the walk, as is the record below: both are valid only during the callback that
  // receives the note.
  const Note& Document;
  // Null in every row of the lists, and in a CSV row made for a note without records.
  const Record* Item;
  // Filled by RunNotesList when the switch is on; otherwise it stays at its defaults, and the
  // columns that would show it are not declared.
  TPaymentState Payments;
};

using TInterestNoteRow = TNoteRow<TInterestNote, TInterestNoteRecord>;
using TAccountingNoteRow = TNoteRow<TAccountingNote, TAccountingNoteRecord>;

// Used both as the condition of the payment columns and in RunNotesList to decide whether payments
// are fetched, so the columns and their values can't get out of step.
bool SwitchOn(const TSelectContext& context) { return context.Params.Flag(kSwitchParam, false); }

// A record's value; the empty text in the row of a note without records.
template <typename Row, typename Record>
std::function<std::string(const Row&)> RecordText(std::string (*value)(const Record&)) {
  // The null test comes before the call, so the functions passed in can take a record by reference
  // and need no check of their own. Only the function pointer is captured, by value, and the
  // result can be kept in a static table.
  return [value](const Row& r) { return r.Item ? value(*r.Item) : std::string(); };
}

// The columns the list and the CSV list of both kinds share.
template <typename Row>
struct TNoteColumns {
  static TColumn<Row> Number() {
    return {BASICDOCUMENTDATA_SERIAL_NO, ctVarchar, "BASICDOCUMENTDATA_SERIAL_NO",
            [](const Row& r) { return SerialNoText(r.Document); }};
  }
  static TColumn<Row> IssueDate() {
    return {BASICDOCUMENTDATA_DATE_OF_ISSUE, ctDate, "BASICDOCUMENTDATA_DATE_OF_ISSUE",
            [](const Row& r) { return DateText(IssueDateOf(r.Document)); }};
  }
  // The lists ask for ctSelectText and the CSV lists for ctVarchar, each with its own id, but the
  // text comes from the same header currency.
  static TColumn<Row> CurrencyCode(uint32_t id, uint32_t type, std::string_view key) {
    return {id, type, key, [](const Row& r) { return HeaderCurrencyText(r.Document); }};
  }
  // Only the lists use this single name column; the CSV lists take the parties from PartyColumns.
  static TColumn<Row> Recipient(std::string_view key) {
    return {CUSTOMER_NAME, ctVarchar, key,
            [](const Row& r) { return PartyPropertyText(RecipientOf(r.Document), CUSTOMER_NAME); }};
  }
  static TColumn<Row> Remarks() {
    return {BASICDOCUMENTDATA_REMARKS, ctText, "BASICDOCUMENTDATA_REMARKS",
            [](const Row& r) { return RemarksText(r.Document); }};
  }
  // The list's payment mode and its due date (cash and transfer only), with the switch.
  static std::vector<TColumn<Row>> ListTerms() {
    // Both columns hang on the switch, so with it off the list passes from the recipient straight
    // to the amounts.
    return {{PAYMENTTERMS_MODE, ctSelectText, "PAYMENTTERMS_MODE",
             [](const Row& r) { return PaymentModeText(r.Document.PaymentTerms()); }, SwitchOn},
            {PAYMENTTERMS_DATE, ctDate, "PAYMENTTERMS_DATE",
             [](const Row& r) { return PaymentDueDateText(r.Document.PaymentTerms(), IssueDateOf(r.Document)); },
             SwitchOn}};
  }
  // The CSV list's payment mode and its due date for every mode.
  static std::vector<TColumn<Row>> CsvTerms() {
    // Differs from ListTerms in three ways: the mode is plain text, neither column has a
    // condition, and the date comes from TermsMaturityDateText instead of PaymentDueDateText.
    return {{PAYMENTTERMS_MODE, ctVarchar, "PAYMENTTERMS_MODE",
             [](const Row& r) { return PaymentModeText(r.Document.PaymentTerms()); }},
            {PAYMENTTERMS_DATE, ctDate, "PAYMENTTERMS_DATE",
             [](const Row& r) { return TermsMaturityDateText(r.Document.PaymentTerms(), IssueDateOf(r.Document)); }}};
  }
  // The latest payment's date, the paid and remaining amounts and the flag, with the switch.
  static std::vector<TColumn<Row>> PaymentState(uint32_t paidId, std::string_view paidKey, uint32_t remainingId,
                                                std::string_view remainingKey, uint32_t flagId,
                                                std::string_view flagKey) {
    // The two kinds of note have their own ids and captions for the amounts and the flag, so these
    // are passed in; the payment date's id is common to both. All four values come from
    // r.Payments.
    return {{PAYMENT_DATE, ctDate, "PAYMENT_DATE", [](const Row& r) { return DateText(r.Payments.LastPaymentDate); },
             SwitchOn},
            {paidId, ctCurrency, paidKey, [](const Row& r) { return AmountText(r.Payments.Paid); }, SwitchOn},
            {remainingId, ctCurrency, remainingKey, [](const Row& r) { return AmountText(r.Payments.Remaining); },
             SwitchOn},
            {flagId, ctBoolean, flagKey, [](const Row& r) { return FlagText(r.Payments.Stored); }, SwitchOn}};
  }
};

// --- interest notes

Currency TotalInterest(const TInterestNote& note) {
  // A note without a records list counts as a default amount, so callers needn't test for it.
  return note.Records() ? note.Records()->InterestAmount() : Currency();
}

using TInterestColumns = TNoteColumns<TInterestNoteRow>;

// Belongs to the note and not to the record. In a CSV list with a row per record, a note of three
// records and 30.00 interest in total shows 30.00 three times, so adding up this column counts it
// too often.
TColumn<TInterestNoteRow> TotalInterestColumn() {
  return {INTERESTNOTE_AMOUNT, ctCurrency, "INTERESTNOTE_AMOUNT",
          [](const TInterestNoteRow& r) { return AmountText(TotalInterest(r.Document)); }};
}

// Built on the first call and shared by all later ones. This works for requests with and without
// the switch because the table stores SwitchOn as a function, to be asked with the context of each
// select, and not its answer.
const std::vector<TColumn<TInterestNoteRow>>& InterestListColumns() {
  // The groups are joined in the order written here, which is the order of the columns in the
  // table.
  static const std::vector<TColumn<TInterestNoteRow>> columns = JoinColumns<TInterestNoteRow>({
      {{INTERESTNOTE_ID, ctUnsigned, "", [](const TInterestNoteRow& r) { return UnsignedText(r.Document.Id()); }},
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

// Lets the table below name only the value, while the handling of a missing record stays in
// RecordText.
template <typename Value>
std::function<std::string(const TInterestNoteRow&)> InterestRecordText(Value value) {
  // The unary plus turns a lambda without captures into a plain function pointer, which is what
  // RecordText takes. A lambda that captures something wouldn't compile here.
  return RecordText<TInterestNoteRow, TInterestNoteRecord>(+value);
}

// Mixes two levels: the number, date, currency, parties, terms, total and remarks come from the
// note and repeat on each of its rows, while the columns wrapped in InterestRecordText change with
// the record. The delay and the interest amount are asked of the record through methods; the
// others are read from its properties.
const std::vector<TColumn<TInterestNoteRow>>& InterestCsvColumns() {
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
           InterestRecordText([](const TInterestNoteRecord& i) { return AmountText(i.InterestAmount()); })},
          TotalInterestColumn(),
          TInterestColumns::Remarks(),
      },
  });
  return columns;
}

// --- accounting notes

using TAccountingColumns = TNoteColumns<TAccountingNoteRow>;

// The pointer to a member function lets one helper serve both Debited and Credited, so the case of
// a missing records list is handled once.
Currency NoteTotal(const TAccountingNoteRow& r, Currency (TAccountingNoteRecordsList::*total)() const) {
  const TAccountingNoteRecordsList* records = r.Document.Records();
  // The parentheses around records->*total are needed, since a call binds more tightly than the
  // ->* operator. Without a records list the total is a default amount.
  return records ? (records->*total)() : Currency();
}

// Binds the choice of total when the table is built; the amount itself is computed for each row.
std::function<std::string(const TAccountingNoteRow&)> NoteTotalText(Currency (TAccountingNoteRecordsList::*total)()
                                                                        const) {
  return [total](const TAccountingNoteRow& r) { return AmountText(NoteTotal(r, total)); };
}

// The titles of the records in list order, repeats kept, each followed by CR LF.
std::string TitlesText(const TAccountingNote& note) {
  std::vector<std::string> titles;
  // A note without records leaves the vector empty, and the text with it.
  if (note.Records()) note.Records()->Titles(titles, /*noRepeats=*/false);
  std::string text;
  // The line break also follows the last title: the titles A, A and B give "A\r\nA\r\nB\r\n".
  for (const std::string& title : titles) text += title + "\r\n";
  return text;
}

// Laid out like the interest list, but with two totals, debited and credited, in place of one. The
// title column puts the titles of all records into a single cell, because a list row stands for a
// whole note.
const std::vector<TColumn<TAccountingNoteRow>>& AccountingListColumns() {
  static const std::vector<TColumn<TAccountingNoteRow>> columns = JoinColumns<TAccountingNoteRow>({
      {{ACCOUNTINGNOTE_ID, ctUnsigned, "", [](const TAccountingNoteRow& r) { return UnsignedText(r.Document.Id()); }},
       TAccountingColumns::Number(),
       TAccountingColumns::IssueDate(),
       TAccountingColumns::Recipient("ACCOUNTINGNOTE_RECIPIENT")},
      TAccountingColumns::ListTerms(),
      {{ACCOUNTINGNOTE_DEBITED, ctCurrency, "ACCOUNTINGNOTE_DEBITED",
        NoteTotalText(&TAccountingNoteRecordsList::Debited)},
       {ACCOUNTINGNOTE_CREDITED, ctCurrency, "ACCOUNTINGNOTE_CREDITED",
        NoteTotalText(&TAccountingNoteRecordsList::Credited)}},
      TAccountingColumns::PaymentState(ACCOUNTINGNOTE_PAID_AMOUNT, "ACCOUNTINGNOTE_PAID_AMOUNT",
                                       ACCOUNTINGNOTE_REMAINING_AMOUNT, "ACCOUNTINGNOTE_REMAINING_AMOUNT",
                                       ACCOUNTINGNOTEDATA_STORE_PAYMENT_INFORMATION,
                                       "ACCOUNTINGNOTEDATA_STORE_PAYMENT_INFORMATION"),
      {TAccountingColumns::CurrencyCode(REGULARINVOICE_CURRENCY, ctSelectText, "ACCOUNTINGNOTE_CURRENCY"),
       {ACCOUNTINGNOTERECORD_TITLE, ctText, "ACCOUNTINGNOTERECORD_TITLE",
        [](const TAccountingNoteRow& r) { return TitlesText(r.Document); }}},
  });
  return columns;
}

// The counterpart of InterestRecordText for accounting records, with the same limit to lambdas
// without captures.
template <typename Value>
std::function<std::string(const TAccountingNoteRow&)> AccountingRecordText(Value value) {
  return RecordText<TAccountingNoteRow, TAccountingNoteRecord>(+value);
}

// The title column has the same id as in the list but holds one record's title here. The record's
// own debit and credit stand next to the note's totals, which have separate ids and repeat on each
// row of the note. The currency column likewise has an id of its own but takes the list's caption.
const std::vector<TColumn<TAccountingNoteRow>>& AccountingCsvColumns() {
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
           NoteTotalText(&TAccountingNoteRecordsList::Debited)},
          {ACCOUNTINGNOTE_CSV_CREDITED, ctCurrency, "ACCOUNTINGNOTE_CSV_CREDITED",
           NoteTotalText(&TAccountingNoteRecordsList::Credited)},
          TAccountingColumns::Remarks(),
      },
  });
  return columns;
}

// --- the walks

// The flag of a note's part that says it keeps its payments.
bool KeepsPayments(const TInterestNote& note) {
  // A note without its data part counts as one that doesn't keep payments; the test also guards
  // the read after it.
  return note.NoteData() && note.NoteData()->StorePaymentInformation.Value();
}
// A second overload, so that RunNotesList can call KeepsPayments for either class and the compiler
// picks the right one.
bool KeepsPayments(const TAccountingNote& note) {
  return note.NoteData() && note.NoteData()->StorePaymentInformation.Value();
}

// Every note of the select's table in the period; the lists read the payments only for the
// payment columns, the CSV lists never.
template <typename Note>
void WalkNotes(TSelectContext& context, TObjectType noteType, bool withPayments,
               const std::function<void(const Note&)>& row) {
  // Starts from the default options, so with payments wanted nothing is held back from the fetch.
  Dbstorage::TFetchOptions fetch;
  // Leaves the payment list of each fetched note empty. A caller that passes false must therefore
  // not work out a payment state from note.Payments().
  if (!withPayments) fetch.EmptyLists.push_back(otPayment);
  WalkDocuments(
      context, noteType, TDateRange::Read(context.Params), {},
      [&](TBasicDataObject& copy) {
        // The callback gets a reference to the walk's copy and must finish with it before
        // returning. An object of another class is passed over.
        if (const auto* note = dynamic_cast<const Note*>(&copy)) row(*note);
      },
      fetch);
}

// Gives one row for each note, however many records it has. The note type and the Note class have
// to belong together: if they didn't, the cast in WalkNotes would drop every object and the list
// would come out empty.
template <typename Note, typename Record>
void RunNotesList(TSelectContext& context, TObjectType noteType,
                  const std::vector<TColumn<TNoteRow<Note, Record>>>& table) {
  // Read once, before the walk, and used for both the fetch and the rows, so a state is computed
  // only from payments that were really read.
  const bool withPayments = SwitchOn(context);
  const TDeclaredColumns<TNoteRow<Note, Record>> columns(context, table);
  WalkNotes<Note>(context, noteType, withPayments, [&](const Note& note) {
    // The record is null because a list row shows only what belongs to the note.
    TNoteRow<Note, Record> row{note, nullptr, {}};
    // The second argument carries the note's own setting for keeping payments into the state, next
    // to the payments themselves.
    if (withPayments) row.Payments = PaymentStateOf(note.Payments(), KeepsPayments(note));
    columns.AppendRow(row);
  });
}

// Unlike the list, one note can give several rows here: ForLineRows calls the inner function for
// each row and names the record it stands for.
template <typename Note, typename Record>
void RunNotesCsv(TSelectContext& context, TObjectType noteType,
                 const std::vector<TColumn<TNoteRow<Note, Record>>>& table) {
  const TDeclaredColumns<TNoteRow<Note, Record>> columns(context, table);
  // Settled once for the whole select, so all notes are split in the same way.
  const bool eachRecord = EachLineRequested(context.Params);
  WalkNotes<Note>(context, noteType, /*withPayments=*/false, [&](const Note& note) {
    // EmptyLine asks for a row even when a note has no records, so the note still appears in the
    // CSV list. The record is then null, and RecordText leaves its columns empty.
    ForLineRows(note.Records(), eachRecord, TNoLinesRow::EmptyLine, [&](const TBasicDataObject* record) {
      // A dynamic_cast of a null pointer gives null, so the row without a record needs no separate
      // branch. The payment state stays at its defaults, as no column of the CSV tables reads it.
      columns.AppendRow({note, dynamic_cast<const Record*>(record), {}});
    });
  });
}

// This and the three functions below fix the template's classes, object type and column table,
// giving kBlocks a function that takes only the context.
void RunInterestNotesList(TSelectContext& context) {
  RunNotesList<TInterestNote, TInterestNoteRecord>(context, otInterestNote, InterestListColumns());
}
void RunInterestNotesCsv(TSelectContext& context) {
  RunNotesCsv<TInterestNote, TInterestNoteRecord>(context, otInterestNote, InterestCsvColumns());
}
void RunAccountingNotesList(TSelectContext& context) {
  RunNotesList<TAccountingNote, TAccountingNoteRecord>(context, otAccountingNote, AccountingListColumns());
}
void RunAccountingNotesCsv(TSelectContext& context) {
  RunNotesCsv<TAccountingNote, TAccountingNoteRecord>(context, otAccountingNote, AccountingCsvColumns());
}

// Pairs each select id with its runner. A new list of notes needs a column table, a runner like
// those above and a line here.
constexpr std::array<TSelectBlock, 4> kBlocks = {{
    {siInterestNotesList, RunInterestNotesList},
    {siInterestNotesCsv, RunInterestNotesCsv},
    {siAccountingNotesList, RunAccountingNotesList},
    {siAccountingNotesCsv, RunAccountingNotesCsv},
}};

} // namespace

// Exposes the table without copying it; the array has static storage, so the span never outlives
// it.
std::span<const TSelectBlock> NoteSelectBlocks() { return kBlocks; }

} // namespace Queries

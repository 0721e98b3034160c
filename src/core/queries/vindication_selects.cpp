// Selects 67, 70 and 71: the list of payment reminders and demands, and the CSV lists of each
// kind, one row per document or per overdue item.
#include "core/queries/vindication_selects.h"

#include "core/data/customer.h"
#include "core/data/document_kinds.h"
#include "core/data/reminder.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/property_index.h"
#include "core/objects/select_ids.h"
#include "core/queries/document_columns.h"
#include "core/queries/document_walk.h"
#include "core/queries/invoice_columns.h"
#include "core/queries/list_readings.h"
#include "core/queries/select_executor.h"
#include "core/queries/select_frame.h"
#include "core/queries/select_texts.h"
#include "core/queries/stored_document.h"

#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace Queries {

namespace {

using namespace Qmdataspace;

// Each select declares its columns, then walks the reminders of a period and appends rows of
// texts. The walk goes through the reading held by the context; the one defined here reads each
// stored document in place, works out its terms, items and totals, and hands them to a callback
// that filters by kind and writes the rows. One pair of buffers serves all documents, and a row
// refers to stored objects or to a blank reminder, so a callback must use what it gets before it
// returns.
constexpr std::size_t kListKindParam = 0;
// Position of the period's start, with its end in the next parameter: {"0", "2024-03-01",
// "2024-03-31"} asks for any kind in March. An absent end leaves the period open.
constexpr std::size_t kListPeriodParam = 1;

// The requested payment date: a demand's deadline counted from its issue date; the empty date
// for a reminder.
std::string RequestedPaymentDateText(const TReminderRow& r) {
  // The empty date is still a date text, "1899-12-30", and not an empty string.
  if (r.Kind != dkPaymentDemand || !r.Deadline) return DateText(0);
  // A demand issued on 2024-03-10 with a deadline of 14 days gives 2024-03-24. With one month, an
  // issue date of 2024-01-31 gives 2024-02-29.
  return DateText(r.Deadline->MaturityDate(r.Header.DateOfIssue.Value()));
}

// The pointer to member picks the sum, so one function serves the pending, interest and total
// columns of both column sets.
std::function<std::string(const TReminderRow&)> TotalText(Currency TReminderAmounts::*total) {
  return [total](const TReminderRow& r) { return AmountText(r.Totals.*total); };
}

// An item's value; the empty text in the row of a document without items.
std::function<std::string(const TReminderRow&)> ItemText(std::function<std::string(const TReminderItem&)> value) {
  // The null check comes before `value` is called, which is why the item columns can read through
  // Item without checking it. The text is also empty where the list holds an object that is not a
  // reminder record.
  return [value = std::move(value)](const TReminderRow& r) { return r.Shown.Item ? value(r.Shown) : std::string(); };
}

std::string ReminderNumberText(const TReminderRow& r) { return PropertyText(r.Header.SerialNo); }
std::string ReminderIssueDateText(const TReminderRow& r) { return DateText(r.Header.DateOfIssue.Value()); }
std::string ReminderCurrencyText(const TReminderRow& r) { return CurrencyCodeText(r.Header.BaseCurrency.Value()); }

using TReminderColumn = TColumn<TReminderRow>;

// The order here is the order of the columns in the result. The first two have empty captions,
// which mark hidden columns.
const std::array<TReminderColumn, 10> kReminderListColumns = {{
    {REMINDER_ID, ctUnsigned, "", [](const TReminderRow& r) { return UnsignedText(r.Id); }},
    {BASICDOCUMENTDATA_DOCUMENT_TYPE, ctUnsigned, "",
     [](const TReminderRow& r) { return UnsignedText(ToNumber(r.Kind)); }},
    {BASICDOCUMENTDATA_SERIAL_NO, ctVarchar, "BASICDOCUMENTDATA_SERIAL_NO", ReminderNumberText},
    {BASICDOCUMENTDATA_DATE_OF_ISSUE, ctDate, "BASICDOCUMENTDATA_DATE_OF_ISSUE", ReminderIssueDateText},
    {CUSTOMER_NAME, ctVarchar, "REMINDER_RECIPIENT",
     [](const TReminderRow& r) { return PartyPropertyText(r.Recipient, CUSTOMER_NAME); }},
    // What the listed items leave to pay, as the document's window and printout show it.
    {REMINDER_DELAYED_AMOUNT, ctCurrency, "REMINDER_DELAYED_AMOUNT", TotalText(&TReminderAmounts::Pending)},
    {REMINDER_INTEREST_AMOUNT, ctCurrency, "REMINDER_INTEREST_AMOUNT", TotalText(&TReminderAmounts::Interest)},
    {REMINDER_TOTAL_AMOUNT, ctCurrency, "REMINDER_TOTAL_AMOUNT", TotalText(&TReminderAmounts::Total)},
    {REGULARINVOICE_CURRENCY, ctSelectText, "REMINDER_CURRENCY", ReminderCurrencyText},
    {REMINDER_REQUESTED_PAYMENT_DATE, ctDate, "REMINDER_REQUESTED_PAYMENT_DATE", RequestedPaymentDateText},
}};

// Built on the first call and kept for the rest of the program, so the returned reference stays
// valid. Item columns read the shown item while the sums read the whole document, so a document
// listed item by item repeats its sums in each row.
const std::vector<TReminderColumn>& CsvColumns() {
  static const std::vector<TReminderColumn> columns = JoinColumns<TReminderRow>({
      {
          {BASICDOCUMENTDATA_SERIAL_NO, ctVarchar, "BASICDOCUMENTDATA_SERIAL_NO", ReminderNumberText},
          {BASICDOCUMENTDATA_DATE_OF_ISSUE, ctDate, "BASICDOCUMENTDATA_DATE_OF_ISSUE", ReminderIssueDateText},
          {VINDICATIONDOCUMENT_CURRENCY, ctVarchar, "VINDICATIONDOCUMENT_CURRENCY", ReminderCurrencyText},
      },
      PartyColumns<TReminderRow>(),
      {
          {REMINDERRECORD_DOCUMENT_SEQ_NO, ctVarchar, "REMINDERRECORD_DOCUMENT_SEQ_NO",
           ItemText([](const TReminderItem& i) { return PropertyText(i.Item->DocumentSeqNo); })},
          {REMINDERRECORD_DOCUMENT_DATE, ctDate, "REMINDERRECORD_DOCUMENT_DATE",
           ItemText([](const TReminderItem& i) { return DateText(i.Item->DocumentDate.Value()); })},
          {REMINDERRECORD_TOTAL_AMOUNT, ctCurrency, "REMINDERRECORD_TOTAL_AMOUNT",
           ItemText([](const TReminderItem& i) { return AmountText(i.Item->TotalAmount.Value()); })},
          {REMINDERRECORD_PAID_AMOUNT, ctCurrency, "REMINDERRECORD_PAID_AMOUNT",
           ItemText([](const TReminderItem& i) { return AmountText(i.Item->PaidAmount.Value()); })},
          {REMINDERRECORD_PENDING_AMOUNT, ctCurrency, "REMINDERRECORD_PENDING_AMOUNT",
           ItemText([](const TReminderItem& i) { return AmountText(i.Item->PendingAmount()); })},
          {REMINDERRECORD_PAYMENT_MATURITY, ctDate, "REMINDERRECORD_PAYMENT_MATURITY",
           ItemText([](const TReminderItem& i) { return DateText(i.Item->PaymentMaturity.Value()); })},
          {REMINDERRECORD_DELAY, ctInteger, "REMINDERRECORD_DELAY",
           ItemText([](const TReminderItem& i) { return SignedText(i.Delay); })},
          {REMINDERRECORD_INTEREST_RATE, ctDouble, "REMINDERRECORD_INTEREST_RATE",
           ItemText([](const TReminderItem& i) { return FourDecimalRateText(i.Item->InterestRate.Value()); })},
          {REMINDERRECORD_INTEREST_AMOUNT, ctCurrency, "REMINDERRECORD_INTEREST_AMOUNT",
           ItemText([](const TReminderItem& i) { return AmountText(i.Interest); })},
          {REMINDER_PENDING_AMOUNT, ctCurrency, "REMINDER_PENDING_AMOUNT", TotalText(&TReminderAmounts::Pending)},
          {REMINDER_INTEREST_AMOUNT, ctCurrency, "REMINDER_INTEREST_AMOUNT", TotalText(&TReminderAmounts::Interest)},
          {REMINDER_TOTAL_AMOUNT, ctCurrency, "REMINDER_TOTAL_AMOUNT", TotalText(&TReminderAmounts::Total)},
          {REMINDER_REQUESTED_PAYMENT_DATE, ctDate, "REMINDER_REQUESTED_PAYMENT_DATE", RequestedPaymentDateText},
          {BASICDOCUMENTDATA_REMARKS, ctText, "BASICDOCUMENTDATA_REMARKS",
           [](const TReminderRow& r) { return PropertyText(r.Header.Remarks); }},
      },
  });
  return columns;
}

// The row of a reminder read where the store keeps it: its parts by their links, its items
// through their key index, each missing part read as `fresh`'s (a new reminder's); the values are
// those a fetched copy gives.
void ReadStoredReminder(const TSelectContext& context, const TReminder& stored, const TReminder& fresh,
                        std::vector<const TReminderRecord*>& records, TReminderItems& items,
                        const TEmitReminder& emit) {
  // Header and parties may come from `fresh` where the store lacks them, so `fresh` must outlive
  // the row.
  const TStoredHeader head = StoredHeaderOf(context, stored, *fresh.Data());
  const TBasicDocumentData& header = *head.Header;
  // Null when the link leads nowhere or to another class. It is kept apart from `part`, which
  // always refers to something, because items are looked up only for a part that is really stored.
  const auto* storedPart =
      dynamic_cast<const TReminderData*>(StoredLinkedPart(context, &stored, REMINDER_DATA, otReminderData));
  const TReminderData& part = storedPart ? *storedPart : *fresh.ReminderData();
  // Delay and interest depend on these terms, so they are settled before the items are read. The
  // kind matters as well as the dates: the same late item bears interest in a demand and none in a
  // reminder.
  const TReminderTerms terms{
      KindTakenBy(*fresh.Data(), header.DocumentType.Value()), header.DateOfIssue.Value(),
      &LinkedOr(context, stored, VINDICATIONDOCUMENT_DATA, otVindicationDocumentData, *fresh.VindicationData())};
  // The values follow the order of the fields in TReminderRow, so the two must change together.
  // Totals and the shown item start empty.
  TReminderRow row{
      stored.Id(),    terms.Kind,
      header,         head.Issuer,
      head.Recipient, &StoredOr(context, part.AppointedDateLink.Value(), otAppointedDate, *fresh.AppointedDate())};
  // Without this the items of the document before would be counted again in this one.
  records.clear();
  items.clear();
  if (storedPart)
    for (const TBasicDataObject* object :
         StoredListItems(context, *storedPart, otReminderRecord, REMINDERRECORD_REMINDER)) {
      // An object of another class gives null, but still takes a place in both lists, with a delay
      // of 0 and no interest. Items therefore keep their positions and their number.
      const auto* record = dynamic_cast<const TReminderRecord*>(object);
      records.push_back(record);
      items.push_back(
          {record, record ? record->DelayOn(terms) : 0, record ? record->InterestAmountOn(terms) : Currency()});
    }
  // The sums need the complete list of records, so they come after the loop.
  row.Totals = ReminderAmountsOf(records, terms);
  emit(row, items);
}

// Every reminder of the period whose kind is `kind` (dkNone: any), as its class takes it, with its
// items.
void WalkReminders(TSelectContext& context, const TDateRange& period, TDocumentKind kind, const TEmitReminder& row) {
  // The reading selects by period only, and the kind is checked on the finished row. Documents of
  // other kinds are thus read too and then passed over.
  context.Readings.Reminders(context, period, [&](TReminderRow& r, std::span<const TReminderItem> items) {
    if (kind == dkNone || r.Kind == kind) row(r, items);
  });
}

void RunRemindersList(TSelectContext& context) {
  // The list window always sends the kind; a request without it is refused before anything
  // is declared.
  const auto kind = DocumentKindOf(static_cast<uint32_t>(context.Params.Integer(kListKindParam)));
  const TDeclaredColumns<TReminderRow> columns(context, kReminderListColumns);
  WalkReminders(context, TDateRange::Read(context.Params, kListPeriodParam), kind,
                [&](TReminderRow& row, std::span<const TReminderItem>) { columns.AppendRow(row); });
}

void RunRemindersCsv(TSelectContext& context) {
  const TDeclaredColumns<TReminderRow> columns(context, CsvColumns());
  // One function serves both CSV selects and tells them apart by the select id; an id other than
  // siRemindersCsv is taken as the demands.
  const TDocumentKind kind = context.SelectId() == siRemindersCsv ? dkPaymentReminder : dkPaymentDemand;
  const bool eachItem = EachLineRequested(context.Params);
  // The period comes first in the CSV parameters, while the list has the kind before it.
  WalkReminders(context, TDateRange::Read(context.Params), kind,
                [&](TReminderRow& row, std::span<const TReminderItem> items) {
                  ForLineRowsOf(items, eachItem, [&](const TReminderItem* item) {
                    // The same row object is appended again for each item, so the shown item is
                    // replaced every time. A document without items comes as null and gets a blank
                    // item, which leaves its item columns empty.
                    row.Shown = item ? *item : TReminderItem{};
                    columns.AppendRow(row);
                  });
                });
}

constexpr std::array<TSelectBlock, 3> kVindicationBlocks = {{
    {siRemindersList, RunRemindersList},
    {siRemindersCsv, RunRemindersCsv},
    {siDemandsCsv, RunRemindersCsv},
}};

} // namespace

// The blank reminder and both buffers are made once for the whole walk. They live until the last
// row is emitted, as rows may refer to them.
void ListStoredReminders(TSelectContext& context, const TDateRange& period, const TEmitReminder& emit) {
  const TReminder fresh;
  std::vector<const TReminderRecord*> records;
  TReminderItems items;
  ListStoredDocumentRows(context, otReminder, period, {}, [&](const TBasicDataObject& stored, TSelectValues&) {
    // Stored objects that are not reminders give no row.
    if (const auto* reminder = dynamic_cast<const TReminder*>(&stored))
      ReadStoredReminder(context, *reminder, fresh, records, items, emit);
  });
}

// The span refers to a constant array that lasts as long as the program, so callers may keep it.
std::span<const TSelectBlock> VindicationSelectBlocks() { return kVindicationBlocks; }

} // namespace Queries

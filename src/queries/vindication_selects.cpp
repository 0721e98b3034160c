// Selects 67, 70 and 71: the list of payment reminders and demands, and the CSV lists of each
// kind, one row per document or per overdue item.
#include "data/document_kinds.h"
#include "data/reminder.h"
#include "objects/object_types.h"
#include "objects/property_ids.h"
#include "objects/property_index.h"
#include "objects/select_ids.h"
#include "queries/document_columns.h"
#include "queries/document_walk.h"
#include "queries/invoice_columns.h"
#include "queries/select_executor.h"
#include "queries/select_frame.h"
#include "queries/select_texts.h"

#include <array>
#include <functional>

namespace Queries {

namespace {

using namespace Qmdataspace;

constexpr std::size_t kListKindParam = 0;
constexpr std::size_t kListPeriodParam = 1;

// One row: the document and the overdue item it shows (null for the list, or without items).
struct TReminderRow {
  const TReminder& Document;
  const TReminderRecord* Item;
};

Currency Totals(const TReminderRow& r, Currency (TReminderRecordsList::*total)() const) {
  const TReminderRecordsList* records = r.Document.Records();
  return records ? (records->*total)() : Currency();
}

// The requested payment date: a demand's deadline counted from its issue date; the empty date
// for a reminder.
std::string RequestedPaymentDateText(const TReminderRow& r) {
  const TAppointedDate* deadline = r.Document.AppointedDate();
  if (KindOf(r.Document) != dkPaymentDemand || !deadline) return DateText(0);
  return DateText(deadline->MaturityDate(IssueDateOf(r.Document)));
}

std::function<std::string(const TReminderRow&)> TotalText(Currency (TReminderRecordsList::*total)() const) {
  return [total](const TReminderRow& r) { return AmountText(Totals(r, total)); };
}

// An item's value; the empty text in the row of a document without items.
std::function<std::string(const TReminderRow&)> ItemText(std::function<std::string(const TReminderRecord&)> value) {
  return [value = std::move(value)](const TReminderRow& r) { return r.Item ? value(*r.Item) : std::string(); };
}

using TRowColumn = TColumn<TReminderRow>;

const std::array<TRowColumn, 10> kListColumns = {{
    {REMINDER_ID, ctUnsigned, "", [](const TReminderRow& r) { return UnsignedText(r.Document.Id()); }},
    {BASICDOCUMENTDATA_DOCUMENT_TYPE, ctUnsigned, "",
     [](const TReminderRow& r) { return UnsignedText(ToNumber(KindOf(r.Document))); }},
    {BASICDOCUMENTDATA_SERIAL_NO, ctVarchar, "BASICDOCUMENTDATA_SERIAL_NO",
     [](const TReminderRow& r) { return SerialNoText(r.Document); }},
    {BASICDOCUMENTDATA_DATE_OF_ISSUE, ctDate, "BASICDOCUMENTDATA_DATE_OF_ISSUE",
     [](const TReminderRow& r) { return DateText(IssueDateOf(r.Document)); }},
    {CUSTOMER_NAME, ctVarchar, "REMINDER_RECIPIENT",
     [](const TReminderRow& r) { return PartyPropertyText(RecipientOf(r.Document), CUSTOMER_NAME); }},
    {REMINDER_DELAYED_AMOUNT, ctCurrency, "REMINDER_DELAYED_AMOUNT", TotalText(&TReminderRecordsList::DelayedAmount)},
    {REMINDER_INTEREST_AMOUNT, ctCurrency, "REMINDER_INTEREST_AMOUNT",
     TotalText(&TReminderRecordsList::InterestAmount)},
    {REMINDER_TOTAL_AMOUNT, ctCurrency, "REMINDER_TOTAL_AMOUNT", TotalText(&TReminderRecordsList::TotalAmount)},
    {REGULARINVOICE_CURRENCY, ctSelectText, "REMINDER_CURRENCY",
     [](const TReminderRow& r) { return HeaderCurrencyText(r.Document); }},
    {REMINDER_REQUESTED_PAYMENT_DATE, ctDate, "REMINDER_REQUESTED_PAYMENT_DATE", RequestedPaymentDateText},
}};

const std::vector<TRowColumn>& CsvColumns() {
  static const std::vector<TRowColumn> columns = JoinColumns<TReminderRow>({
      {
          {BASICDOCUMENTDATA_SERIAL_NO, ctVarchar, "BASICDOCUMENTDATA_SERIAL_NO",
           [](const TReminderRow& r) { return SerialNoText(r.Document); }},
          {BASICDOCUMENTDATA_DATE_OF_ISSUE, ctDate, "BASICDOCUMENTDATA_DATE_OF_ISSUE",
           [](const TReminderRow& r) { return DateText(IssueDateOf(r.Document)); }},
          {VINDICATIONDOCUMENT_CURRENCY, ctVarchar, "VINDICATIONDOCUMENT_CURRENCY",
           [](const TReminderRow& r) { return HeaderCurrencyText(r.Document); }},
      },
      PartyColumns<TReminderRow>(),
      {
          {REMINDERRECORD_DOCUMENT_SEQ_NO, ctVarchar, "REMINDERRECORD_DOCUMENT_SEQ_NO",
           ItemText([](const TReminderRecord& i) { return PropertyText(i.DocumentSeqNo); })},
          {REMINDERRECORD_DOCUMENT_DATE, ctDate, "REMINDERRECORD_DOCUMENT_DATE",
           ItemText([](const TReminderRecord& i) { return DateText(i.DocumentDate.Value()); })},
          {REMINDERRECORD_TOTAL_AMOUNT, ctCurrency, "REMINDERRECORD_TOTAL_AMOUNT",
           ItemText([](const TReminderRecord& i) { return AmountText(i.TotalAmount.Value()); })},
          {REMINDERRECORD_PAID_AMOUNT, ctCurrency, "REMINDERRECORD_PAID_AMOUNT",
           ItemText([](const TReminderRecord& i) { return AmountText(i.PaidAmount.Value()); })},
          {REMINDERRECORD_PENDING_AMOUNT, ctCurrency, "REMINDERRECORD_PENDING_AMOUNT",
           ItemText([](const TReminderRecord& i) { return AmountText(i.PendingAmount()); })},
          {REMINDERRECORD_PAYMENT_MATURITY, ctDate, "REMINDERRECORD_PAYMENT_MATURITY",
           ItemText([](const TReminderRecord& i) { return DateText(i.PaymentMaturity.Value()); })},
          {REMINDERRECORD_DELAY, ctInteger, "REMINDERRECORD_DELAY",
           ItemText([](const TReminderRecord& i) { return SignedText(i.Delay()); })},
          {REMINDERRECORD_INTEREST_RATE, ctDouble, "REMINDERRECORD_INTEREST_RATE",
           ItemText([](const TReminderRecord& i) { return FourDecimalRateText(i.InterestRate.Value()); })},
          {REMINDERRECORD_INTEREST_AMOUNT, ctCurrency, "REMINDERRECORD_INTEREST_AMOUNT",
           ItemText([](const TReminderRecord& i) { return AmountText(i.InterestAmount()); })},
          {REMINDER_PENDING_AMOUNT, ctCurrency, "REMINDER_PENDING_AMOUNT",
           TotalText(&TReminderRecordsList::PendingAmount)},
          {REMINDER_INTEREST_AMOUNT, ctCurrency, "REMINDER_INTEREST_AMOUNT",
           TotalText(&TReminderRecordsList::InterestAmount)},
          {REMINDER_TOTAL_AMOUNT, ctCurrency, "REMINDER_TOTAL_AMOUNT", TotalText(&TReminderRecordsList::TotalAmount)},
          {REMINDER_REQUESTED_PAYMENT_DATE, ctDate, "REMINDER_REQUESTED_PAYMENT_DATE", RequestedPaymentDateText},
          {BASICDOCUMENTDATA_REMARKS, ctText, "BASICDOCUMENTDATA_REMARKS",
           [](const TReminderRow& r) { return RemarksText(r.Document); }},
      },
  });
  return columns;
}

// Calls `row` with every reminder of the period whose kind is `kind` (dkNone: any), as the copy holds it.
void WalkReminders(TSelectContext& context, const TDateRange& period, TDocumentKind kind,
                   const std::function<void(const TReminder&)>& row) {
  WalkDocuments(context, otReminder, period, {}, [&](TBasicDataObject& copy) {
    const auto* reminder = dynamic_cast<const TReminder*>(&copy);
    if (reminder && (kind == dkNone || KindOf(*reminder) == kind)) row(*reminder);
  });
}

void RunRemindersList(TSelectContext& context) {
  // The list window always sends the kind; a request without it is refused before anything
  // is declared.
  const auto kind = DocumentKindOf(static_cast<uint32_t>(context.Params.Integer(kListKindParam)));
  const TDeclaredColumns<TReminderRow> columns(context, kListColumns);
  WalkReminders(context, TDateRange::Read(context.Params, kListPeriodParam), kind, [&](const TReminder& reminder) {
    columns.AppendRow({reminder, nullptr});
  });
}

void RunRemindersCsv(TSelectContext& context) {
  const TDeclaredColumns<TReminderRow> columns(context, CsvColumns());
  const TDocumentKind kind = context.SelectId() == siRemindersCsv ? dkPaymentReminder : dkPaymentDemand;
  const bool eachItem = EachLineRequested(context.Params);
  WalkReminders(context, TDateRange::Read(context.Params), kind, [&](const TReminder& reminder) {
    ForLineRows(reminder.Records(), eachItem, TNoLinesRow::EmptyLine, [&](const TBasicDataObject* item) {
      columns.AppendRow({reminder, dynamic_cast<const TReminderRecord*>(item)});
    });
  });
}

constexpr std::array<TSelectBlock, 3> kBlocks = {{
    {siRemindersList, RunRemindersList},
    {siRemindersCsv, RunRemindersCsv},
    {siDemandsCsv, RunRemindersCsv},
}};

} // namespace

std::span<const TSelectBlock> VindicationSelectBlocks() { return kBlocks; }

} // namespace Queries

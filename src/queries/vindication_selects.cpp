// Selects 67, 70 and 71: the list of payment reminders and demands, and the CSV lists of each
// kind, one row per document or per overdue item.
#include "data/customer.h"
#include "data/document_kinds.h"
#include "data/reminder.h"
#include "objects/object_types.h"
#include "objects/property_ids.h"
#include "objects/property_index.h"
#include "objects/select_ids.h"
#include "queries/document_columns.h"
#include "queries/document_walk.h"
#include "queries/invoice_columns.h"
#include "queries/invoice_list_columns.h"
#include "queries/select_executor.h"
#include "queries/select_frame.h"
#include "queries/select_texts.h"
#include "queries/stored_document.h"

#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace Queries {

namespace {

using namespace Qmdataspace;

constexpr std::size_t kListKindParam = 0;
constexpr std::size_t kListPeriodParam = 1;

// An overdue item as its row shows it: the item (null where the list holds another object), its
// delay and its interest.
struct TReminderItem {
  const TReminderRecord* Item = nullptr;
  int Delay = 0;
  Currency Interest = {};
};

// One row: the document's id, kind (as its class takes it), header, parties and deadline (stored,
// or a new reminder's where the store lacks them), the sums of its items, and the item it shows
// (none for the list, or without items).
struct TReminderRow {
  uint32_t Id = 0;
  TDocumentKind Kind = dkNone;
  const TBasicDocumentData& Header;
  const TCustomer* Issuer = nullptr;
  const TCustomer* Recipient = nullptr;
  const TAppointedDate* Deadline = nullptr;
  TReminderAmounts Totals = {};
  TReminderItem Shown = {};
};

// The requested payment date: a demand's deadline counted from its issue date; the empty date
// for a reminder.
std::string RequestedPaymentDateText(const TReminderRow& r) {
  if (r.Kind != dkPaymentDemand || !r.Deadline) return DateText(0);
  return DateText(r.Deadline->MaturityDate(r.Header.DateOfIssue.Value()));
}

std::function<std::string(const TReminderRow&)> TotalText(Currency TReminderAmounts::*total) {
  return [total](const TReminderRow& r) { return AmountText(r.Totals.*total); };
}

// An item's value; the empty text in the row of a document without items.
std::function<std::string(const TReminderRow&)> ItemText(std::function<std::string(const TReminderItem&)> value) {
  return [value = std::move(value)](const TReminderRow& r) { return r.Shown.Item ? value(r.Shown) : std::string(); };
}

std::string ReminderNumberText(const TReminderRow& r) { return PropertyText(r.Header.SerialNo); }
std::string ReminderIssueDateText(const TReminderRow& r) { return DateText(r.Header.DateOfIssue.Value()); }
std::string ReminderCurrencyText(const TReminderRow& r) { return CurrencyCodeText(r.Header.BaseCurrency.Value()); }

using TRowColumn = TColumn<TReminderRow>;

const std::array<TRowColumn, 10> kListColumns = {{
    {REMINDER_ID, ctUnsigned, "", [](const TReminderRow& r) { return UnsignedText(r.Id); }},
    {BASICDOCUMENTDATA_DOCUMENT_TYPE, ctUnsigned, "",
     [](const TReminderRow& r) { return UnsignedText(ToNumber(r.Kind)); }},
    {BASICDOCUMENTDATA_SERIAL_NO, ctVarchar, "BASICDOCUMENTDATA_SERIAL_NO", ReminderNumberText},
    {BASICDOCUMENTDATA_DATE_OF_ISSUE, ctDate, "BASICDOCUMENTDATA_DATE_OF_ISSUE", ReminderIssueDateText},
    {CUSTOMER_NAME, ctVarchar, "REMINDER_RECIPIENT",
     [](const TReminderRow& r) { return PartyPropertyText(r.Recipient, CUSTOMER_NAME); }},
    {REMINDER_DELAYED_AMOUNT, ctCurrency, "REMINDER_DELAYED_AMOUNT", TotalText(&TReminderAmounts::Delayed)},
    {REMINDER_INTEREST_AMOUNT, ctCurrency, "REMINDER_INTEREST_AMOUNT", TotalText(&TReminderAmounts::Interest)},
    {REMINDER_TOTAL_AMOUNT, ctCurrency, "REMINDER_TOTAL_AMOUNT", TotalText(&TReminderAmounts::Total)},
    {REGULARINVOICE_CURRENCY, ctSelectText, "REMINDER_CURRENCY", ReminderCurrencyText},
    {REMINDER_REQUESTED_PAYMENT_DATE, ctDate, "REMINDER_REQUESTED_PAYMENT_DATE", RequestedPaymentDateText},
}};

const std::vector<TRowColumn>& CsvColumns() {
  static const std::vector<TRowColumn> columns = JoinColumns<TReminderRow>({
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

using TReminderItems = std::vector<TReminderItem>;

// What a walk gives for one document: its row without an item, and its items in list order.
using TEmitReminder = std::function<void(TReminderRow& row, std::span<const TReminderItem> items)>;

// The row of a reminder's working copy, from the copy's own members (the tests' reference for the
// reading in place).
void ReadCopiedReminder(const TReminder& reminder, TReminderItems& items, const TEmitReminder& emit) {
  const TBasicDocumentData* header = reminder.Data();
  if (!header) return;
  TReminderRow row{reminder.Id(),
                   DocumentKindOf(header->DocumentType.Value()),
                   *header,
                   header->Seller(),
                   header->Purchaser(),
                   reminder.AppointedDate()};
  items.clear();
  if (const TReminderRecordsList* records = reminder.Records()) {
    row.Totals = {records->PendingAmount(), records->DelayedAmount(), records->InterestAmount(),
                  records->TotalAmount()};
    for (uint32_t i = 0; i < records->Count(); ++i) {
      const auto* item = dynamic_cast<const TReminderRecord*>(records->ItemAt(i));
      items.push_back({item, item ? item->Delay() : 0, item ? item->InterestAmount() : Currency()});
    }
  }
  emit(row, items);
}

// The row of a reminder read where the store keeps it: its parts by their links, its items
// through their key index, each missing part read as `fresh`'s (a new reminder's); the values are
// those a fetched copy gives.
void ReadStoredReminder(const TSelectContext& context, const TReminder& stored, const TReminder& fresh,
                        std::vector<const TReminderRecord*>& records, TReminderItems& items,
                        const TEmitReminder& emit) {
  const TStoredHeader head = StoredHeaderOf(context, stored, *fresh.Data());
  const TBasicDocumentData& header = *head.Header;
  const auto* storedPart =
      dynamic_cast<const TReminderData*>(StoredLinkedPart(context, &stored, REMINDER_DATA, otReminderData));
  const TReminderData& part = storedPart ? *storedPart : *fresh.ReminderData();
  const TReminderTerms terms{
      KindTakenBy(*fresh.Data(), header.DocumentType.Value()), header.DateOfIssue.Value(),
      &LinkedOr(context, stored, VINDICATIONDOCUMENT_DATA, otVindicationDocumentData, *fresh.VindicationData())};
  TReminderRow row{
      stored.Id(),    terms.Kind,
      header,         head.Issuer,
      head.Recipient, &StoredOr(context, part.AppointedDateLink.Value(), otAppointedDate, *fresh.AppointedDate())};
  records.clear();
  items.clear();
  if (storedPart)
    for (const TBasicDataObject* object :
         StoredListItems(context, *storedPart, otReminderRecord, REMINDERRECORD_REMINDER)) {
      const auto* record = dynamic_cast<const TReminderRecord*>(object);
      records.push_back(record);
      items.push_back(
          {record, record ? record->DelayOn(terms) : 0, record ? record->InterestAmountOn(terms) : Currency()});
    }
  row.Totals = ReminderAmountsOf(records, terms);
  emit(row, items);
}

// Every reminder of the period whose kind is `kind` (dkNone: any), as its copy holds it, with its
// items.
void WalkReminders(TSelectContext& context, const TDateRange& period, TDocumentKind kind, const TEmitReminder& row) {
  const TEmitReminder emit = [&](TReminderRow& r, std::span<const TReminderItem> items) {
    if (kind == dkNone || r.Kind == kind) row(r, items);
  };
  TReminderItems items;
  if (ListReading() == TListReading::ThroughCopies) {
    WalkDocuments(context, otReminder, period, {}, [&](TBasicDataObject& copy) {
      if (const auto* reminder = dynamic_cast<const TReminder*>(&copy)) ReadCopiedReminder(*reminder, items, emit);
    });
    return;
  }
  const TReminder fresh;
  std::vector<const TReminderRecord*> records;
  ListStoredDocumentRows(context, otReminder, period, {},
                         [&](const TBasicDataObject& stored, TDocumentCopies&, TSelectValues&) {
                           if (const auto* reminder = dynamic_cast<const TReminder*>(&stored))
                             ReadStoredReminder(context, *reminder, fresh, records, items, emit);
                         });
}

void RunRemindersList(TSelectContext& context) {
  // The list window always sends the kind; a request without it is refused before anything
  // is declared.
  const auto kind = DocumentKindOf(static_cast<uint32_t>(context.Params.Integer(kListKindParam)));
  const TDeclaredColumns<TReminderRow> columns(context, kListColumns);
  WalkReminders(context, TDateRange::Read(context.Params, kListPeriodParam), kind,
                [&](TReminderRow& row, std::span<const TReminderItem>) { columns.AppendRow(row); });
}

void RunRemindersCsv(TSelectContext& context) {
  const TDeclaredColumns<TReminderRow> columns(context, CsvColumns());
  const TDocumentKind kind = context.SelectId() == siRemindersCsv ? dkPaymentReminder : dkPaymentDemand;
  const bool eachItem = EachLineRequested(context.Params);
  WalkReminders(context, TDateRange::Read(context.Params), kind,
                [&](TReminderRow& row, std::span<const TReminderItem> items) {
                  ForLineRowsOf(items, eachItem, [&](const TReminderItem* item) {
                    row.Shown = item ? *item : TReminderItem{};
                    columns.AppendRow(row);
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

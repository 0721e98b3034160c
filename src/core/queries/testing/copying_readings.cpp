// The lists' reading through a working copy of each row's document.
#include "core/queries/testing/copying_readings.h"

#include "core/data/accounting_note.h"
#include "core/data/basic_document.h"
#include "core/data/basic_invoice.h"
#include "core/data/crt_document.h"
#include "core/data/crt_invoice.h"
#include "core/data/customer.h"
#include "core/data/daily_report.h"
#include "core/data/fiscal_receipt.h"
#include "core/data/goods_notes.h"
#include "core/data/gross_only_records.h"
#include "core/data/interest_note.h"
#include "core/data/payment_documents.h"
#include "core/data/payment_terms.h"
#include "core/data/payments.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/data/reg_invoice_record.h"
#include "core/data/regular_invoice.h"
#include "core/data/regular_invoice_records_list.h"
#include "core/data/reminder.h"
#include "core/data/rr_invoice.h"
#include "core/data/sale_document.h"
#include "core/data/sales_register.h"
#include "core/data/stock.h"
#include "core/objects/data_object.h"
#include "core/objects/data_object_factory.h"
#include "core/objects/object_list.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/property_index.h"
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
#include "core/queries/stored_invoice.h"
#include "core/queries/testing/document_copies.h"
#include "core/storage/db_storage.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tvx::queries::testing {

namespace {

using namespace Queries;
using namespace Qmdataspace;

// --- a working copy's values

// The header's issuer (1810) and recipient (1811); null without a header.
const TCustomer* IssuerOf(const TBasicDocument& document) {
  return document.Data() ? document.Data()->Seller() : nullptr;
}
const TCustomer* RecipientOf(const TBasicDocument& document) {
  return document.Data() ? document.Data()->Purchaser() : nullptr;
}

// The header's values; empty or 0 without a header.
std::string SerialNoText(const TBasicDocument& document) {
  return document.Data() ? PropertyText(document.Data()->SerialNo) : std::string();
}

// The purchaser's text (PurchaserText) of the document's header and invoice part.
std::string PurchaserText(const TBasicInvoice& invoice) {
  const TBasicDocumentData* data = invoice.Data();
  return Queries::PurchaserText(invoice.Purchaser(), data ? DocumentKindOf(data->DocumentType.Value()) : dkNone,
                                data ? invoice.InvoiceData() : nullptr);
}

// The product names of the lines not marked deleted, in line order with repeats, each followed
// by CR LF; empty without lines.
std::string ProductNamesText(const TBasicInvoice& invoice) {
  std::vector<std::string> names;
  invoice.ProductNames(names, /*noRepeats=*/false);
  std::string text;
  for (const std::string& name : names) text += name + "\r\n";
  return text;
}

// The day of the latest payment above 0 not marked deleted; -1e300 (below every day) without one.
double LastPaidDay(const TPaymentsListBase* payments) {
  double last = -1e300;
  for (uint32_t i = 0, n = payments ? payments->CountNotDeleted() : 0; i < n; ++i) {
    const TPayment* payment = payments->NotDeletedItem(i);
    if (payment && payment->Amount.Value() > Currency()) last = std::max(last, std::floor(payment->Date.Value()));
  }
  return last;
}

// --- the document lists

TLineAmounts TotalsOf(const TBasicInvoice& document) {
  if (const std::optional<TInvoiceTotals> totals = TotalsInOnePass(document)) return *totals;
  TLineAmounts totals;
  if (dynamic_cast<const TGrossOnlyDocument*>(&document)) {
    // Priced by gross alone: the gross value stands as the net one, with no VAT.
    totals.Gross = totals.Net = document.GrossValue();
    return totals;
  }
  totals.Net = document.NetValue();
  totals.Tax = document.TaxAmount();
  totals.Gross = document.GrossValue();
  return totals;
}

// The row of a fetched document that has its data part: its totals (those of its lines in one
// pass where its lines list can give them so), and its payment state and fiscal receipt mark
// when asked for.
TListedDocument ListedDocument(const TSelectContext& context, const TBasicInvoice& document,
                               const TListedParts& parts) {
  const TLineAmounts totals = TotalsOf(document);
  const TBasicDocumentData& data = *document.Data();
  TListedDocument row{context, document.ObjectType(), document.Id(), data, DocumentKindOf(data.DocumentType.Value())};
  row.Purchaser = PurchaserText(document);
  if (const auto* sale = dynamic_cast<const TSaleDocument*>(&document)) {
    row.Sale = true;
    row.Terms = sale->PaymentTerms();
  }
  row.DueDate = document.DueDate();
  row.Net = totals.Net;
  row.Tax = totals.Tax;
  row.Gross = totals.Gross;
  if (parts.Payments) {
    row.Payments = InvoicePaymentState(document);
    row.LastPaidDay = LastPaidDay(document.Payments());
  }
  row.Products = ProductNamesText(document);
  if (parts.FiscalReceipt) row.FiscalReceipt = HasLinkedFiscalReceipt(context, document.ObjectType(), document.Id());
  row.Recipient = document.Purchaser();
  if (const auto* rr = dynamic_cast<const TRRInvoice*>(&document)) {
    row.RR = true;
    row.Selling = rr->SellingParty();
    row.Buying = rr->BuyingParty();
    row.FundAmount = rr->FundAmount();
    row.Payable = rr->PayableAmount();
  }
  if (const auto* correction = dynamic_cast<const TCrtDocument*>(&document); correction && correction->CorrectionData())
    row.CorrectedNumber = PropertyText(correction->CorrectionData()->SerialNo);
  return row;
}

// The copy of a list row reads no payment documents, no actual issuers or recipients, and the
// payments only when they are asked for.
Dbstorage::TFetchOptions ListFetchOptions(bool withPayments) {
  Dbstorage::TFetchOptions options{{otPaymentReceipt, otRemittanceForm, otActualIssuer, otActualRecipient}};
  if (!withPayments) options.EmptyLists.push_back(otPayment);
  return options;
}

void ListCopiedDocuments(TSelectContext& context, TObjectType table, const TDateRange& period,
                         const TDataPartFilter& filter, const TListedParts& parts, const TListedRow& row) {
  ListDocumentRows(
      context, table, period, filter,
      [&](TBasicDataObject& copy, TSelectValues& values) {
        const auto* document = dynamic_cast<const TBasicInvoice*>(&copy);
        if (document && document->Data()) row(ListedDocument(context, *document, parts), values);
      },
      ListFetchOptions(parts.Payments));
}

// --- the notes

// The titles of the records in list order, repeats kept, each followed by CR LF.
std::string TitlesText(const TAccountingNoteRecordsList& records) {
  std::vector<std::string> titles;
  records.Titles(titles, /*noRepeats=*/false);
  std::string text;
  for (const std::string& title : titles) text += title + "\r\n";
  return text;
}

// The totals of a note's working copy and the records of its list, from the copy's own members.
void CopiedTotals(const TInterestNote& note, TInterestNoteRow& row, TNoteRecords<TInterestNoteRecord>& records) {
  const TInterestNoteRecordsList* list = note.Records();
  if (!list) return;
  row.Interest = list->InterestAmount();
  for (uint32_t i = 0; i < list->Count(); ++i) {
    const auto* record = dynamic_cast<const TInterestNoteRecord*>(list->ItemAt(i));
    records.push_back({record, record ? record->InterestAmount() : Currency()});
  }
}

void CopiedTotals(const TAccountingNote& note, TAccountingNoteRow& row, TNoteRecords<TAccountingNoteRecord>& records) {
  const TAccountingNoteRecordsList* list = note.Records();
  if (!list) return;
  row.Debited = list->Debited();
  row.Credited = list->Credited();
  row.Titles = TitlesText(*list);
  for (uint32_t i = 0; i < list->Count(); ++i)
    records.push_back({dynamic_cast<const TAccountingNoteRecord*>(list->ItemAt(i))});
}

// The flag of a note's part that says it keeps its payments.
template <typename Note>
bool KeepsPayments(const Note& note) {
  return note.NoteData() && note.NoteData()->StorePaymentInformation.Value();
}

// The row of a note's working copy, from the copy's own members.
template <typename Note, typename Record>
void ReadCopiedNote(const Note& note, bool withPayments, TNoteRecords<Record>& records, const TEmitNote<Record>& emit) {
  const TBasicDocumentData* header = note.Data();
  if (!header) return;
  TNoteRow<Record> row{note.Id(), *header, header->Seller(), header->Purchaser(), note.PaymentTerms()};
  records.clear();
  CopiedTotals(note, row, records);
  if (withPayments) row.Payments = PaymentStateOf(note.Payments(), KeepsPayments(note));
  emit(row, records);
}

// Every note of the table in the period, through its copy; the copies read the payments only when
// they are asked for.
template <typename Note, typename Record>
void ListCopiedNotes(TSelectContext& context, TObjectType noteType, const TDateRange& period, bool withPayments,
                     const TEmitNote<Record>& emit) {
  TNoteRecords<Record> records;
  Dbstorage::TFetchOptions fetch;
  if (!withPayments) fetch.EmptyLists.push_back(otPayment);
  WalkDocuments(
      context, noteType, period, {},
      [&](TBasicDataObject& copy) {
        if (const auto* note = dynamic_cast<const Note*>(&copy)) ReadCopiedNote(*note, withPayments, records, emit);
      },
      fetch);
}

void ListCopiedInterestNotes(TSelectContext& context, TObjectType noteType, const TDateRange& period, bool withPayments,
                             const TEmitNote<TInterestNoteRecord>& emit) {
  ListCopiedNotes<TInterestNote>(context, noteType, period, withPayments, emit);
}

void ListCopiedAccountingNotes(TSelectContext& context, TObjectType noteType, const TDateRange& period,
                               bool withPayments, const TEmitNote<TAccountingNoteRecord>& emit) {
  ListCopiedNotes<TAccountingNote>(context, noteType, period, withPayments, emit);
}

// --- the reminders

// The row of a reminder's working copy, from the copy's own members.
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
    // The sums as the reminder makes them: none of them when one cannot be held.
    std::vector<const TReminderRecord*> listed;
    for (uint32_t i = 0, n = records->CountNotDeleted(); i < n; ++i) listed.push_back(records->NotDeletedItem(i));
    row.Totals = ReminderAmountsOf(listed, reminder.RecordTerms());
    for (uint32_t i = 0; i < records->Count(); ++i) {
      const auto* item = dynamic_cast<const TReminderRecord*>(records->ItemAt(i));
      items.push_back({item, item ? item->Delay() : 0, item ? item->InterestAmount() : Currency()});
    }
  }
  emit(row, items);
}

void ListCopiedReminders(TSelectContext& context, const TDateRange& period, const TEmitReminder& emit) {
  TReminderItems items;
  WalkDocuments(context, otReminder, period, {}, [&](TBasicDataObject& copy) {
    if (const auto* reminder = dynamic_cast<const TReminder*>(&copy)) ReadCopiedReminder(*reminder, items, emit);
  });
}

// --- the fiscal receipts

// The receipt of a working copy: its parts and lines as the copy's own members give them.
void ReadCopiedReceipt(const TSelectContext& context, const TFiscalReceipt& receipt, bool withNames,
                       const TReceiptRow& emit) {
  const TFiscalReceiptData emptyPart;
  const TFiscalReceiptData& part = receipt.ReceiptData() ? *receipt.ReceiptData() : emptyPart;
  const TBasicDocumentData emptyHeader;
  TFiscalRow row{
      receipt.Id(), receipt.Data() ? *receipt.Data() : emptyHeader, part, {}, LinkedInvoiceNumber(context, part)};
  std::vector<TStoredLine> lines;
  if (const TFiscalReceiptRecordsList* records = receipt.Records()) {
    row.Totals = records->Totals();
    if (withNames) {
      std::vector<std::string> names;
      records->ProductNames(names, /*noRepeats=*/false);
      row.Products = UniqueNamesText(names);
    }
    for (uint32_t i = 0; i < records->Count(); ++i)
      if (const auto* line = dynamic_cast<const TFiscalReceiptRecord*>(records->ItemAt(i)))
        lines.push_back({line->Product(),
                         line->QuantityPart() ? line->QuantityPart()->Value.Value() : 0,
                         line->DiscountRate(),
                         {.Gross = line->GrossAmount()}});
      else
        lines.push_back({});
  }
  emit(row, lines);
}

void ListCopiedFiscalReceipts(TSelectContext& context, const TDateRange& period, bool withNames,
                              const TReceiptRow& emit) {
  WalkDocuments(context, otFiscalReceipt, period, {}, [&](TBasicDataObject& copy) {
    if (const auto* receipt = dynamic_cast<const TFiscalReceipt*>(&copy))
      ReadCopiedReceipt(context, *receipt, withNames, emit);
  });
}

// --- the sales register

// A document of the register as its working copy holds it; the register takes its records from
// the copy.
struct TCopiedRegisterDocument final : TRegisterDocument {
  explicit TCopiedRegisterDocument(const TBasicInvoice& copy)
      : TRegisterDocument(copy.ObjectType(), copy.Id(), *copy.Data(), copy.InvoiceData()), Copy(copy) {}

  const TBasicInvoice& Copy;

  int RateCount() const override { return Copy.TaxRateCount(); }
  void AddTo(TSalesRegister& salesRegister) const override { salesRegister.AddDocument(Copy); }
};

void ListCopiedRegisterDocuments(TSelectContext& context, TObjectType table, const TPartDay& key,
                                 const TDateRange& days, const TDataPartFilter& filter, const TRegisterRow& row) {
  // The copies need their lines, not their payments or payment documents.
  const Dbstorage::TFetchOptions fetch{
      {otPayment, otPaymentReceipt, otRemittanceForm, otActualIssuer, otActualRecipient}};
  WalkDocumentsByPartDay(
      context, table, key, days, filter,
      [&](TBasicDataObject& object) {
        const auto* document = dynamic_cast<const TBasicInvoice*>(&object);
        if (document && document->Data()) row(TCopiedRegisterDocument(*document));
      },
      fetch);
}

// --- the goods notes

// The row of a note's working copy, from the copy's own members.
void ReadCopiedGoodsNote(const TBasicDataObject& copy, bool withTotals, const TEmitInventoryRow& emit) {
  const auto* document = dynamic_cast<const TInventoryDocument*>(&copy);
  if (!document || !document->Data()) return;
  TInventoryRow row{document->ObjectType(), document->Id(),      *document->Data(),
                    KindOf(*document),      IssuerOf(*document), RecipientOf(*document)};
  if (const auto* dispatched = dynamic_cast<const TGoodsDispatchedNote*>(document);
      withTotals && dispatched && dispatched->Records())
    row.Totals = dispatched->Records()->Totals();
  std::vector<std::string> names;
  document->ProductNames(names, /*unique=*/false);
  row.Products = UniqueNamesText(names);
  row.Accepted = document->IsAccepted();
  emit(row);
}

void ListCopiedInventoryDocuments(TSelectContext& context, TObjectType table, const TDateRange& period, bool withTotals,
                                  const TEmitInventoryRow& emit) {
  WalkDocuments(context, table, period, {},
                [&](TBasicDataObject& document) { ReadCopiedGoodsNote(document, withTotals, emit); });
}

// --- the stock

// The text of the stock item's quantity, through a copy filled from the store.
std::string CopiedStockQuantity(const TSelectContext& context, uint32_t stockItem) {
  std::unique_ptr<TBasicDataObject> copy = CreateDataObject(otStockItem, /*withoutParts=*/false);
  auto* item = dynamic_cast<Qmdataspace::TStockItem*>(copy.get());
  if (!item) return {};
  item->SetId(stockItem);
  context.Storage.Fetch(*item);
  return item->Quantity() ? item->Quantity()->ToText() : std::string();
}

TStockQuantities CopiedStockQuantities(const TSelectContext& context) {
  return [&context](uint32_t stockItem) { return CopiedStockQuantity(context, stockItem); };
}

// The events under the stock item in the order the index keeps them, each through a copy filled
// from the store.
void ForCopiedEvents(TSelectContext& context, const TStockEventIndex& byItem, uint32_t stockItem,
                     const std::function<void(const TEventRow&)>& row) {
  for (std::size_t j = 0; j < byItem.Count(stockItem); ++j) {
    std::unique_ptr<TBasicDataObject> copy = CreateDataObject(otStockItemEvent, /*withoutParts=*/false);
    auto* event = dynamic_cast<Qmdataspace::TStockItemEvent*>(copy.get());
    if (!event) continue;
    event->SetId(byItem.ItemAt(stockItem, j)->Id());
    context.Storage.Fetch(*event);
    row({*event, event->Change(), event->UpdatedQuantity()});
  }
}

// --- the customers

// The row of a customer through a copy filled from the store, with the receiver and payer of its
// actual recipients list.
TCustomerRows CopiedCustomerRows(const TSelectContext& context, bool) {
  return [&context](const TBasicDataObject& stored, const TCustomerRowOut& row) {
    std::unique_ptr<TBasicDataObject> copy = CreateDataObject(otCustomer, /*withoutParts=*/false);
    auto* customer = dynamic_cast<TCustomer*>(copy.get());
    if (!customer) return;
    customer->SetId(stored.Id());
    context.Storage.Fetch(*customer);
    const TActualRecipientsList* parties = customer->ActualRecipients();
    const TActualRecipient* receiver = parties ? parties->Receiver() : nullptr;
    const TActualRecipient* payer = parties ? parties->Payer() : nullptr;
    row({*customer, receiver, payer, receiver ? receiver->Customer() : nullptr, payer ? payer->Customer() : nullptr});
  };
}

// --- the payment documents

// The invoice copy reads what the payment documents take over (parties, lines for the totals),
// not its payments or its own payment documents.
const Dbstorage::TFetchOptions kInvoiceFetch{
    {otPaymentReceipt, otRemittanceForm, otPayment, otActualIssuer, otActualRecipient}};
// Nor does the payment document's copy read the actual issuers and recipients of its parties.
const Dbstorage::TFetchOptions kDocumentFetch{{otActualIssuer, otActualRecipient}};

// The payment document made the only entry of the invoice copy's list of its kind for as long as
// the row is written; the document stays the walk's.
class TAttachment {
public:
  TAttachment(TBasicObjectList& list, TBasicDataObject& document) : FList(list), FDocument(document) {
    FList.Clear();
    FList.Add(&FDocument);
  }
  ~TAttachment() {
    FList.ExtractItem(&FDocument);
    FDocument.SetParent(nullptr);
  }
  TAttachment(const TAttachment&) = delete;
  TAttachment& operator=(const TAttachment&) = delete;

private:
  TBasicObjectList& FList;
  TBasicDataObject& FDocument;
};

// The row of a working copy of the document, attached to a fresh copy of the invoice it pays.
void AppendCopiedRow(TSelectContext& context, const TDocumentList& list, const TPaymentRowOut& row,
                     TBasicDataObject& copy, TSelectValues& values) {
  auto* document = dynamic_cast<TPaymentDocument*>(&copy);
  // The kind as the copy holds it: its class keeps it within the kinds the class takes.
  if (!document || !list.Keeps(KindOf(*document))) return;
  const uint32_t linkKey = LinkKeyOf(*document);
  const TBasicDataObject* stored = PaidInvoice(context, linkKey);
  if (!stored) {
    row({*document, document->OwnParts(), {}, linkKey}, values);
    return;
  }
  std::unique_ptr<TBasicDataObject> invoiceCopy = CreateDataObject(stored->ObjectType(), /*withoutParts=*/false);
  auto* invoice = dynamic_cast<TBasicInvoice*>(invoiceCopy.get());
  if (!invoice) return;
  invoice->SetId(stored->Id());
  context.Storage.Fetch(*invoice, kInvoiceFetch);
  TBasicObjectList* entries = dynamic_cast<TPaymentReceipt*>(document)
                                  ? static_cast<TBasicObjectList*>(invoice->CashSlips())
                                  : invoice->TransferForms();
  if (!entries) return;
  const TAttachment attached(*entries, *document);
  row({*document, document->OwnParts(), SerialNoText(*invoice), linkKey}, values);
}

void ListCopiedPaymentDocuments(TSelectContext& context, TObjectType table, const TDateRange& period,
                                const TDocumentList& list, const TPaymentRowOut& row) {
  ListDocumentRows(
      context, table, period, {},
      [&](TBasicDataObject& copy, TSelectValues& values) { AppendCopiedRow(context, list, row, copy, values); },
      kDocumentFetch);
}

} // namespace

const TListReadings& CopyingListReadings() {
  static constexpr TListReadings readings{
      .ListedDocuments = ListCopiedDocuments,
      .InterestNotes = ListCopiedInterestNotes,
      .AccountingNotes = ListCopiedAccountingNotes,
      .Reminders = ListCopiedReminders,
      .FiscalReceipts = ListCopiedFiscalReceipts,
      .RegisterDocuments = ListCopiedRegisterDocuments,
      .InventoryDocuments = ListCopiedInventoryDocuments,
      .StockQuantities = CopiedStockQuantities,
      .StockEvents = ForCopiedEvents,
      .Customers = CopiedCustomerRows,
      .PaymentDocuments = ListCopiedPaymentDocuments,
      .CsvDocuments = WriteCopiedCsvRows,
  };
  return readings;
}

void ExecuteCopyingSelect(Dbstorage::TDBStorage& storage, TSelectRequest& request) {
  ExecuteSelectWith(storage, request, CopyingListReadings());
}

} // namespace tvx::queries::testing

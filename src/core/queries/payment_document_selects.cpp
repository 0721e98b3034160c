// Selects 58-64: the lists of cash slips (KP, KW) and transfer forms, each document read with
// the values of the invoice it pays, so that what it takes over from the invoice is shown.
#include "core/queries/payment_document_selects.h"

#include "core/data/basic_invoice.h"
#include "core/data/document_kinds.h"
#include "core/data/payment_documents.h"
#include "core/data/regular_invoice.h"
#include "core/data/regular_invoice_records_list.h"
#include "core/objects/data_object_factory.h"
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
#include "core/queries/stored_invoice.h"
#include "core/storage/db_storage.h"

#include <array>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace Queries {

using namespace Qmdataspace;

namespace {

// The tables of the invoices that payment documents pay, in the order a later one takes a key
// that an earlier one holds too.
constexpr std::array<TObjectType, 5> kPaidInvoiceTables = {otRegularInvoice, otRRInvoice, otMarginInvoice, otReceipt,
                                                           otCrtInvoice};

} // namespace

// The stored invoice whose invoice part has the id, found through the invoice tables' indexes of
// that link; null for 0 or a part no stored invoice holds.
const TBasicDataObject* PaidInvoice(const TSelectContext& context, uint32_t invoicePartId) {
  if (invoicePartId == 0) return nullptr;
  const TBasicDataObject* found = nullptr;
  for (TObjectType type : kPaidInvoiceTables) {
    const Dbstorage::TGlobalContainer* table = context.Storage.ContainerByType(type);
    const auto* byPart = table ? table->FindMultiIndex(BASICINVOICE_DATA) : nullptr;
    const std::size_t count = byPart ? byPart->Count(invoicePartId) : 0;
    if (count != 0) found = byPart->ItemAt(invoicePartId, count - 1);
  }
  return found;
}

// The invoice part the document's link names: the slip's or the form's.
uint32_t LinkKeyOf(const TPaymentDocument& document) {
  if (const auto* slip = dynamic_cast<const TPaymentReceipt*>(&document)) return slip->InvoiceData.Value();
  if (const auto* form = dynamic_cast<const TRemittanceForm*>(&document)) return form->InvoiceData.Value();
  return 0;
}

namespace {

constexpr std::array<TObjectType, 1> kCashSlips = {otPaymentReceipt};
constexpr std::array<TObjectType, 1> kTransferForms = {otRemittanceForm};
constexpr std::array<TObjectType, 2> kBothTables = {otPaymentReceipt, otRemittanceForm};

const std::array<TDocumentList, 7> kLists = {{
    {siCashInSlipsList, kCashSlips, dkCashInSlip},
    {siCashOutSlipsList, kCashSlips, dkCashOutSlip},
    {siTransferFormsList, kTransferForms, dkRemittanceForm},
    {siPaymentDocumentsList, kBothTables, std::nullopt},
    {siCashInSlipsCsv, kBothTables, dkCashInSlip},
    {siCashOutSlipsCsv, kBothTables, dkCashOutSlip},
    {siTransferFormsCsv, kBothTables, dkRemittanceForm},
}};

bool TransferFormsCsv(const TSelectContext& context) { return context.SelectId() == siTransferFormsCsv; }

bool IsForm(const TPaymentRow& r) { return dynamic_cast<const TRemittanceForm*>(&r.Document) != nullptr; }

std::string HeaderText(const TPaymentRow& r, const TVarcharProperty TBasicDocumentData::*property) {
  return r.Parts.Header ? PropertyText(r.Parts.Header->*property) : std::string();
}

using TPaymentColumn = TColumn<TPaymentRow>;

const std::array<TPaymentColumn, 18> kPaymentColumns = {{
    {LISTED_OBJECT_TYPE, ctUnsigned, "",
     [](const TPaymentRow& r) { return UnsignedText(ToNumber(r.Document.ObjectType())); }},
    {PAYMENTDOCUMENT_ID, ctUnsigned, "", [](const TPaymentRow& r) { return UnsignedText(r.Document.Id()); }},
    {BASICDOCUMENTDATA_DOCUMENT_TYPE, ctUnsigned, "",
     [](const TPaymentRow& r) { return UnsignedText(ToNumber(r.Parts.Kind)); }},
    {BASICDOCUMENTDATA_SERIAL_NO, ctVarchar, "BASICDOCUMENTDATA_SERIAL_NO",
     [](const TPaymentRow& r) { return HeaderText(r, &TBasicDocumentData::SerialNo); }},
    {BASICDOCUMENTDATA_DATE_OF_ISSUE, ctDate, "BASICDOCUMENTDATA_DATE_OF_ISSUE",
     [](const TPaymentRow& r) {
       return DateText(r.Parts.Header ? r.Parts.Header->DateOfIssue.Value() : TDateTime(0));
     }},
    {PAYMENTDOCUMENTDATA_RECIPIENT, ctVarchar, "PAYMENTDOCUMENTDATA_RECIPIENT",
     [](const TPaymentRow& r) { return r.Document.RecipientOf(r.Parts); }},
    {PAYMENTDOCUMENTDATA_REMITTER, ctVarchar, "PAYMENTDOCUMENTDATA_REMITTER",
     [](const TPaymentRow& r) { return r.Document.RemitterOf(r.Parts); }},
    {PAYMENTDOCUMENT_TITLE, ctVarchar, "PAYMENTDOCUMENT_TITLE",
     [](const TPaymentRow& r) { return HeaderText(r, &TBasicDocumentData::Agreement); }},
    {PAYMENTDOCUMENT_INVOICE, ctVarchar, "PAYMENTDOCUMENT_INVOICE",
     [](const TPaymentRow& r) { return r.InvoiceNumber; }},
    {BASICINVOICE_DATA, ctUnsigned, "BASICINVOICE_DATA", [](const TPaymentRow& r) { return UnsignedText(r.LinkKey); }},
    {PAYMENTDOCUMENTDATA_AMOUNT, ctCurrency, "PAYMENTDOCUMENTDATA_AMOUNT",
     [](const TPaymentRow& r) { return AmountText(TPaymentDocument::AmountOf(r.Parts)); }},
    {PAYMENTDOCUMENT_BALANCE, ctCurrency, "PAYMENTDOCUMENT_BALANCE",
     [](const TPaymentRow& r) { return AmountText(r.Document.SignedAmountOf(r.Parts)); }},
    {PAYMENTDOCUMENT_CURRENCY, ctSelectText, "PAYMENTDOCUMENT_CURRENCY",
     [](const TPaymentRow& r) { return CurrencyCodeText(TPaymentDocument::CurrencyOf(r.Parts)); }},
    {PAYMENTDOCUMENT_CUSTOMER, ctSelectText, "PAYMENTDOCUMENT_CUSTOMER",
     [](const TPaymentRow& r) { return r.Document.CounterpartyOf(r.Parts); }},
    {REMITTANCEFORMDATA_RECIPIENTS_ACCOUNT, ctVarchar, "REMITTANCEFORMDATA_RECIPIENTS_ACCOUNT",
     [](const TPaymentRow& r) { return IsForm(r) ? TRemittanceForm::RecipientsAccountOf(r.Parts) : std::string(); },
     TransferFormsCsv},
    {REMITTANCEFORMDATA_REMITTERS_ACCOUNT, ctVarchar, "REMITTANCEFORMDATA_REMITTERS_ACCOUNT",
     [](const TPaymentRow& r) { return IsForm(r) ? TRemittanceForm::RemittersAccountOf(r.Parts) : std::string(); },
     TransferFormsCsv},
    {REMITTANCEFORMDATA_PURPOSE, ctVarchar, "REMITTANCEFORMDATA_PURPOSE",
     [](const TPaymentRow&) { return std::string(); }, TransferFormsCsv},
    {REMITTANCEFORMDATA_PAYMENT_MODE, ctVarchar, "REMITTANCEFORMDATA_PAYMENT_MODE",
     [](const TPaymentRow&) { return std::string(); }, TransferFormsCsv},
}};

// What the rows read in place share over a run: a new document of each table's class, whose
// parts stand in for the stored parts a document lacks, the new parts of the paid invoices, and
// the reading of a paid invoice.
class TPaymentReading {
public:
  explicit TPaymentReading(TSelectContext& context) : FContext(context), FNewParts(StoredInvoiceNewParts()) {}

  // The new document of the table's class; null when the type has none.
  const TPaymentDocument* NewDocument(TObjectType type) {
    std::unique_ptr<TBasicDataObject>& made = FNewDocuments[type];
    if (!made) made = CreateDataObject(type, /*withoutParts=*/false);
    return dynamic_cast<const TPaymentDocument*>(made.get());
  }

  // The values of the stored invoice and its number, each where the store lacks its header that
  // of a new invoice of its class; false for a class the reading does not know.
  bool ReadInvoice(const TBasicDataObject& stored, TPaidInvoiceValues& values, std::string& number) {
    if (!ReadStoredInvoice(FContext, stored, *FNewParts, FInvoice)) return false;
    values = {FInvoice.Payable, PaymentSignOf(FInvoice.AbsGross), FInvoice.Payer, FInvoice.Payee,
              FInvoice.Header->BaseCurrency.Value()};
    number = PropertyText(FInvoice.Header->SerialNo);
    return true;
  }

private:
  TSelectContext& FContext;
  std::unique_ptr<TNewParts> FNewParts;
  std::map<TObjectType, std::unique_ptr<TBasicDataObject>> FNewDocuments;
  TStoredInvoice FInvoice;
};

// The stored part of the type that the link names, or the new document's part when the store
// holds none, as a fetch leaves it.
template <typename T>
const T* StoredOrNew(const TSelectContext& context, uint32_t link, TObjectType type, const T* fresh) {
  const auto* stored = dynamic_cast<const T*>(StoredById(context, link, type));
  return stored ? stored : fresh;
}

// The row of a stored document read in place, its values those its copy gives. The tables hold
// the payment documents' classes only, whose new documents have their header; any other object
// gives no row, as its copy (of the same class, no payment document) gives none.
void AppendStoredRow(TSelectContext& context, const TDocumentList& list, TPaymentReading& reading,
                     const TBasicDataObject& stored, TSelectValues& values, const TPaymentRowOut& row) {
  const auto* document = dynamic_cast<const TPaymentDocument*>(&stored);
  const TPaymentDocument* fresh = document ? reading.NewDocument(stored.ObjectType()) : nullptr;
  if (!fresh || !fresh->Data()) return;
  TPaymentParts parts;
  const auto* header =
      dynamic_cast<const TBasicDocumentData*>(StoredById(context, document->DataLink.Value(), otBasicDocumentData));
  parts.Header = header ? header : fresh->Data();
  parts.Kind = header ? KindTakenBy(*fresh->Data(), header->DocumentType.Value())
                      : Qmdataspace::DocumentKindOf(fresh->Data()->DocumentType.Value());
  if (!list.Keeps(parts.Kind)) return;
  parts.Payment = StoredOrNew(context, document->PaymentDataLink.Value(), otPaymentDocumentData, fresh->PaymentData());
  const auto* form = dynamic_cast<const TRemittanceForm*>(document);
  if (form)
    parts.Form = StoredOrNew(context, form->FormDataLink.Value(), otRemittanceFormData,
                             static_cast<const TRemittanceForm*>(fresh)->FormData());
  const uint32_t linkKey = LinkKeyOf(*document);
  std::string number;
  if (const TBasicDataObject* invoice = PaidInvoice(context, linkKey))
    if (!reading.ReadInvoice(*invoice, parts.Invoice.emplace(), number)) return;
  row({*document, std::move(parts), std::move(number), linkKey}, values);
}

void RunPaymentDocuments(TSelectContext& context) {
  const TDocumentList& list = DocumentListOf(kLists, context.SelectId());
  const TDeclaredColumns<TPaymentRow> columns(context, kPaymentColumns);
  const TDateRange period = TDateRange::Read(context.Params);
  for (TObjectType table : list.Tables)
    context.Readings.PaymentDocuments(context, table, period, list, [&](const TPaymentRow& row, TSelectValues& values) {
      columns.AppendRow(row, values);
    });
}

constexpr std::array<TSelectBlock, 7> kPaymentDocumentBlocks = {{
    {siCashInSlipsList, RunPaymentDocuments},
    {siCashOutSlipsList, RunPaymentDocuments},
    {siTransferFormsList, RunPaymentDocuments},
    {siPaymentDocumentsList, RunPaymentDocuments},
    {siCashInSlipsCsv, RunPaymentDocuments},
    {siCashOutSlipsCsv, RunPaymentDocuments},
    {siTransferFormsCsv, RunPaymentDocuments},
}};

} // namespace

void ListStoredPaymentDocuments(TSelectContext& context, TObjectType table, const TDateRange& period,
                                const TDocumentList& list, const TPaymentRowOut& row) {
  TPaymentReading reading(context);
  ListStoredDocumentRows(context, table, period, {}, [&](const TBasicDataObject& stored, TSelectValues& values) {
    AppendStoredRow(context, list, reading, stored, values, row);
  });
}

std::span<const TSelectBlock> PaymentDocumentSelectBlocks() { return kPaymentDocumentBlocks; }

} // namespace Queries

// Selects 58-64: the lists of cash slips (KP, KW) and transfer forms, each document attached to a
// copy of the invoice it pays, so that what it takes over from the invoice is shown.
#include "data/basic_invoice.h"
#include "data/document_kinds.h"
#include "data/payment_documents.h"
#include "objects/data_object_factory.h"
#include "objects/object_list.h"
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
#include "storage/db_storage.h"

#include <array>
#include <memory>
#include <span>

namespace Queries {

namespace {

using namespace Qmdataspace;

// The tables of the invoices that payment documents pay, in the order a later one takes a key
// that an earlier one holds too.
constexpr std::array<uint16_t, 5> kPaidInvoiceTables = {otRegularInvoice, otRRInvoice, otMarginInvoice, otReceipt,
                                                        otCrtInvoice};
constexpr std::array<uint16_t, 1> kCashSlips = {otPaymentReceipt};
constexpr std::array<uint16_t, 1> kTransferForms = {otRemittanceForm};
constexpr std::array<uint16_t, 2> kBothTables = {otPaymentReceipt, otRemittanceForm};

const std::array<TDocumentList, 7> kLists = {{
    {siCashInSlipsList, kCashSlips, dkCashInSlip},
    {siCashOutSlipsList, kCashSlips, dkCashOutSlip},
    {siTransferFormsList, kTransferForms, dkRemittanceForm},
    {siPaymentDocumentsList, kBothTables, std::nullopt},
    {siCashInSlipsCsv, kBothTables, dkCashInSlip},
    {siCashOutSlipsCsv, kBothTables, dkCashOutSlip},
    {siTransferFormsCsv, kBothTables, dkRemittanceForm},
}};

struct TPaymentRow {
  const TPaymentDocument& Document;
  const TBasicInvoice* Invoice; // the copy of the paid invoice, null when none was found
  uint32_t LinkKey;
};

bool TransferFormsCsv(const TSelectContext& context) { return context.SelectId() == siTransferFormsCsv; }

const TRemittanceForm* FormOf(const TPaymentRow& r) { return dynamic_cast<const TRemittanceForm*>(&r.Document); }

using TRowColumn = TColumn<TPaymentRow>;

const std::array<TRowColumn, 18> kColumns = {{
    {LISTED_OBJECT_TYPE, ctUnsigned, "", [](const TPaymentRow& r) { return UnsignedText(r.Document.ObjectType()); }},
    {PAYMENTDOCUMENT_ID, ctUnsigned, "", [](const TPaymentRow& r) { return UnsignedText(r.Document.Id()); }},
    {BASICDOCUMENTDATA_DOCUMENT_TYPE, ctUnsigned, "",
     [](const TPaymentRow& r) { return UnsignedText(KindOf(r.Document)); }},
    {BASICDOCUMENTDATA_SERIAL_NO, ctVarchar, "BASICDOCUMENTDATA_SERIAL_NO",
     [](const TPaymentRow& r) { return SerialNoText(r.Document); }},
    {BASICDOCUMENTDATA_DATE_OF_ISSUE, ctDate, "BASICDOCUMENTDATA_DATE_OF_ISSUE",
     [](const TPaymentRow& r) { return DateText(IssueDateOf(r.Document)); }},
    {PAYMENTDOCUMENTDATA_RECIPIENT, ctVarchar, "PAYMENTDOCUMENTDATA_RECIPIENT",
     [](const TPaymentRow& r) { return r.Document.Recipient(); }},
    {PAYMENTDOCUMENTDATA_REMITTER, ctVarchar, "PAYMENTDOCUMENTDATA_REMITTER",
     [](const TPaymentRow& r) { return r.Document.Remitter(); }},
    {PAYMENTDOCUMENT_TITLE, ctVarchar, "PAYMENTDOCUMENT_TITLE",
     [](const TPaymentRow& r) {
       return r.Document.Data() ? PropertyText(r.Document.Data()->Agreement) : std::string();
     }},
    {PAYMENTDOCUMENT_INVOICE, ctVarchar, "PAYMENTDOCUMENT_INVOICE",
     [](const TPaymentRow& r) { return r.Invoice ? SerialNoText(*r.Invoice) : std::string(); }},
    {BASICINVOICE_DATA, ctUnsigned, "BASICINVOICE_DATA", [](const TPaymentRow& r) { return UnsignedText(r.LinkKey); }},
    {PAYMENTDOCUMENTDATA_AMOUNT, ctCurrency, "PAYMENTDOCUMENTDATA_AMOUNT",
     [](const TPaymentRow& r) { return AmountText(r.Document.Amount()); }},
    {PAYMENTDOCUMENT_BALANCE, ctCurrency, "PAYMENTDOCUMENT_BALANCE",
     [](const TPaymentRow& r) { return AmountText(r.Document.SignedAmount()); }},
    {PAYMENTDOCUMENT_CURRENCY, ctSelectText, "PAYMENTDOCUMENT_CURRENCY",
     [](const TPaymentRow& r) { return CurrencyCodeText(r.Document.Currency()); }},
    {PAYMENTDOCUMENT_CUSTOMER, ctSelectText, "PAYMENTDOCUMENT_CUSTOMER",
     [](const TPaymentRow& r) { return r.Document.Counterparty(); }},
    {REMITTANCEFORMDATA_RECIPIENTS_ACCOUNT, ctVarchar, "REMITTANCEFORMDATA_RECIPIENTS_ACCOUNT",
     [](const TPaymentRow& r) { return FormOf(r) ? FormOf(r)->RecipientsAccount() : std::string(); }, TransferFormsCsv},
    {REMITTANCEFORMDATA_REMITTERS_ACCOUNT, ctVarchar, "REMITTANCEFORMDATA_REMITTERS_ACCOUNT",
     [](const TPaymentRow& r) { return FormOf(r) ? FormOf(r)->RemittersAccount() : std::string(); }, TransferFormsCsv},
    {REMITTANCEFORMDATA_PURPOSE, ctVarchar, "REMITTANCEFORMDATA_PURPOSE",
     [](const TPaymentRow&) { return std::string(); }, TransferFormsCsv},
    {REMITTANCEFORMDATA_PAYMENT_MODE, ctVarchar, "REMITTANCEFORMDATA_PAYMENT_MODE",
     [](const TPaymentRow&) { return std::string(); }, TransferFormsCsv},
}};

// The stored invoice whose invoice part has the id, found through the invoice tables' indexes of
// that link; null for 0 or a part no stored invoice holds.
const TBasicDataObject* PaidInvoice(const TSelectContext& context, uint32_t invoicePartId) {
  if (invoicePartId == 0) return nullptr;
  const TBasicDataObject* found = nullptr;
  for (uint16_t type : kPaidInvoiceTables) {
    const Dbstorage::TGlobalContainer* table = context.Storage.ContainerByType(type);
    const auto* byPart = table ? table->FindMultiIndex(BASICINVOICE_DATA) : nullptr;
    const std::size_t count = byPart ? byPart->Count(invoicePartId) : 0;
    if (count != 0) found = byPart->ItemAt(invoicePartId, count - 1);
  }
  return found;
}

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

void AppendPaymentRow(TSelectContext& context, const TDocumentList& list, const TDeclaredColumns<TPaymentRow>& columns,
                      TBasicDataObject& copy) {
  auto* document = dynamic_cast<TPaymentDocument*>(&copy);
  // The kind as the copy holds it: its class keeps it within the kinds the class takes.
  if (!document || !list.Keeps(KindOf(*document))) return;
  auto* slip = dynamic_cast<TPaymentReceipt*>(document);
  auto* form = dynamic_cast<TRemittanceForm*>(document);
  const uint32_t linkKey = slip ? slip->InvoiceData.Value() : form ? form->InvoiceData.Value() : 0;
  const TBasicDataObject* stored = PaidInvoice(context, linkKey);
  if (!stored) {
    columns.AppendRow({*document, nullptr, linkKey});
    return;
  }
  std::unique_ptr<TBasicDataObject> invoiceCopy = CreateDataObject(stored->ObjectType(), /*withoutParts=*/false);
  auto* invoice = dynamic_cast<TBasicInvoice*>(invoiceCopy.get());
  if (!invoice) return;
  invoice->SetId(stored->Id());
  context.Storage.Fetch(*invoice, kInvoiceFetch);
  TBasicObjectList* entries = slip ? static_cast<TBasicObjectList*>(invoice->CashSlips()) : invoice->TransferForms();
  if (!entries) return;
  const TAttachment attached(*entries, *document);
  columns.AppendRow({*document, invoice, linkKey});
}

void RunPaymentDocuments(TSelectContext& context) {
  const TDocumentList& list = DocumentListOf(kLists, context.SelectId());
  const TDeclaredColumns<TPaymentRow> columns(context, kColumns);
  const TDateRange period = TDateRange::Read(context.Params);
  for (uint16_t table : list.Tables)
    WalkDocuments(
        context, table, period, {},
        [&](TBasicDataObject& document) { AppendPaymentRow(context, list, columns, document); }, kDocumentFetch);
}

constexpr std::array<TSelectBlock, 7> kBlocks = {{
    {siCashInSlipsList, RunPaymentDocuments},
    {siCashOutSlipsList, RunPaymentDocuments},
    {siTransferFormsList, RunPaymentDocuments},
    {siPaymentDocumentsList, RunPaymentDocuments},
    {siCashInSlipsCsv, RunPaymentDocuments},
    {siCashOutSlipsCsv, RunPaymentDocuments},
    {siTransferFormsCsv, RunPaymentDocuments},
}};

} // namespace

std::span<const TSelectBlock> PaymentDocumentSelectBlocks() { return kBlocks; }

} // namespace Queries

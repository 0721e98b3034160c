// The payment documents list's rules.
#include "features/payments/rules/slips_list_rules.h"

#include "core/base/batch_failures.h"
#include "core/base/prompter.h"
#include "core/base/text_lookup.h"
#include "core/data/basic_invoice.h"
#include "core/data/document_kinds.h"
#include "core/data/payment_documents.h"
#include "core/network/client.h"
#include "core/objects/data_object_factory.h"
#include "core/objects/object_list.h"
#include "core/objects/object_requests.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_ids.h"
#include "core/objects/select_result.h"
#include "core/queries/document_columns.h"
#include "core/queries/invoice_columns.h"
#include "features/payments/rules/payment_doc_editor.h"

#include <cmath>
#include <exception>
#include <numeric>
#include <optional>

using namespace Qmdataspace;
using namespace Queries;

namespace tvx::paymentdocs {

namespace {

// The shown columns in the select's order with their widths before normalising.
constexpr std::pair<uint32_t, double> kShownWidths[] = {
    {BASICDOCUMENTDATA_SERIAL_NO, 0.09}, {BASICDOCUMENTDATA_DATE_OF_ISSUE, 0.09}, {PAYMENTDOCUMENTDATA_RECIPIENT, 0.2},
    {PAYMENTDOCUMENTDATA_REMITTER, 0.2}, {PAYMENTDOCUMENT_TITLE, 0.09},           {PAYMENTDOCUMENT_INVOICE, 0.09},
    {PAYMENTDOCUMENTDATA_AMOUNT, 0.09},  {PAYMENTDOCUMENT_BALANCE, 0.09},         {PAYMENTDOCUMENT_CURRENCY, 0.06},
};

TColumnSet SetOf(std::initializer_list<uint32_t> columns) {
  TColumnSet set;
  for (const uint32_t column : columns) set.Include(column);
  return set;
}

// A column absent from the record reads as 0, just like a stored zero, so callers treat 0 as "not
// given".
uint32_t UnsignedField(const TSelectRecord& record, uint32_t column) {
  const TSelectField* field = record.FieldBySymbol(column);
  return field ? field->AsUnsigned() : 0;
}

} // namespace

// Cash-in and cash-out slips are rows of one object type and differ only in the select. A kind
// without its own case gets the select of all documents with type 0. The rows then name their
// types in LISTED_OBJECT_TYPE, which ListedOf reads.
TSlipsListQuery SlipsListQuery(TDocumentKind kind) {
  switch (kind) {
  case dkCashInSlip: return {ToNumber(siCashInSlipsList), otPaymentReceipt};
  case dkCashOutSlip: return {ToNumber(siCashOutSlipsList), otPaymentReceipt};
  case dkRemittanceForm: return {ToNumber(siTransferFormsList), otRemittanceForm};
  default: return {ToNumber(siPaymentDocumentsList), ObjectTypeOf(0)};
  }
}

const char* SlipsListCaptionKey(TDocumentKind kind) {
  switch (kind) {
  case dkCashInSlip: return "CaptionKP";
  case dkCashOutSlip: return "CaptionKW";
  case dkRemittanceForm: return "CaptionRemittance";
  default: return "Caption";
  }
}

// The total is the first argument of the text and the visible count the second; the caption texts
// depend on that order.
std::string SlipsListCaption(TDocumentKind kind, uint32_t total, uint32_t visible) {
  return GTL_LngStr(kSlipsListSection, SlipsListCaptionKey(kind),
                    GTL_StrArgsA(std::to_string(total), std::to_string(visible)), 2);
}

// Hidden columns are still part of the record: ListedOf takes the id, the object type, the
// document kind and the parent link from them, so they have to stay in the select. The set is
// built on the first call and shared by later callers.
const TColumnSet& SlipsListHiddenColumns() {
  static const TColumnSet hidden = SetOf({PAYMENTDOCUMENT_ID, LISTED_OBJECT_TYPE, BASICDOCUMENTDATA_DOCUMENT_TYPE,
                                          PAYMENTDOCUMENT_CUSTOMER, BASICINVOICE_DATA});
  return hidden;
}

const std::vector<double>& SlipsListColumnWidths() {
  // The total must be complete before the first division, hence two passes over the table. The raw
  // widths add up to 1 already (six of 0.09, two of 0.2, one of 0.06). Dividing keeps that sum
  // when the table changes: with a further column of 0.25 the total is 1.25 and a 0.2 becomes
  // 0.16.
  static const std::vector<double> widths = [] {
    double total = 0;
    for (const auto& [column, width] : kShownWidths) total += width;
    std::vector<double> fractions;
    for (const auto& [column, width] : kShownWidths) fractions.push_back(width / total);
    return fractions;
  }();
  return widths;
}

// Of the nine shown columns this leaves the serial number, the issue date, the invoice and the
// currency with a header filter.
const TColumnSet& SlipsListUnfilteredColumns() {
  static const TColumnSet columns = SetOf({PAYMENTDOCUMENT_TITLE, PAYMENTDOCUMENTDATA_AMOUNT, PAYMENTDOCUMENT_BALANCE,
                                           PAYMENTDOCUMENTDATA_REMITTER, PAYMENTDOCUMENTDATA_RECIPIENT});
  return columns;
}

TListedPaymentDocument ListedOf(const TSelectRecord& record, TObjectType listObjectType) {
  TListedPaymentDocument listed;
  const TObjectType type = ObjectTypeOf(UnsignedField(record, LISTED_OBJECT_TYPE));
  // The row's own type wins, which a list of mixed kinds needs. The list's type only fills in for
  // a row whose type is missing or 0.
  listed.ObjectType = type != otNone ? type : listObjectType;
  listed.Id = UnsignedField(record, PAYMENTDOCUMENT_ID);
  listed.Kind = Qmdataspace::DocumentKindOf(UnsignedField(record, BASICDOCUMENTDATA_DOCUMENT_TYPE));
  // Without the column, or with 0 in it, the document counts as standalone and LoadListedDocument
  // skips the search for a parent.
  listed.ParentLink = UnsignedField(record, BASICINVOICE_DATA);
  if (const TSelectField* number = record.FieldBySymbol(BASICDOCUMENTDATA_SERIAL_NO)) listed.Number = number->Value();
  return listed;
}

bool HaveSameCurrency(const std::vector<const TSelectRecord*>& rows, bool selectedOnly) {
  // Only a selection needs at least one row; an empty list that is not a selection falls through
  // to true.
  if (selectedOnly && rows.empty()) return false;
  std::optional<std::string_view> first;
  for (const TSelectRecord* row : rows) {
    const TSelectField* currency = row ? row->FieldBySymbol(PAYMENTDOCUMENT_CURRENCY) : nullptr;
    // Null rows and rows without a currency neither set the first value nor break the match: A,
    // empty, A gives true, A, empty, B gives false, and rows that are all blank give true.
    if (!currency || currency->Value().empty()) continue;
    if (!first)
      first = currency->Value();
    else if (*first != currency->Value())
      return false;
  }
  return true;
}

// Tries the parent first when there is a link, and falls back to loading the document alone when
// the parent is not found, is not an invoice or does not list the document. The caller must keep
// Owner as long as it uses Document.
TLoadedPaymentDocument LoadListedDocument(const TListedPaymentDocument& listed) {
  TLoadedPaymentDocument loaded;
  if (listed.ParentLink != 0) {
    const std::optional<Network::TObjectRef> found = Network::Client().PaymentDocumentParent(listed.ParentLink);
    if (found && found->Id != 0) {
      std::unique_ptr<TBasicDataObject> made = CreateDataObject(found->ObjectType, false);
      if (auto* invoice = dynamic_cast<TBasicInvoice*>(made.get())) {
        invoice->SetId(found->Id);
        LoadObject(*invoice);
        // Remittance forms and cash slips sit in separate lists of the invoice. Both are cast to
        // the common base because the two branches of the conditional need one type.
        TBasicObjectList* list = listed.ObjectType == otRemittanceForm
                                     ? static_cast<TBasicObjectList*>(invoice->TransferForms())
                                     : static_cast<TBasicObjectList*>(invoice->CashSlips());
        if (auto* document = dynamic_cast<TPaymentDocument*>(list ? list->FindById(listed.Id) : nullptr)) {
          // The document belongs to the invoice's list, so the invoice is handed over as the
          // owner. Moving the pointer does not move the invoice, and the document's address stays
          // valid.
          loaded.Document = document;
          loaded.Owner = std::move(made);
          return loaded;
        }
      }
    }
  }
  std::unique_ptr<TBasicDataObject> made = CreateDataObject(listed.ObjectType, /*withoutParts=*/false);
  auto* document = dynamic_cast<TPaymentDocument*>(made.get());
  // A type that is no payment document stops here before the server is asked. In either case the
  // result has neither owner nor document, which RunPrint counts as a failure.
  if (!document || !DataObjectExists(listed.ObjectType, listed.Id)) return loaded;
  document->SetId(listed.Id);
  LoadObject(*document);
  loaded.Document = document;
  loaded.Owner = std::move(made);
  return loaded;
}

TPrintRunResult RunPrint(const TPrintRun& run) {
  TPrintRunResult result;
  const std::size_t total = run.Documents.size();
  for (std::size_t i = 0; i < total; ++i) {
    // Ending here keeps the counts so far; the remaining documents are reported neither as printed
    // nor as failed.
    if (run.Aborted && run.Aborted()) break;
    const TListedPaymentDocument& listed = run.Documents[i];
    // The percentage covers the documents before this one: a run of three reports 0, 33 and 67,
    // and 100 follows after the loop. The 100.0 keeps the division out of integers.
    if (run.Progress) run.Progress(listed.Number, static_cast<int>(std::lround(100.0 * i / total)));
    // Declared inside the loop, so the document and its parent are released before the next one is
    // loaded.
    const TLoadedPaymentDocument loaded = LoadListedDocument(listed);
    if (!loaded.Document) {
      result.Failed.push_back(listed.Number);
      continue;
    }
    if (loaded.Document->MissingParts() != 0) {
      result.Incomplete = true;
      result.IncompleteNumbers.push_back(listed.Number);
      continue;
    }
    // Markup may change the number of sets through the reference, so it has to run before the job
    // is put together. Without a Markup callback nothing prints.
    unsigned sets = 1;
    const std::vector<std::string> markup =
        run.Markup ? run.Markup(*loaded.Document, sets) : std::vector<std::string>{};
    if (markup.empty()) continue;
    // The job is named from the document as loaded now; the values of the listed row serve only
    // when it has no data.
    const Qmdataspace::TBasicDocumentData* data = loaded.Document->Data();
    const tvx::print::TDocumentPrintJob job{{},
                                            data ? Qmdataspace::DocumentKindOf(data->DocumentType.Value())
                                                 : listed.Kind,
                                            data ? data->SerialNo.Value() : listed.Number,
                                            sets};
    if (run.Print && run.Print(markup, job)) {
      ++result.Printed;
      continue;
    }
    // Asked only after a print that did not succeed, and before the failure is noted, so a
    // cancelled document does not end up among the failed ones.
    if (run.Cancelled && run.Cancelled()) break;
    result.Failed.push_back(tvx::OutputFailure(listed.Number, run.FailureReason ? run.FailureReason() : std::string()));
  }
  // Reported after an aborted or cancelled run too, with an empty number.
  if (run.Progress) run.Progress({}, 100);
  return result;
}

void ReportPrintRun(const TPrintRunResult& result, tvx::IPrompter& prompter) {
  if (result.Incomplete)
    prompter.Warning(kSlipsListSection, "CantPrintIncomplete", {tvx::JoinedOutputNames(result.IncompleteNumbers)});
  tvx::WarnFailedOutputs(prompter, kSlipsListSection, result.Failed);
}

void DeleteListedDocuments(const std::vector<TListedPaymentDocument>& documents, const std::function<void()>& after) {
  // Holds the first failure so that `after` can run before it goes on to the caller.
  std::exception_ptr failure;
  try {
    // A request carries a single object type while the rows may mix types, so each document goes
    // out alone. A throw leaves the loop, and the documents after it are not asked for.
    for (const TListedPaymentDocument& document : documents) DeleteDataObjects(document.ObjectType, {document.Id}, 1);
  } catch (...) {
    failure = std::current_exception();
  }
  if (after) after();
  if (failure) std::rethrow_exception(failure);
}

} // namespace tvx::paymentdocs

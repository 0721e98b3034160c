// The payment documents list's rules, without Qt: the select and row type of each kind filter,
// the caption, the columns shown, the rows' documents and their currencies, the loading of a row's
// document for printing (from inside its parent when it is linked to one), the print run with its
// skipped and failed documents, and the delete of rows of mixed types.
#pragma once

#include "core/data/document_kinds.h"
#include "core/markup/printed_copies.h"
#include "core/objects/cols_range.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TBasicDataObject;
class TSelectRecord;

namespace Qmdataspace {
class TPaymentDocument;
} // namespace Qmdataspace

namespace tvx {
class IPrompter;
} // namespace tvx

namespace tvx::paymentdocs {

inline constexpr const char* kSlipsListSection = "SLIPSLISTWND";

// The select and the object type of the rows of a kind filter (0 all, 11 KP, 12 KW, 13 transfer
// forms; any other counts as all).
struct TSlipsListQuery {
  uint32_t SelectId = 0;
  TObjectType ObjectType = otNone; // 0: each row has its own
};
TSlipsListQuery SlipsListQuery(Qmdataspace::TDocumentKind kind);
// "Caption", "CaptionKP", "CaptionKW", "CaptionRemittance".
const char* SlipsListCaptionKey(Qmdataspace::TDocumentKind kind);
// The caption in the GUI language with the total and the visible count.
std::string SlipsListCaption(Qmdataspace::TDocumentKind kind, uint32_t total, uint32_t visible);

// The columns: hidden, the shown ones' widths (in the select's order, adding up to 1), and those
// without a header filter.
const ::TColumnSet& SlipsListHiddenColumns();
const std::vector<double>& SlipsListColumnWidths();
const ::TColumnSet& SlipsListUnfilteredColumns();

// One listed document.
struct TListedPaymentDocument {
  TObjectType ObjectType = otNone;
  uint32_t Id = 0;
  Qmdataspace::TDocumentKind Kind = Qmdataspace::dkNone;
  uint32_t ParentLink = 0; // the invoice data id of its parent; 0 standalone
  std::string Number;
};
// The row's document; its object type from the row or, when the row has none, the list's.
TListedPaymentDocument ListedOf(const TSelectRecord& record, TObjectType listObjectType);
// The rows that carry a currency (column 786) all carry the first one's; false for no rows when
// only the selected count.
bool HaveSameCurrency(const std::vector<const TSelectRecord*>& rows, bool selectedOnly);

// A listed document loaded for output; a linked one inside its loaded parent, so that it shows what
// it takes from the parent now. Null document when it is gone.
struct TLoadedPaymentDocument {
  std::unique_ptr<TBasicDataObject> Owner; // the document, or its parent
  Qmdataspace::TPaymentDocument* Document = nullptr;
};
TLoadedPaymentDocument LoadListedDocument(const TListedPaymentDocument& listed);

// A print run over listed documents, in order: incomplete ones skipped, the others printed.
struct TPrintRun {
  std::vector<TListedPaymentDocument> Documents;
  // The markup of a document (empty: nothing prints for its class, it is skipped) for the printer
  // dialog's copies, and how many times its pages go out in its one job.
  std::function<std::vector<std::string>(const Qmdataspace::TPaymentDocument&, unsigned& sets)> Markup;
  // Prints the markup as the job (the document's kind and number name it); false: the print failed.
  std::function<bool(const std::vector<std::string>&, const tvx::print::TDocumentPrintJob& job)> Print;
  // After a failed print: whether the user cancelled it (the run ends, nothing failed), and why it
  // failed (empty when not told).
  std::function<bool()> Cancelled;
  std::function<std::string()> FailureReason;
  // Asked before each document; true ends the run.
  std::function<bool()> Aborted;
  // The document about to print and the percentage of those handled so far.
  std::function<void(const std::string& number, int percent)> Progress;
};
struct TPrintRunResult {
  uint32_t Printed = 0;
  bool Incomplete = false;                    // a document was skipped as incomplete
  std::vector<std::string> IncompleteNumbers; // the numbers of those skipped as incomplete
  std::vector<std::string> Failed;            // the numbers of the documents whose print failed
};
TPrintRunResult RunPrint(const TPrintRun& run);
// One warning "CantPrintIncomplete" when one was skipped, then the failed ones named in one.
void ReportPrintRun(const TPrintRunResult& result, tvx::IPrompter& prompter);

// Deletes the listed documents one request each, in order; the first failure ends it. Whatever
// happened, `after` runs (the list reloads, the storage file is written) before a failure is
// thrown on.
void DeleteListedDocuments(const std::vector<TListedPaymentDocument>& documents, const std::function<void()>& after);

} // namespace tvx::paymentdocs

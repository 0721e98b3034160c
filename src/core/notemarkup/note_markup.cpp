// The markup functions of the notes and payment documents over their generators.
#include "core/notemarkup/note_markup.h"

#include "core/data/payment_documents.h"
#include "core/notemarkup/accounting_note_script.h"
#include "core/notemarkup/interest_note_script.h"
#include "core/notemarkup/payment_doc_script.h"
#include "core/notemarkup/reminder_script.h"
#include "core/notemarkup/remittance_form_script.h"

#include <algorithm>

using namespace Qmdataspace;

namespace tvx::notes {

namespace {

// A vindication document's markup by its generator.
template <class Script, class Document>
bool MakeVindicationMarkup(const Document& document, const TDocumentTemplate& layout, TMarkupLines& lines) {
  // The template serves any script class that has a public Document pointer, SetTemplate and Make.
  // The script keeps the addresses of the document and the layout, so both must be set before Make
  // runs and must live until it returns. They do, as the caller's references outlast this local
  // script.
  Script script;
  script.Document = &document;
  script.SetTemplate(&layout);
  return script.Make(lines);
}

} // namespace

bool MakeReminderMarkup(const TReminder& reminder, const TDocumentTemplate& layout, TMarkupLines& lines) {
  return MakeVindicationMarkup<TReminderScript>(reminder, layout, lines);
}

bool MakeInterestNoteMarkup(const TInterestNote& note, const TDocumentTemplate& layout, TMarkupLines& lines) {
  return MakeVindicationMarkup<TInterestNoteScript>(note, layout, lines);
}

bool MakeAccountingNoteMarkup(const TAccountingNote& note, const tvx::print::TNoteCopiesChoice& copies,
                              const TDocumentTemplate& layout, TMarkupLines& lines) {
  // MakeVindicationMarkup does not fit here: this script names its document pointer FDocument, and
  // the mode and count of the copies have to reach it before Make.
  TAccountingNoteScript script;
  script.FDocument = &note;
  script.FCopiesMode = copies.Mode;
  script.FCopyCount = copies.Count;
  script.SetTemplate(&layout);
  return script.Make(lines);
}

bool MakeCashSlipMarkup(const TPaymentReceipt& slip, const TDocumentTemplate& layout, TMarkupLines& lines,
                        uint32_t sheets) {
  TPaymentReceiptScript script;
  script.FDocument = &slip;
  // A count of 0 still gives one sheet, as the script's GenerateBody raises it to 1.
  script.FSheets = sheets;
  script.SetTemplate(&layout);
  return script.Make(lines);
}

bool MakeTransferFormMarkup(const TRemittanceForm& form, const TDocumentTemplate& layout,
                            std::optional<bool> printOnForm, TMarkupLines& lines) {
  TRemittanceFormScript script;
  script.FDocument = &form;
  script.SetTemplate(&layout);
  // The condition asks whether a choice was given, not what it is. A given false therefore enters
  // the branch and is written to the script, while an empty optional leaves the script's own
  // value.
  if (printOnForm) script.FPrintOnForm = *printOnForm;
  return script.Make(lines);
}

bool MakePaymentDocumentMarkup(const TPaymentDocument& document, const TDocumentTemplate& layout, TMarkupLines& lines) {
  // A dynamic_cast on a pointer gives null for another class instead of throwing, so the next test
  // can follow and an unknown class ends in false.
  if (const auto* form = dynamic_cast<const TRemittanceForm*>(&document))
    return MakeTransferFormMarkup(*form, layout, std::nullopt, lines);
  if (const auto* slip = dynamic_cast<const TPaymentReceipt*>(&document))
    return MakeCashSlipMarkup(*slip, layout, lines);
  return false;
}

unsigned MakePrintedPaymentDocumentMarkup(const TPaymentDocument& document, const TDocumentTemplate& layout,
                                          std::optional<bool> printOnForm, unsigned printerCopies,
                                          TMarkupLines& lines) {
  // A count of 0 is taken as 1, so 0 as this function's result can stand for nothing written and
  // nothing else.
  const unsigned copies = std::max(printerCopies, 1u);
  // For 3 copies the form's markup is written once and 3 is returned.
  if (const auto* form = dynamic_cast<const TRemittanceForm*>(&document))
    return MakeTransferFormMarkup(*form, layout, printOnForm, lines) ? copies : 0;
  // For 3 copies the slip's markup holds three sheets, with one original and five copies, and 1 is
  // returned. Returning 3 here would multiply the sheets and repeat the original.
  if (const auto* slip = dynamic_cast<const TPaymentReceipt*>(&document))
    return MakeCashSlipMarkup(*slip, layout, lines, copies) ? 1 : 0;
  return 0;
}

} // namespace tvx::notes

// The markup of the notes and payment documents: one function a printable kind (reminders and
// demands, interest notes, accounting notes, cash slips, transfer forms), which the document
// windows, the lists, the designer's samples and the printing with a parent document call.
#pragma once

#include "core/markup/document_markup.h"
#include "core/markup/renderer_script.h"

#include <cstdint>
#include <optional>

class TDocumentTemplate;

namespace Qmdataspace {
class TAccountingNote;
class TInterestNote;
class TPaymentDocument;
class TPaymentReceipt;
class TRemittanceForm;
class TReminder;
} // namespace Qmdataspace

namespace tvx::notes {

// Each writes the document's markup in its print language with the layout; false, with `lines`
// untouched, when nothing was written.
bool MakeReminderMarkup(const Qmdataspace::TReminder& reminder, const TDocumentTemplate& layout, TMarkupLines& lines);
bool MakeInterestNoteMarkup(const Qmdataspace::TInterestNote& note, const TDocumentTemplate& layout,
                            TMarkupLines& lines);
// The note's copies: its mode is TAccountingNoteScript's (cmOriginal ..).
bool MakeAccountingNoteMarkup(const Qmdataspace::TAccountingNote& note, const tvx::print::TNoteCopiesChoice& copies,
                              const TDocumentTemplate& layout, TMarkupLines& lines);
// sheets: the first with the original above its copy, every further one with two copies.
bool MakeCashSlipMarkup(const Qmdataspace::TPaymentReceipt& slip, const TDocumentTemplate& layout, TMarkupLines& lines,
                        uint32_t sheets = 1);
// printOnForm: the form's own choice; none keeps the generator's.
bool MakeTransferFormMarkup(const Qmdataspace::TRemittanceForm& form, const TDocumentTemplate& layout,
                            std::optional<bool> printOnForm, TMarkupLines& lines);
// A cash slip's or a transfer form's markup by its class (a form with the generator's choice of
// printing on the form); false for any other document.
bool MakePaymentDocumentMarkup(const Qmdataspace::TPaymentDocument& document, const TDocumentTemplate& layout,
                               TMarkupLines& lines);
// A payment document's markup for a print of the printer dialog's copies (printerCopies), and how
// many times its pages go out one after the other in the one job; 0 when nothing was written. A
// cash slip makes the copies as sheets of two copies after the sheet of its original and its copy,
// so that it has one original, and goes out once; a transfer form, which marks no original, is
// written once and goes out as many times as the copies. printOnForm as MakeTransferFormMarkup's.
unsigned MakePrintedPaymentDocumentMarkup(const Qmdataspace::TPaymentDocument& document,
                                          const TDocumentTemplate& layout, std::optional<bool> printOnForm,
                                          unsigned printerCopies, TMarkupLines& lines);

} // namespace tvx::notes

// The markup of the notes and payment documents: one function a printable kind (reminders and
// demands, interest notes, accounting notes, cash slips, transfer forms), which the document
// windows, the lists, the designer's samples and the printing with a parent document call.
#pragma once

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
// copiesMode: the note's copies (TAccountingNoteScript's cmOriginal ..).
bool MakeAccountingNoteMarkup(const Qmdataspace::TAccountingNote& note, int32_t copiesMode,
                              const TDocumentTemplate& layout, TMarkupLines& lines);
bool MakeCashSlipMarkup(const Qmdataspace::TPaymentReceipt& slip, const TDocumentTemplate& layout, TMarkupLines& lines);
// printOnForm: the form's own choice; none keeps the generator's.
bool MakeTransferFormMarkup(const Qmdataspace::TRemittanceForm& form, const TDocumentTemplate& layout,
                            std::optional<bool> printOnForm, TMarkupLines& lines);
// A cash slip's or a transfer form's markup by its class (a form with the generator's choice of
// printing on the form); false for any other document.
bool MakePaymentDocumentMarkup(const Qmdataspace::TPaymentDocument& document, const TDocumentTemplate& layout,
                               TMarkupLines& lines);

} // namespace tvx::notes

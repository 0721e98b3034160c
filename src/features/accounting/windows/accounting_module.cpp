// The accounting notes' module.
#include "features/accounting/windows/accounting_module.h"

#include "core/data/accounting_note.h"
#include "core/data/document_kinds.h"
#include "features/accounting/rules/accounting_note_sample.h"
#include "features/accounting/windows/accounting_note_wnd.h"
#include "features/accounting/windows/accounting_notes_list_wnd.h"
#include "ui/kit/app_services.h"
#include "ui/kit/document_output.h"
#include "ui/kit/layout_samples.h"
#include "ui/lists/base/list_commands.h"

namespace tvx::accounting {

namespace {

// The sample in the preview, printed when the preview asks for it.
void ShowAccountingNoteSample(const TDocumentTemplate& layout) {
  Qmdataspace::TAccountingNote note;
  // The same lines go to the preview and to the printer, so the paper shows what the user saw.
  const std::vector<std::string> markup = MakeSampleAccountingNote(note, layout);
  tvx::kit::IDocumentPrinting& printing = tvx::kit::DocumentPrinting();
  // Only the answer 1 asks for printing; any other, such as 2 when the preview is just closed,
  // ends here with no message.
  if (printing.Preview(markup, nullptr, /*precise=*/false) != 1) return;
  if (!printing.Print(markup)) tvx::kit::ReportDocumentOutputFailure(/*pdf=*/false);
}

} // namespace

void Install(tvx::kit::TAppServices& services) {
  RegisterAccountingNoteWnd();
  RegisterAccountingNotesListWnd();
  // The window is tied to the document kind by its class name as text, which the compiler can't
  // check; a renamed class needs this string changed too.
  services.RegisterDocumentWindow(Qmdataspace::dkAccountingNote, "TAccountingNoteWnd");
  // Only the function's address is registered here. The note is made anew on each call, with the
  // layout passed at that moment.
  services.Add(tvx::kit::kLayoutSamples, {tvx::kit::TLayoutKind::AccountingNote, &ShowAccountingNoteSample});
  services.Add(tvx::lists::kListCommands,
               tvx::lists::ListWindowCommand("AAccountingNotesList", &AccountingNotesListWnd));
}

} // namespace tvx::accounting

// The accounting notes' module.
#include "docs/other/accounting/accounting_module.h"

#include "data/document_kinds.h"
#include "docs/other/accounting/accounting_note_sample.h"
#include "docs/other/accounting/accounting_note_wnd.h"
#include "docs/other/accounting/accounting_notes_list_wnd.h"
#include "gui/kit/core/app_services.h"
#include "gui/kit/core/layout_samples.h"
#include "gui/lists/core/list_commands.h"

namespace tvx::accounting {

// Registers the note and list window classes, then tells the application services which document
// kind opens the note window, which sample shows its layout and which command opens the list. The
// note window is bound by its class name as text, so the string must match the registered name.
void Install(tvx::kit::TAppServices& services) {
  RegisterAccountingNoteWnd();
  RegisterAccountingNotesListWnd();
  services.RegisterDocumentWindow(Qmdataspace::dkAccountingNote, "TAccountingNoteWnd");
  services.Add(tvx::kit::kLayoutSamples, {tvx::kit::TLayoutKind::AccountingNote, &ShowAccountingNoteSample});
  services.Add(tvx::lists::kListCommands,
               tvx::lists::ListWindowCommand("AAccountingNotesList", &AccountingNotesListWnd));
}

} // namespace tvx::accounting

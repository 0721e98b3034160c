// The accounting notes' module.
#include "features/accounting/windows/accounting_module.h"

#include "core/data/document_kinds.h"
#include "features/accounting/windows/accounting_note_sample.h"
#include "features/accounting/windows/accounting_note_wnd.h"
#include "features/accounting/windows/accounting_notes_list_wnd.h"
#include "ui/kit/app_services.h"
#include "ui/kit/layout_samples.h"
#include "ui/lists/base/list_commands.h"

namespace tvx::accounting {

void Install(tvx::kit::TAppServices& services) {
  RegisterAccountingNoteWnd();
  RegisterAccountingNotesListWnd();
  services.RegisterDocumentWindow(Qmdataspace::dkAccountingNote, "TAccountingNoteWnd");
  services.Add(tvx::kit::kLayoutSamples, {tvx::kit::TLayoutKind::AccountingNote, &ShowAccountingNoteSample});
  services.Add(tvx::lists::kListCommands,
               tvx::lists::ListWindowCommand("AAccountingNotesList", &AccountingNotesListWnd));
}

} // namespace tvx::accounting

// The accounting notes' module.
#include "docs/other/accounting/accounting_module.h"

#include "app/settings/settings_ports.h"
#include "docs/other/accounting/accounting_note_sample.h"
#include "docs/other/accounting/accounting_notes_list_wnd.h"

namespace tvx::accounting {

void Install(tvx::kit::TAppServices&) {
  RegisterAccountingNotesListWnd();
  tvx::settings::RegisterLayoutSample(tvx::settings::TLayoutKind::AccountingNote, &ShowAccountingNoteSample);
}

} // namespace tvx::accounting

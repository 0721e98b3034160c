// The accounting notes' module.
#include "docs/other/accounting/accounting_module.h"

#include "app/settings/settings_ports.h"
#include "data/document_kinds.h"
#include "docs/other/accounting/accounting_note_sample.h"
#include "docs/other/accounting/accounting_note_wnd.h"
#include "docs/other/accounting/accounting_notes_list_wnd.h"
#include "gui/kit/core/app_services.h"

namespace tvx::accounting {

void Install(tvx::kit::TAppServices& services) {
  RegisterAccountingNoteWnd();
  RegisterAccountingNotesListWnd();
  services.RegisterDocumentWindow(Qmdataspace::dkAccountingNote, "TAccountingNoteWnd");
  tvx::settings::RegisterLayoutSample(tvx::settings::TLayoutKind::AccountingNote, &ShowAccountingNoteSample);
}

void Uninstall(tvx::kit::TAppServices& services) {
  services.RegisterDocumentWindow(Qmdataspace::dkAccountingNote, nullptr);
}

} // namespace tvx::accounting

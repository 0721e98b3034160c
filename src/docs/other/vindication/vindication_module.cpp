// The vindication documents' feature module.
#include "docs/other/vindication/vindication_module.h"

#include "base/document_template.h"
#include "data/document_kinds.h"
#include "docs/other/vindication/interest_note_designer_sample.h"
#include "docs/other/vindication/interest_note_payments_wnd.h"
#include "docs/other/vindication/interest_note_records_frame.h"
#include "docs/other/vindication/interest_note_wnd.h"
#include "docs/other/vindication/interest_notes_list_wnd.h"
#include "docs/other/vindication/reminder_designer_sample.h"
#include "docs/other/vindication/reminder_wnd.h"
#include "docs/other/vindication/reminders_list_wnd.h"
#include "docs/other/vindication/vindication_settings_page.h"
#include "gui/kit/core/app_services.h"
#include "gui/kit/core/layout_samples.h"
#include "gui/lists/core/list_commands.h"

namespace tvx::vindication {

using tvx::kit::kLayoutSamples;
using tvx::kit::TLayoutKind;

// Connects the interest note, reminder and demand windows to the application's services at start.
// Windows are registered under class names, which the document kinds then refer to, while lists,
// layout samples and the settings page are added as rows to shared tables. Uninstall has to take
// back what is added here, so a new registration needs its counterpart there.
void Install(tvx::kit::TAppServices& services) {
  RegisterInterestNoteWnd();
  services.RegisterDocumentWindow(Qmdataspace::dkInterestNote, "TInterestNoteWnd");
  RegisterInterestNotesListWnd();
  RegisterInterestNotePaymentsWnd();
  RegisterInterestNoteRemarksWnd();
  services.Add(kLayoutSamples,
               {TLayoutKind::InterestNote, [](const TDocumentTemplate& layout) { PreviewInterestNoteSample(layout); }});
  services.Add(tvx::lists::kListCommands, tvx::lists::ListWindowCommand("AInterestNotes", &InterestNotesListWnd));
  RegisterReminderWnd();
  RegisterRemindersListWnd();
  // Reminders and demands share one window class, so both kinds map to the same name.
  for (const Qmdataspace::TDocumentKind kind : {Qmdataspace::dkPaymentReminder, Qmdataspace::dkPaymentDemand})
    services.RegisterDocumentWindow(kind, "TReminderWnd");
  // The two layouts also share one preview function. The document kind passed to it tells them
  // apart, so each layout kind must be paired with its own document kind here.
  services.Add(kLayoutSamples, {TLayoutKind::Reminder, [](const TDocumentTemplate& layout) {
                                  PreviewReminderSample(Qmdataspace::dkPaymentReminder, layout);
                                }});
  services.Add(kLayoutSamples, {TLayoutKind::Demand, [](const TDocumentTemplate& layout) {
                                  PreviewReminderSample(Qmdataspace::dkPaymentDemand, layout);
                                }});
  services.Add(tvx::lists::kListCommands, tvx::lists::ListWindowCommand("AReminders", &RemindersListWnd));
  services.Add(kSettingsPages,
               tvx::settings::PageRow<TSettingsPageVindication, &SettingsPageVindication>("SettingsPageVindication"));
}

} // namespace tvx::vindication

// The vindication documents' feature module.
#include "docs/other/vindication/vindication_module.h"

#include "app/settings/settings_ports.h"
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
#include "gui/kit/core/app_services.h"

namespace tvx::vindication {

void Install(tvx::kit::TAppServices& services) {
  RegisterInterestNoteWnd();
  services.RegisterDocumentWindow(Qmdataspace::dkInterestNote, "TInterestNoteWnd");
  RegisterInterestNotesListWnd();
  RegisterInterestNotePaymentsWnd();
  RegisterInterestNoteRemarksWnd();
  tvx::settings::RegisterLayoutSample(tvx::settings::TLayoutKind::InterestNote,
                                      [](const TDocumentTemplate& layout) { PreviewInterestNoteSample(layout); });
  RegisterReminderWnd();
  RegisterRemindersListWnd();
  for (const Qmdataspace::TDocumentKind kind : {Qmdataspace::dkPaymentReminder, Qmdataspace::dkPaymentDemand})
    services.RegisterDocumentWindow(kind, "TReminderWnd");
  tvx::settings::RegisterLayoutSample(tvx::settings::TLayoutKind::Reminder, [](const TDocumentTemplate& layout) {
    PreviewReminderSample(Qmdataspace::dkPaymentReminder, layout);
  });
  tvx::settings::RegisterLayoutSample(tvx::settings::TLayoutKind::Demand, [](const TDocumentTemplate& layout) {
    PreviewReminderSample(Qmdataspace::dkPaymentDemand, layout);
  });
}

void Uninstall(tvx::kit::TAppServices& services) {
  services.RegisterDocumentWindow(Qmdataspace::dkInterestNote, nullptr);
  for (const Qmdataspace::TDocumentKind kind : {Qmdataspace::dkPaymentReminder, Qmdataspace::dkPaymentDemand})
    services.RegisterDocumentWindow(kind, nullptr);
  tvx::settings::RegisterLayoutSample(tvx::settings::TLayoutKind::Reminder, nullptr);
  tvx::settings::RegisterLayoutSample(tvx::settings::TLayoutKind::Demand, nullptr);
  tvx::settings::RegisterLayoutSample(tvx::settings::TLayoutKind::InterestNote, nullptr);
}

} // namespace tvx::vindication

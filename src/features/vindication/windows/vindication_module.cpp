// The vindication documents' feature module.
#include "features/vindication/windows/vindication_module.h"

#include "core/base/document_template.h"
#include "core/data/document_kinds.h"
#include "features/vindication/rules/interest_note_designer_sample.h"
#include "features/vindication/rules/reminder_designer_sample.h"
#include "features/vindication/windows/interest_note_payments_wnd.h"
#include "features/vindication/windows/interest_note_records_frame.h"
#include "features/vindication/windows/interest_note_wnd.h"
#include "features/vindication/windows/interest_notes_list_wnd.h"
#include "features/vindication/windows/reminder_wnd.h"
#include "features/vindication/windows/reminders_list_wnd.h"
#include "features/vindication/windows/vindication_dialogs.h"
#include "features/vindication/windows/vindication_settings_page.h"
#include "ui/kit/app_services.h"
#include "ui/kit/layout_samples.h"
#include "ui/lists/base/list_commands.h"
#include "ui/print/pipeline/print_pipeline.h"

namespace tvx::vindication {

using tvx::kit::kLayoutSamples;
using tvx::kit::TLayoutKind;

namespace {

// The preview window's answer that asks for printing.
constexpr int kPreviewPrint = 1;

// The designer's samples go to the print pipeline's preview and print.
TSampleOutput PipelineSampleOutput() {
  // Connects the vindication documents to the application. Install registers the windows, tells
  // the services which window edits which document kind, and adds rows for the layout samples, the
  // list commands and the settings page. A sample row only holds a callback: when it is called
  // with a layout, it builds the sample document and passes it to the pair of functions made here,
  // one that previews and one that prints. The preview function returns true only for the answer
  // that asks for printing.
  return {[](const TMarkupLines& markup) { return PreviewDocument(markup, /*showProgress=*/true) == kPreviewPrint; },
          [](const TMarkupLines& markup) { PrintDocument(markup, /*showProgress=*/true); }};
}

} // namespace

// Windows are tied to document kinds by class name given as text, which the compiler does not
// check; renaming a window class means changing the string here too.
void Install(tvx::kit::TAppServices& services) {
  RegisterVindicationDialogs();
  RegisterInterestNoteWnd();
  services.RegisterDocumentWindow(Qmdataspace::dkInterestNote, "TInterestNoteWnd");
  RegisterInterestNotesListWnd();
  RegisterInterestNotePaymentsWnd();
  RegisterInterestNoteRemarksWnd();
  // The layout is passed in on each call, so the sample is drawn with the layout as it stands at
  // that moment.
  services.Add(kLayoutSamples, {TLayoutKind::InterestNote, [](const TDocumentTemplate& layout) {
                                  PreviewInterestNoteSample(layout, PipelineSampleOutput());
                                }});
  services.Add(tvx::lists::kListCommands, tvx::lists::ListWindowCommand("AInterestNotes", &InterestNotesListWnd));
  RegisterReminderWnd();
  RegisterRemindersListWnd();
  // Reminders and demands share one window class, so both kinds lead to the same name.
  for (const Qmdataspace::TDocumentKind kind : {Qmdataspace::dkPaymentReminder, Qmdataspace::dkPaymentDemand})
    services.RegisterDocumentWindow(kind, "TReminderWnd");
  // The reminder and demand rows call the same function; the document kind passed in is what tells
  // the two samples apart.
  services.Add(kLayoutSamples, {TLayoutKind::Reminder, [](const TDocumentTemplate& layout) {
                                  PreviewReminderSample(Qmdataspace::dkPaymentReminder, layout, PipelineSampleOutput());
                                }});
  services.Add(kLayoutSamples, {TLayoutKind::Demand, [](const TDocumentTemplate& layout) {
                                  PreviewReminderSample(Qmdataspace::dkPaymentDemand, layout, PipelineSampleOutput());
                                }});
  services.Add(tvx::lists::kListCommands, tvx::lists::ListWindowCommand("AReminders", &RemindersListWnd));
  services.Add(kSettingsPages,
               tvx::settings::PageRow<TSettingsPageVindication, &SettingsPageVindication>("SettingsPageVindication"));
}

} // namespace tvx::vindication

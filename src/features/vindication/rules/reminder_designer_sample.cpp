// The designer's reminder and demand example.
#include "features/vindication/rules/reminder_designer_sample.h"

#include "core/data/reminder.h"
#include "core/notemarkup/note_markup.h"
#include "core/notemarkup/reminder_sample.h"

using namespace Qmdataspace;

namespace tvx::vindication {

void PreviewReminderSample(TDocumentKind kind, const TDocumentTemplate& layout, const TSampleOutput& output) {
  TReminder reminder;
  tvx::notes::FillReminderSample(reminder, kind, layout);
  TMarkupLines markup;
  if (!tvx::notes::MakeReminderMarkup(reminder, layout, markup) || !output.Preview || !output.Preview(markup)) return;
  // The print is made again, as the preview may have changed the printer.
  markup.clear();
  if (tvx::notes::MakeReminderMarkup(reminder, layout, markup) && output.Print) output.Print(markup);
}

} // namespace tvx::vindication

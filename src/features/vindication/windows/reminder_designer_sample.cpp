// The designer's reminder and demand example through the print pipeline.
#include "features/vindication/windows/reminder_designer_sample.h"

#include "core/data/reminder.h"
#include "core/notemarkup/note_markup.h"
#include "core/notemarkup/reminder_sample.h"
#include "ui/print/pipeline/print_pipeline.h"

using namespace Qmdataspace;

namespace tvx::vindication {

namespace {

// The preview window's answer that asks for printing.
constexpr int kPreviewPrint = 1;

} // namespace

TSampleOutput PipelineSampleOutput() {
  return {[](const TMarkupLines& markup) { return PreviewDocument(markup, /*showProgress=*/true) == kPreviewPrint; },
          [](const TMarkupLines& markup) { PrintDocument(markup, /*showProgress=*/true); }};
}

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

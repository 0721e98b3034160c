// The designer's interest note example.
#include "features/vindication/rules/interest_note_designer_sample.h"

#include "core/data/interest_note.h"
#include "core/notemarkup/interest_note_sample.h"

using namespace Qmdataspace;

namespace tvx::vindication {

void PreviewInterestNoteSample(const TDocumentTemplate& layout, const TSampleOutput& output) {
  TInterestNote note;
  TMarkupLines markup;
  if (!tvx::notes::MakeInterestNoteSample(note, layout, markup) || !output.Preview || !output.Preview(markup)) return;
  // The print is made again, as the preview may have changed the printer.
  TInterestNote again;
  markup.clear();
  if (tvx::notes::MakeInterestNoteSample(again, layout, markup) && output.Print) output.Print(markup);
}

} // namespace tvx::vindication

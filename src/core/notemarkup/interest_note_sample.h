// The sample interest note that the layout designer prints with the layout being designed: one
// invoice paid 59 days late, the seller of the settings (or a fictitious one), a fictitious
// recipient, payment by transfer within 7 days and the layout's own texts. Made in memory only,
// never stored.
#pragma once

#include "core/markup/renderer_script.h"

class TDocumentTemplate;

namespace Qmdataspace {
class TInterestNote;
} // namespace Qmdataspace

namespace tvx::notes {

// Fills a new note as the sample.
void FillInterestNoteSample(Qmdataspace::TInterestNote& note, const TDocumentTemplate& layout);
// The sample's markup with the layout; false when nothing was written.
bool MakeInterestNoteSample(Qmdataspace::TInterestNote& note, const TDocumentTemplate& layout, TMarkupLines& lines);

} // namespace tvx::notes

// The layout designer's example of the interest note layout: the sample note printed with the
// layout being designed, previewed, and printed when the preview asks.
#pragma once

#include "features/vindication/rules/reminder_designer_sample.h"

class TDocumentTemplate;

namespace tvx::vindication {

// Builds the sample in memory (never stored) and shows it with the layout.
void PreviewInterestNoteSample(const TDocumentTemplate& layout, const TSampleOutput& output);

} // namespace tvx::vindication

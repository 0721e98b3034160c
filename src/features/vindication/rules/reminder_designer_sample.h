// The layout designer's example of the reminder and demand layouts: the sample document of the
// kind, printed with the layout being designed, previewed, and printed when the preview asks (the
// feature's module gives the print pipeline's preview and print).
#pragma once

#include "core/markup/renderer_script.h"
#include "core/objects/document_kind.h"

#include <cstdint>
#include <functional>

class TDocumentTemplate;

namespace tvx::vindication {

// Where the sample goes: the preview (true when it asks for printing) and the print.
struct TSampleOutput {
  std::function<bool(const TMarkupLines& markup)> Preview;
  std::function<void(const TMarkupLines& markup)> Print;
};

// Builds the sample of kind 14 or 15 in memory (never stored) and shows it with the layout.
void PreviewReminderSample(Qmdataspace::TDocumentKind kind, const TDocumentTemplate& layout,
                           const TSampleOutput& output);

} // namespace tvx::vindication

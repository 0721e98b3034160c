// The designer's samples: the last one added for a kind.
#include "ui/kit/layout_samples.h"

namespace tvx::kit {

TLayoutSample LayoutSample(TLayoutKind kind) {
  const std::vector<const TLayoutSampleEntry*> samples = tvx::Entries().Of(kLayoutSamples);
  for (auto it = samples.rbegin(); it != samples.rend(); ++it)
    if ((*it)->Kind == kind && (*it)->Show) return (*it)->Show;
  return {};
}

void ResetLayoutSamples() { tvx::Entries().Clear(kLayoutSamples); }

} // namespace tvx::kit

// The layout designer's sample documents: the layouts the settings' documents page designs, and
// the samples the document modules add for their kinds (services.Add(kLayoutSamples, ...)).
#pragma once

#include "core/basics/entry_tables.h"

#include <cstdint>
#include <functional>

class TDocumentTemplate;

namespace tvx::kit {

// The layouts the documents page designs, one a designer button.
enum class TLayoutKind : uint8_t {
  Invoice,
  Reminder,
  Demand,
  InterestNote,
  AccountingNote,
  GoodsDispatchedNote,
  GoodsReceivedNote,
};

// Shows a sample document of the kind printed with the layout being designed.
using TLayoutSample = std::function<void(const TDocumentTemplate& layout)>;

struct TLayoutSampleEntry {
  TLayoutKind Kind;
  TLayoutSample Show;
};
inline constexpr tvx::TEntryKey<TLayoutSampleEntry> kLayoutSamples{"LayoutSamples"};

// The kind's sample, the one added last; an empty function when there is none (the designer's
// example is disabled).
TLayoutSample LayoutSample(TLayoutKind kind);
// Forgets every sample added (tests).
void ResetLayoutSamples();

} // namespace tvx::kit

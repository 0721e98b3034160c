// The layout designer's sample documents of the kinds whose windows live above the settings
// window, registered by their modules.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class TDocumentTemplate;

namespace tvx::settings {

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

// The document windows' modules register the samples of their kinds; an empty function removes
// one. The invoices' sample is the invoice windows' own and cannot be replaced here.
void RegisterLayoutSample(TLayoutKind kind, TLayoutSample sample);
// The kind's sample; an empty function when there is none (the designer's example is disabled).
TLayoutSample LayoutSample(TLayoutKind kind);
// Forgets the registered samples (tests).
void ResetLayoutSamples();

} // namespace tvx::settings

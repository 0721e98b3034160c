// What the settings window asks of the program above it: writing the settings file, the number
// the next document of a numbering template would get, and the layout designer's sample documents
// of the kinds whose windows live above this library.
#pragma once

#include "basics/date_time.h"

#include <cstdint>
#include <functional>
#include <string>

class TDocumentTemplate;
class TSeqNoTemplate;

namespace tvx::settings {

struct TSettingsShell {
  // Writes the settings file, warning the user itself on a failure; unset: nothing is written.
  std::function<void()> SaveSettings;
  // The next number of a document of the kind issued at `date` with the numbering; unset: empty.
  std::function<std::string(uint32_t kind, TDateTime date, const TSeqNoTemplate& numbering)> NextDocumentNumber;
};

// Until set, each does nothing.
void SetSettingsShell(TSettingsShell shell);
const TSettingsShell& SettingsShell();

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

// The layout designer's sample accounting note: a note of made-up data printed with the layout
// being designed (the feature's module shows it in the preview and prints it from there when the
// user asks).
#pragma once

#include <string>
#include <vector>

class TDocumentTemplate;

namespace Qmdataspace {
class TAccountingNote;
} // namespace Qmdataspace

namespace tvx::accounting {

// Fills the note with the sample's data (the settings' seller as its issuer when the settings
// name one) and makes its markup with the layout, both pages.
std::vector<std::string> MakeSampleAccountingNote(Qmdataspace::TAccountingNote& note, const TDocumentTemplate& layout);

} // namespace tvx::accounting

// The refusal of a document whose lines came from elsewhere (a copy, a drawn or merged note, a
// corrected invoice) when their values or totals cannot be held.
#pragma once

namespace tvx {
class IPrompter;
} // namespace tvx

namespace Qmdataspace {
class TBasicDocument;
} // namespace Qmdataspace

namespace tvx::docshared {

// Whether the document's lines make totals the program can hold; when not, "ErrorLinesNotHeld" of
// [PRODUCTSGRIDFRAME] names the line with which they cannot and the most an amount holds, and
// nothing of the document may be shown or stored.
bool LinesHeldOrRefused(const Qmdataspace::TBasicDocument& document, tvx::IPrompter& prompter);

} // namespace tvx::docshared
